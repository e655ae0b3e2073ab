// Opening and closing an annotation. Over a still picture ("Base"), capture pauses and the render task draws
// the marks onto the last picture. Over the live screen ("Ex"), capture goes on, and a transparent window
// that it leaves out shows them. A step that fails is logged and the sequence goes on, so that the share
// state and the viewers always follow.

#include "component/services/setting.h"
#include "interaction/annotation/anno_wnd.h"
#include "interaction/annotation/annotation.h"
#include "media/codec/encoder.h"
#include "media/frame_data.h"
#include "media/render/render.h"
#include "platform/win32/window_info.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "session/dispatcher.h"

SsErrorCode CSsRoleSharer::BeginAnno() {
    if (!HasShare()) {
        return SS_STEP_CALL(kSharerAnnoStart, SS_STEP_REFUSED, "start failed, No Share exist",
                            SS_ERR_INVALIDSTATE, ", " << StatesText(GetStateInfo()));
    }
    if (IsAnnotating()) {
        SS_STEP_NULL(kSharerAnnoStart, SS_STEP_REFUSED, "start annotation end, annotation has been started");
        return SS_ERR_FAILED;
    }
    SetDynamicBg(CSsSetting::GetInstance()->GetAnnoDynamicBG() != 0);
    SS_STEP(kSharerAnnoStart, 2, "begin to start annotation",
            "m_bDynamicBg:" << m_bDynamicBg << ", m_bSettingDynamicBg:" << m_bSettingDynamicBg << ", "
                            << StatesText(GetStateInfo()));

    const bool bOnWindow = WantsAnnoWindow();
    const SsErrorCode ret = bOnWindow ? BeginAnnoEx() : BeginAnnoBase();
    // A controller sends no input during an annotation, so it could not release what it holds.
    ReleaseRemoteControlResources();
    TrackBeginAnno(ret, bOnWindow);
    SS_STEP(kSharerAnnoStart, 13, "start annotation end", "Ret:" << ret);
    return ret;
}

SsErrorCode CSsRoleSharer::BeginAnnoBase() {
    constexpr const char* kCaller = "CSsRoleSharer::BeginAnnoBase()";
    constexpr int kStillEncodes = 3;  // each one sharpens the picture at the viewers

    const SsErrorCode paused = Pause();
    SS_STEP(kSharerAnnoStart, 3, "pause share task", "Ret:" << paused);
    SS_STEP_NULL(kSharerAnnoStart, 4, "skip annotation window creation");
    AnnounceAnno(kCaller);
    if (!CapturesCamera()) {  // whose frame buffer holds only a white placeholder
        const SsBmpData* pFrame = nullptr;
        for (int i = 0; i < kStillEncodes; ++i)
            pFrame = EncodeFrame(SS_FRAME_TYPE_NORMAL, SS_CONTENT_STILL);
        if (!pFrame) SS_ERROR("=== " << kCaller << ",[Share] Call EncodeFrame failed!  pBuffer:" << pFrame);
    }
    BeginAnnoModel(kCaller, 0, 0);
    return ShowAnno(kCaller);
}

SsErrorCode CSsRoleSharer::BeginAnnoEx() {
    constexpr const char* kCaller = "CSsRoleSharer::BeginAnnoEx()";
    SS_INFO("==> " << kCaller << "...[Share] m_bDynamicBg:" << m_bDynamicBg);

    const SsErrorCode paused = m_bDynamicBg ? PauseTaskEx() : Pause();
    SS_STEP(kSharerAnnoStart, 3, "pause cursor task", "Ret:" << paused);
    m_pAnnoWnd->Create();
    const SsWindow hAnnoWnd = m_pAnnoWnd->GetAnnoWnd();
    SS_STEP(kSharerAnnoStart, 4, "create annotation window",
            "Ret:" << VC_OK << ", m_pAnnoWnd:" << m_pAnnoWnd << ", AnnoWnd:" << hAnnoWnd
                   << ", WndID:" << m_pAnnoWnd->GetWndID());
    SetTransparentWindow(hAnnoWnd, SS_TRANSPARENT_ADD);

    AnnounceAnno(kCaller);
    m_pAnno->SetShareWndInfo(GetShareWndInfo());
    BeginAnnoModel(kCaller, hAnnoWnd, m_pAnnoWnd->GetWndID());
    return ShowAnno(kCaller);
}

void CSsRoleSharer::AnnounceAnno(const char* szCaller) {
    SS_STEP_CALL(kSharerAnnoStart, 5, "set sub state", SetSubState(SS_SUB_STATE_ANNO),
                 ", " << StatesText(GetStateInfo()));
    const SsErrorCode ret = SS_CHECK(m_pDispatcher->OnAnnoBegin(/*bClear=*/true),
                                     "=== " << szCaller << ",[Share] Call OnAnnoBegin failed!  ret:");
    SS_STEP(kSharerAnnoStart, 6, "notify to session for obj creation", "Ret:" << ret);
    SS_STEP_CALL(kSharerAnnoStart, 7, "send start annotation signal to MS", SendStartAnnoSingnal(), "");
}

