#include "media/capture/camera_cap.h"

#include <algorithm>
#include <cstring>

#include "component/services/setting.h"
#include "media/frame_data.h"
#include "platform/win32/metrics.h"
#include "util/log.h"

namespace {

constexpr std::uint32_t kMinSide = 96;
constexpr std::uint32_t kMaxWidth = 1920;
constexpr std::uint32_t kMaxHeight = 1200;
constexpr std::uint8_t kWhite = 0xFF;

constexpr std::uint32_t kPreferredCamera = 1;
constexpr std::uint32_t kFallbackCamera = 0;

bool IsValidRate(std::uint32_t uiFrameRate) {
    return uiFrameRate >= 1 && uiFrameRate <= SS_MAX_FRAME_RATE;
}

bool NamesCamera(const QOR_V_CameraInfo& camera) {
    return camera.szCameraID[0] != '\0' || camera.szCameraName[0] != '\0';
}

// The host's text may fill its array without a terminator.
template <std::size_t Size>
void CopyText(char (&szTo)[Size], const char (&szFrom)[Size]) {
    std::copy_n(szFrom, Size - 1, szTo);
    szTo[Size - 1] = '\0';
}

}  // namespace

CSsCameraCap::~CSsCameraCap() {
    if (m_hCapHandle) CaptureClose();
}

void CSsCameraCap::Init(std::uint32_t /*dwMonitorID*/, SsBmpData* pFrameInfo, std::uint32_t dwShareType) {
    m_dwShareType = dwShareType;
    m_dwMonitorID = 0;
    m_dwCapPicWidth = m_stCapParam.uiWidth;
    m_dwCapPicHeight = m_stCapParam.uiHeight;
    m_dwMonitorWidth = GetSystemMetrics(SM_CXSCREEN);
    m_dwMonitorHeight = GetSystemMetrics(SM_CYSCREEN);
    DescribeFrame(pFrameInfo, m_dwCapPicWidth, m_dwCapPicHeight);
}

SsErrorCode CSsCameraCap::StartCap(SsFrameBuffer::CSsFrameData* pFrameData) {
    SS_INFO("==> CSsCameraCap::StartCap");
    CSsCapture::StartCap(pFrameData);
    CapFrame();
    SS_TRY_LOG(CaptureOpen(), "<== CSsCameraCap::StartCap(),[Share] Call CaptureOpen failed!  ret:");
    SS_TRY_LOG(CaptureStart(), "<== CSsCameraCap::StartCap(),[Share] Call CaptureStart failed!  ret:");
    SS_INFO("<== CSsCameraCap::StartCap  iRet = " << VC_OK);
    return VC_OK;
}

SsErrorCode CSsCameraCap::Stop() {
    SS_INFO("==> CSsCameraCap::Stop");
    SS_TRY_LOG(CaptureStop(), "<== CSsCameraCap::Stop() Call CaptureStop failed!  ret:");
    return SS_CHECK(CaptureClose(), "<== <== CSsCameraCap::Stop() Call CaptureClose failed!  ret:");
}

SsErrorCode CSsCameraCap::CapFrame() {
    SsBmpData* pSlot = TakeSlot();
    if (!pSlot) return SS_ERR_INVALIDPARAM;
    std::memset(pSlot->pBuffer, kWhite, pSlot->size);
    m_pFrameData.load()->SetFrameReady(pSlot);
    return VC_OK;
}

void CSsCameraCap::SetCamera(const SsCameraInfo& stCameraInfo) {
    QOR_V_CameraInfo camera = m_stCamera;
    CopyText(camera.szCameraName, stCameraInfo.szCameraName);
    CopyText(camera.szCameraID, stCameraInfo.szCameraID);
    SS_INFO("CSsCameraCap::SetCamera szCameraID: " << camera.szCameraID
                                                   << ", szCameraName: " << camera.szCameraName);
    if (NamesCamera(camera)) {
        m_stCamera = camera;
    } else {
        SS_ERROR(" stCameraInfo == NULL");
    }
}

SsErrorCode CSsCameraCap::CaptureSetParams(const SsCapParam* pParam) {
    if (!pParam) return SS_ERR_ENGINE_STEP;
    SS_INFO("CSsCameraCap::CaptureSetParams  uiWidth : " << pParam->uiWidth
                                                         << ", uiHeight: " << pParam->uiHeight
                                                         << ", framerate: " << pParam->uiFrameRate);
    if (pParam->uiWidth < kMinSide || pParam->uiWidth > kMaxWidth || pParam->uiHeight < kMinSide ||
        pParam->uiHeight > kMaxHeight || !IsValidRate(pParam->uiFrameRate)) {
        return SS_ERR_ENGINE_VALUE;
    }
    m_stCapParam = *pParam;
    return VC_OK;
}

