// Making and releasing the capture and the encoder.

#include "component/services/setting.h"
#include "interaction/cursor/cursor.h"
#include "media/capture/camera_cap.h"
#include "media/capture/cap_internal.h"
#include "media/codec/encoder.h"
#include "roles/sharer.h"
#include "util/log.h"

SsErrorCode CSsRoleSharer::InitCap(SsBmpData* pFrameInfo) {
    SS_INFO("==> CSsRoleSharer::InitCap [Share] ");
    m_dwCapShareType = GetShareType();
    if (CapturesCamera()) {
        m_pCap = std::make_unique<CSsCameraCap>();
        m_pCap->SetCamera(m_stCameraInfo);
        m_pCap->CaptureSetParams(&m_stCapParam);
        m_dwMaxFrameRate = SS_MAX_FRAME_RATE;
        m_dwFrameRate = m_stCapParam.uiFrameRate;
    } else {
        m_pCap = std::make_unique<CSsCapInternal>();
    }
    SS_INFO("m_dwMonitorIndex = " << m_dwMonitorIndex);
    m_pCap->Init(m_dwMonitorIndex, pFrameInfo, m_dwCapShareType);
    m_dwMonitorWidth = m_pCap->GetMonitorWidth();
    m_dwMonitorHeight = m_pCap->GetMonitorHeight();
    CSsCapture::GetMonitorPosition(m_dwMonitorIndex, m_displayOrgX, m_displayOrgY);

    // Hosts know the two magnifier methods by the older one's number.
    const SsCaptureType eMethod = m_pCap->GetCapMethod();
    Notify(SS_NOTIFY_CLASS_SHARE_NOTIFY, SS_NOTIFY_CAPTURE_TYPE, 0,
           eMethod == SC_CAPTURE_MAGEX ? SC_CAPTURE_MAGOLD : eMethod);
    SS_INFO("<== CSsRoleSharer::InitCap [Share]  monitorWidth:"
            << m_dwMonitorWidth << " monitorHeight:" << m_dwMonitorHeight << ", m_displayOrgX:"
            << m_displayOrgX << ", m_displayOrgY:" << m_displayOrgY << " ret:" << VC_OK);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::StartCap() {
    const SsErrorCode ret = SS_CHECK(m_pCap->StartCap(m_pFrameData.get()),
                                     "=== CSsRoleSharer::StartCap [Share], Call StartCap failed!  ret:");
    m_AppWndWin.SetCaptureID(m_pCap->GetCaptureID());
    const SsErrorCode sized =
        CSsSetting::GetInstance()->SetPropViewSize({static_cast<std::int32_t>(m_pCap->GetCapPicWidth()),
                                                    static_cast<std::int32_t>(m_pCap->GetCapPicHeight())});
    return ret != VC_OK ? ret : sized;
}

SsErrorCode CSsRoleSharer::StopCap(bool bFlush) {
    return m_pCap ? SS_CHECK(m_pCap->StopCap(bFlush),
                             "=== CSsRoleSharer::StopCap [Share], Call StopCap failed!  ret:")
                  : VC_OK;
}

// Only the capture moves to the other monitor; encoder and tasks go on.
SsErrorCode CSsRoleSharer::ResetCap() {
    m_pCap->ResetCap(m_dwMonitorIndex);
    m_AppWndWin.SetCaptureID(m_pCap->GetCaptureID());
    m_AppWndWin.RefreshSetShareWnd();

    // The cursor and remote input must follow, or they would stay on the monitor that is no longer shared.
    CSsCapture::GetMonitorPosition(m_dwMonitorIndex, m_displayOrgX, m_displayOrgY);
    m_pCursor->SetOrigin(m_displayOrgX, m_displayOrgY);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::UninitCap() {
    if (m_pCap) m_pCap->Uninit();
    m_pCap.reset();
    return VC_OK;
}

CSsRoleSharer::Scale CSsRoleSharer::GetScale() const {
    Scale scale;
    if (m_pCap) m_pCap->GetScaleFactor(scale.x, scale.y);
    return scale;
}

SsErrorCode CSsRoleSharer::InitEncoder() {
    const SsCodecVersion eVersion = SsCodecVersionOf(GetStateInfo().stEncodeInfo.eType);
    m_pEncoder = CSsEncoder::CreateCssEncoder(eVersion);
    if (!m_pEncoder)
        return SS_FAIL(SS_ERR_FAILED, "E== CSsRoleSharer::InitEncoder [Share] CreateSsEncoder Failed");
    if (m_dwMonitorWidth == 0 || m_dwMonitorHeight == 0) {
        return SS_FAIL(SS_ERR_FAILED, "E== CSsRoleSharer::InitEncoder [Share] InitEncoder Failed. width = "
                                          << m_dwMonitorWidth << ", height = " << m_dwMonitorHeight);
    }

    SsEncodeParams params;
    GetShareEncodeParams(&params);
    params.stArsInfo = {params.dwBitRate, m_pCap->GetCapPicWidth(), m_pCap->GetCapPicHeight(),
                        params.dwBitRate, SS_MIN_BIT_RATE};
    params.dwDctSkip = CSsSetting::GetInstance()->GetDctSkip();
    params.pfnAppCallback = m_ssSinkCallBack;
    const SsCameraCapInfo camera{.dwWidth = m_stCapParam.uiWidth,
                                 .dwHeight = m_stCapParam.uiHeight,
                                 .dwFrameRate = m_stCapParam.uiFrameRate,
                                 .hCapture = m_pCap->GetCapHandle()};
    if (CapturesCamera()) SS_INFO("CSsRoleSharer::InitEncoder  pCapHandle: " << camera.hCapture);

    m_pEncoder->SetCallBack(reinterpret_cast<std::uintptr_t>(this), EncodeMsgCallBack);
    const SsErrorCode ret = SS_CHECK(m_pEncoder->Init(CapturesCamera() ? &camera : nullptr, &params,
                                                      m_pFrameData.get(), m_pDispatcher.get(), m_MyNodeID),
                                     "=== CSsRoleSharer::InitEncoder [Share], Call Init failed!  ret:");
    SS_INFO("<== CSsRoleSharer::InitEncoder [Share] width: " << params.stArsInfo.dwWidth
                                                             << ", height: " << params.stArsInfo.dwHeight
                                                             << ", encoder type is: " << eVersion);
    return ret;
}

SsErrorCode CSsRoleSharer::UninitEncoder() {
    m_pEncoder.reset();
    return VC_OK;
}

void CSsRoleSharer::EncodeMsgCallBack(std::uint64_t ullUserID, SsDecodeMsgType eMsg, const void* /*pData*/) {
    const auto* pSharer = reinterpret_cast<const CSsRoleSharer*>(ullUserID);
    SS_INFO("=== EncodeMsgCallBack, eMsg:" << eMsg << ", pSsRoleSharer = " << pSharer);
    if (eMsg == DECODE_MSG_TYPE_IDR_RECIEVE && pSharer->m_dwTaskState == SS_ENCODE_STATE_PAUSE) {
        SS_INFO(
            "=== EncodeMsgCallBack, eMsg:DECODE_MSG_TYPE_IDR_RECIEVE,  SS_ENCODE_STATE_PAUSE == "
            "m_dwEncodeState");
    }
}