void CSsRoleSharer::BeginAnnoModel(const char* szCaller, SsWindow hAnnoWnd, std::uint32_t dwWndID) {
    const std::lock_guard lock(m_frameMutex);
    SsBmpData* pFrame = m_pFrameData->GetFrameToHandle();
    const SsBmpData background = pFrame ? *pFrame : SsBmpData{};
    SS_STEP(kSharerAnnoStart, 8, "get background",
            "Frame:" << pFrame << ", pBuffer:" << background.pBuffer << ", BGW:" << background.uiBmpWidth
                     << ", BGH:" << background.uiBmpHeight);

    const SsShareState state = GetStateInfo();
    const std::uint32_t dwPPI = CSsAnnotation::GetLocalPpi();
    const SsSize renderSize = CSsSetting::GetInstance()->GetAndroidRenderSize();
    SS_CHECK(SS_STEP_CALL(kSharerAnnoStart, 9, "start annotation in model DSformat",
                          m_pAnno->BeginAnno(pFrame, dwPPI, &renderSize, /*bSharer=*/true, hAnnoWnd, dwWndID,
                                             state.wWidth, state.wHeight),
                          ", PpiX:" << LOWORD(dwPPI) << ", PpiY:" << HIWORD(dwPPI)
                                    << ", sizeX:" << state.wWidth << ", sizeY:" << state.wHeight
                                    << ", AndroidX:" << renderSize.cx << ", AndroidY:" << renderSize.cy),
             "=== " << szCaller << ",[Share] Call BeginAnno failed!  ret:");
    const Scale scale = GetScale();
    m_pAnno->SetFactor(scale.x, scale.y);
    if (pFrame) m_pFrameData->SetFrameHandled(pFrame);
}

SsErrorCode CSsRoleSharer::ShowAnno(const char* szCaller) {
    CallBackCapbility();
    SS_STEP_NULL(kSharerAnnoStart, 10, "callback to app for annotation state");
    SS_CHECK(SS_STEP_CALL(kSharerAnnoStart, 11, "init render", InitRender(), ""),
             "<== " << szCaller << ",[Share] Call InitRender failed!  ret:");
    const SsErrorCode ret = SS_CHECK(SS_STEP_CALL(kSharerAnnoStart, 12, "start render", StartRenderHandler(),
                                                  ", TaskID:" << m_pTaskRender->get_thread_id()),
                                     "=== " << szCaller << ",[Share] Call StartRenderHandler failed!  ret:");
    SetAnnoUpdateEvent();
    return ret;
}

// Where the shared picture is on this screen: a camera's preview window, or else the monitor.
SsShareWndInfo CSsRoleSharer::GetShareWndInfo() const {
    if (RECT rc; m_pRenderCamera && GetWindowRect(m_pRenderCamera->GetWnd(), &rc)) {
        return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
    }
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    CSsCapture::GetMonitorSize(m_dwMonitorIndex, dwWidth, dwHeight);
    return {m_displayOrgX, m_displayOrgY, static_cast<std::int32_t>(dwWidth),
            static_cast<std::int32_t>(dwHeight)};
}

SsErrorCode CSsRoleSharer::EndAnno(bool bSendSignal) {
    if (!HasShare()) {
        return SS_STEP_CALL(kSharerAnnoStop, SS_STEP_REFUSED, "stop failed, No Share exist",
                            SS_ERR_INVALIDSTATE, ", " << StatesText(GetStateInfo()));
    }
    if (!IsAnnotating()) {
        SS_STEP_NULL(kSharerAnnoStop, SS_STEP_REFUSED,
                     "stop annotation end, annotation has NOT been started");
        return VC_OK;
    }
    SS_STEP(kSharerAnnoStop, 2, "begin to stop annotation",
            "Ret:" << VC_OK << ", SendSingnal:" << bSendSignal << ", DynamicBg:" << m_bDynamicBg << ", "
                   << StatesText(GetStateInfo()));

    const SsErrorCode ret = m_bDynamicBg ? EndAnnoEx(bSendSignal) : EndAnnoBase(bSendSignal);
    if (UsesScreenCodec()) SetKeyFrameReq(kForce);
    SS_STEP(kSharerAnnoStop, 12, "stop annotation end", "Ret:" << ret);
    TrackEndAnno(ret);
    return ret;
}

