// The internal render's instance in the media engine.

#include "media/render/render_internal.h"
#include "platform/video/decoder.h"
#include "platform/video/render.h"
#include "platform/win32/window_info.h"
#include "util/log.h"

namespace {

constexpr QOR_V_RenderParams kInitialParams{.display_mode = QOR_V_DISPLAY_FIT, .frame_rate = 30};

QOR_V_RenderType GetRenderType(std::uint32_t dwDevOs) {
    enum : WORD { kDesktopDevice = 1, kMobileDeviceA = 4, kMobileDeviceB = 5 };
    constexpr WORD kBasicDesktopOs = 7;
    switch (LOWORD(dwDevOs)) {
        case kDesktopDevice:
            return HIWORD(dwDevOs) == kBasicDesktopOs ? QOR_V_RENDER_WINDOWS_BASIC : QOR_V_RENDER_WINDOWS;
        case kMobileDeviceA:
            return QOR_V_RENDER_MOBILE_A;
        case kMobileDeviceB:
            return QOR_V_RENDER_MOBILE_B;
        default:
            return QOR_V_RENDER_DEFAULT;
    }
}

// Logs the text when the engine refused.
bool Succeeded(QOR_V_Result result, const char* szFailure) {
    return result == QOR_V_OK || SS_FAIL(false, szFailure);
}

}  // namespace

SsErrorCode CSsRenderInternal::CreateRenderInstance() {
    SS_INFO("==> CSsRenderInternal::CreateRenderInstance. Enter");
    if (!m_hWnd) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "=== CSsRenderInternal::CreateRenderInstance. window handle is invalid.");
    }
    if (m_hQorRender) {
        SS_INFO("=== CSsRenderInternal::CreateRenderInstance. m_hQorRender is already created.");
        return VC_OK;
    }
    if (RECT client; !GetClientRect(m_hWnd, &client) || client.right == 0 || client.bottom == 0) {
        SS_WARN(
            "CSsRenderInternal::CreateRenderInstance. windows size is (0, 0), QOR_V_Render_Create is "
            "delayed!");
        return SS_ERR_FAILED;
    }
    if (QOR_V_Render_Create(&m_hQorRender, m_hWnd, GetRenderType(GetDevOs())) != QOR_V_OK || !m_hQorRender) {
        return SS_FAIL(SS_ERR_FAILED,
                       "E== CSsRenderInternal::CreateRenderInstance. QOR_V_Render_Create failed.");
    }
    if (!StartRenderInstance()) {
        DestroyRenderInstance();
        return SS_ERR_FAILED;
    }
    SS_INFO("<== CSsRenderInternal::CreateRenderInstance. Leave");
    return VC_OK;
}

bool CSsRenderInternal::StartRenderInstance() {
    if (!Succeeded(QOR_V_Render_AddStream(m_hQorRender, CreateTrivalDecoder()),
                   "=== CSsRenderInternal::CreateRenderInstance. QOR_V_Render_AddStream failed")) {
        return false;
    }
    Succeeded(QOR_V_Render_SetParams(m_hQorRender, &kInitialParams),
              "E== CSsRenderInternal::CreateRenderInstance. QOR_V_Render_SetParams failed.");
    if (m_stPaintProp != SsPaintProp{}) SetPaintPropToRenderInstance(m_stPaintProp);
    return Succeeded(QOR_V_Render_Start(m_hQorRender),
                     "E== CSsRenderInternal::CreateRenderInstance. QOR_V_Render_Start failed.");
}

// The instance's stream; null when there is none.
void* CSsRenderInternal::CreateTrivalDecoder() {
    if (m_hQorCap) {
        SS_INFO("=== CSsRenderInternal::CreateDecoderTrival. m_hQorCap:" << m_hQorCap);
        return m_hQorCap;
    }
    Succeeded(QOR_V_Decoder_Create(&m_hTrivialDecoder, QOR_V_CHANNEL_LOCAL, QOR_V_CHANNEL_RTCP_ONLY),
              "=== CSsRenderInternal::CreateDecoderTrival. QOR_V_Decoder_Create failed");
    return m_hTrivialDecoder;
}

void CSsRenderInternal::DestroyRenderInstance() {
    SS_INFO("==> CSsRenderInternal::DestroyRenderInstance. Enter., m_hQorRender:"
            << m_hQorRender << ", m_hTrivialDecoder:" << m_hTrivialDecoder);
    if (!m_hQorRender) return;
    const auto step = [](QOR_V_Result result, const char* szCall) {
        if (result != QOR_V_OK)
            SS_ERROR("=== CSsRenderInternal::DestroyRenderInstance. " << szCall << " failed");
    };
    step(QOR_V_Render_Stop(m_hQorRender), "QOR_V_Render_Stop");
    step(QOR_V_Render_RemoveStream(m_hQorRender), "QOR_V_Render_RemoveStream");
    if (m_hTrivialDecoder) step(QOR_V_Decoder_Delete(m_hTrivialDecoder), "QOR_V_Decoder_Delete");
    step(QOR_V_Render_Delete(m_hQorRender), "QOR_V_Render_Delete");
    m_hTrivialDecoder = nullptr;
    m_hQorRender = nullptr;
}

SsErrorCode CSsRenderInternal::InputToRenderInstance(const SsBmpData& frame) {
    const QOR_V_Image image{QOR_V_IMAGE_BGRX, frame.uiBmpWidth, frame.uiBmpHeight, frame.pBuffer, frame.size};
    if (QOR_V_Render_DisplayImage(m_hQorRender, &image) == QOR_V_OK) return VC_OK;
    return SS_FAIL(SS_ERR_FAILED,
                   "=== CSsRenderInternal::InputToRenderInstance. QOR_V_Render_DisplayImage failed");
}

void CSsRenderInternal::SetPaintPropToRenderInstance(const SsPaintProp& stProp) {
    const bool bUnscaled = stProp.dwType == SS_PAINT_UNSCALED;
    QOR_V_RenderParams params;
    Succeeded(QOR_V_Render_GetParams(m_hQorRender, &params),
              "=== CSsRenderInternal::SetPaintPropToRenderInstance. QOR_V_Render_GetParams failed");
    params.display_mode = bUnscaled ? QOR_V_DISPLAY_REGION : QOR_V_DISPLAY_FIT;
    Succeeded(QOR_V_Render_SetParams(m_hQorRender, &params),
              "=== CSsRenderInternal::SetPaintPropToRenderInstance. QOR_V_Render_SetParams failed");
    if (!bUnscaled) return;

    Succeeded(QOR_V_Render_SetRegion(m_hQorRender, stProp.X, stProp.Y, 0, 0),
              "=== CSsRenderInternal::SetPaintPropToRenderInstance. QOR_V_Render_SetRegion failed!");
    SS_INFO("=== CSsRenderInternal::SetPaintPropToRenderInstance. dwTopLeftX:" << stProp.X << ", dwTopLeftY:"
                                                                               << stProp.Y);
}

SsErrorCode CSsRenderInternal::GetPaintInfo(SsPaintInfo* pInfo) {
    if (!pInfo || !m_hQorRender)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "=== CSsRenderInternal::GetPaintInfo. Invalid param");
    *pInfo = {};
    std::int32_t x = 0;
    std::int32_t y = 0;
    float fScale = 0;
    SS_TRY(static_cast<SsErrorCode>(QOR_V_Render_GetRegion(m_hQorRender, &x, &y, &fScale)));
    *pInfo = {fScale, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    return VC_OK;
}