SsErrorCode CSsCameraCap::SetCapFrameRate(std::uint32_t uiFrameRate) {
    SS_INFO("CSsCameraCap::SetCapFrameRate  uiFrameRate : " << uiFrameRate
                                                            << ", m_hCapHandle: " << m_hCapHandle);
    if (!IsValidRate(uiFrameRate)) return SS_ERR_ENGINE_VALUE;
    m_stCapParam.uiFrameRate = uiFrameRate;
    return ApplyParams();
}

QOR_V_Result CSsCameraCap::ApplyParams() {
    const QOR_V_CaptureParams params{m_stCapParam.uiWidth, m_stCapParam.uiHeight, m_stCapParam.uiFrameRate};
    return QOR_V_Capture_SetParams(m_hCapHandle, &params);
}

SsErrorCode CSsCameraCap::CaptureOpen() {
    SS_INFO("==> CSsCameraCap::CaptureOpen()");
    if (m_hCapHandle) return SS_ERR_ENGINE_STEP;
    const QOR_V_Result result =
        NamesCamera(m_stCamera) ? QOR_V_Capture_Create(&m_hCapHandle, &m_stCamera, 0) : OpenDefaultCamera();
    SS_INFO("<== CSsCameraCap::CaptureOpen() m_hCapHandle: " << m_hCapHandle);
    return result == QOR_V_OK ? VC_OK : SS_ERR_ENGINE_STEP;
}

QOR_V_Result CSsCameraCap::OpenDefaultCamera() {
    QOR_V_CameraInfo camera;
    QOR_V_Engine_EnumCamera(kPreferredCamera, &camera);
    QOR_V_Result result = QOR_V_Capture_Create(&m_hCapHandle, &camera, 0);
    SS_INFO("szCameraID: " << camera.szCameraID << ", szCameraName: " << camera.szCameraName);
    if (result != QOR_V_OK) {
        SS_INFO("index = 1  iResult = " << result);
        QOR_V_Engine_EnumCamera(kFallbackCamera, &camera);
        result = QOR_V_Capture_Create(&m_hCapHandle, &camera, 0);
        if (result == QOR_V_OK) m_stCamera = camera;
    }
    SS_INFO("index = 0  iResult = " << result);
    return result;
}

SsErrorCode CSsCameraCap::CaptureStart() {
    SS_INFO("==> CSsCameraCap::CaptureStart()  m_stCapParam.uiWidth : "
            << m_stCapParam.uiWidth << ", m_stCapParam.uiHeight: " << m_stCapParam.uiHeight
            << ", m_stCapParam.uiFrameRate: " << m_stCapParam.uiFrameRate);
    if (!m_hCapHandle) return VC_OK;

    if (SS_CHECK(ApplyParams(), "QOR_V_Capture_SetParams, ret : ") == VC_OK)
        SS_INFO("QOR_V_Capture_SetParams ok");
    const QOR_V_Result result = QOR_V_Capture_Start(m_hCapHandle);
    if (result != QOR_V_OK) {
        SS_ERROR(
            "E== CSsCameraCap::StartCap, call QOR_V_Capture_Start failed,  m_hCapHandle  : " << m_hCapHandle);
    }
    SS_INFO("<== CSsCameraCap::CaptureStart()");
    return result;
}

SsErrorCode CSsCameraCap::CaptureStop() {
    if (!m_hCapHandle) return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsCameraCap::CaptureStop, pQORParam is null");
    if (QOR_V_Capture_Stop(m_hCapHandle) != QOR_V_OK) {
        return SS_FAIL(
            SS_ERR_ENGINE_STEP,
            "E== CSsQORAdapter::CaptureStop, call QOR_V_Capture_Stop failed, hCapture  : " << m_hCapHandle);
    }
    SS_INFO("CSsCameraCap::CaptureStop, call QOR_V_Capture_Stop success, hCapture : " << m_hCapHandle);
    return VC_OK;
}

SsErrorCode CSsCameraCap::CaptureClose() {
    if (!m_hCapHandle)
        return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsQORAdapter::CaptureClose, pQORParam is null");
    if (const QOR_V_Result result = QOR_V_Capture_Delete(m_hCapHandle); result != QOR_V_OK) {
        return SS_FAIL(SS_ERR_ENGINE_STEP,
                       "E== CSsQORAdapter::CaptureClose, call QOR_V_Capture_Delete failed, ret : " << result);
    }
    m_hCapHandle = nullptr;
    return VC_OK;
}