SsErrorCode CSsRoleSharer::EndAnnoBase(bool bSendSignal) {
    if (bSendSignal)
        SS_CHECK(SendStopAnnoSingnal(),
                 "=== CSsRoleSharer::EndAnnoBase(),[Share] Call SendStopAnnoSingnal failed!  ret:");
    SetSubState(SS_SUB_STATE_NORMAL);
    SS_CHECK(StopRenderHandler(),
             "=== CSsRoleSharer::EndAnnoBase(),[Share] Call StopRenderHandler failed!  ret:");
    ReleaseRender();

    // The capture first, or the task's next pass could find it still paused.
    if (!m_pCap->ResumeCapture()) SS_ERROR("CSsRoleSharer::EndAnnoBase(),[Share] Call ResumeCapture failed!");
    SS_CHECK(ResumeTask(), "=== CSsRoleSharer::EndAnnoBase(),[Share] Call ResumeTask failed!  ret:");
    SS_CHECK(m_pAnno->EndAnno(/*bShare=*/true),
             "=== CSsRoleSharer::EndAnnoBase(),[Share] Call EndAnno failed!  ret:");
    const SsErrorCode ret = SS_CHECK(m_pDispatcher->OnAnnotationEnd(/*bClear=*/true),
                                     "=== CSsRoleSharer::EndAnnoBase(),[Share] Call OnAnnoEnd failed!  ret:");
    CallBackCapbility();
    return ret;
}

SsErrorCode CSsRoleSharer::EndAnnoEx(bool bSendSignal) {
    m_pAnnoWnd->StopAnnoWin();
    SS_STEP(kSharerAnnoStop, 3, "destroy annotation window",
            "AnnoWnd:" << m_pAnnoWnd->GetAnnoWnd() << ", WndID:" << m_pAnnoWnd->GetWndID());
    if (bSendSignal) {
        SS_STEP_CALL(kSharerAnnoStop, 4, "send stop annotation signal to MS", SendStopAnnoSingnal(), "");
    } else {
        SS_STEP_NULL(kSharerAnnoStop, 4, "skip to send stop annotation signal");
    }
    SS_STEP_CALL(kSharerAnnoStop, 5, "set sub state", SetSubState(SS_SUB_STATE_NORMAL), "");
    SS_STEP_CALL(kSharerAnnoStop, 6, "resume cursor task", ResumeTaskEx(), "");
    SS_STEP_CALL(kSharerAnnoStop, 7, "stop render", StopRenderHandler(), "");
    ReleaseRender();
    SS_STEP(kSharerAnnoStop, 8, "uninit render", "Ret:" << VC_OK << ", m_pAnno:" << m_pAnno);
    SS_STEP_CALL(kSharerAnnoStop, 9, "stop annotation in model DSformat", m_pAnno->EndAnno(/*bShare=*/true),
                 ", m_pDispatcher:" << m_pDispatcher);
    const SsErrorCode ret = SS_STEP_CALL(kSharerAnnoStop, 10, "notify to session for obj destruction",
                                         m_pDispatcher->OnAnnotationEnd(/*bClear=*/true), "");
    CallBackCapbility();
    SS_STEP(kSharerAnnoStop, 11, "callback to app for annotation state", StatesText(GetStateInfo()));
    return ret;
}

SsErrorCode CSsRoleSharer::SetAnnoWndState(std::uint32_t bShow) {
    if (bShow == TRUE) {
        m_pAnno->FullScreenAnnoWnd();
    } else {
        m_pAnno->HideAnnoWnd();
    }
    return VC_OK;
}

void CSsRoleSharer::SetBgColor(std::uint32_t dwColor) {
    SS_INFO("CSsRoleSharer::SetBgColor...bgColor=" << dwColor);
    m_pAnno->SetBgColor(dwColor);
}

void CSsRoleSharer::SetDynamicBg(bool bDynamicBg) {
    m_bDynamicBg = bDynamicBg && !m_bHaveOldTypeUser;
    m_bSettingDynamicBg = bDynamicBg;
    SS_INFO("<== CSsRoleSharer::SetDynamicBg() m_bHaveOldTypeUser="
            << m_bHaveOldTypeUser << ", m_bDynamicBg=" << m_bDynamicBg
            << ", m_bSettingDynamicBg=" << m_bSettingDynamicBg);
}

void CSsRoleSharer::SetHaveOldTypeUser(bool bHaveOldTypeUser) {
    SS_INFO("==> CSsRoleSharer::SetHaveOldTypeUser() m_bHaveOldTypeUser="
            << m_bHaveOldTypeUser << ", bHaveOldTypeUser=" << bHaveOldTypeUser
            << ", m_bDynamicBg=" << m_bDynamicBg);
    if (m_bHaveOldTypeUser == bHaveOldTypeUser) return;
    m_bHaveOldTypeUser = bHaveOldTypeUser;
    if (!bHaveOldTypeUser || !IsAnnotating()) return;

    // The open annotation goes on over a still picture.
    SetDynamicBg(false);
    Pause();
}
