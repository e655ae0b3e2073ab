// The viewer's side of an annotation, which only the sharer opens and closes.

#include "component/services/setting.h"
#include "interaction/annotation/annotation.h"
#include "media/frame_data.h"
#include "roles/steps.h"
#include "roles/viewer.h"
#include "session/dispatcher.h"

namespace {

// Never 0, which stands for no deadline.
std::uint32_t NextBackgroundDeadline() {
    constexpr std::uint32_t kBackgroundTimeoutMs = 2000;
    return std::max(timeGetTime() + kBackgroundTimeoutMs, 1u);
}

}  // namespace

SsErrorCode CSsRoleViewer::OnRecvStartAnno(const SsShareState& stStateRecv) {
    SS_STEP(kViewerAnnoStart, 2, "begin to start annotation", StatesText(GetStateInfo()));
    if (!HasShare())
        return SS_FAIL(SS_ERR_INVALIDSTATE, "<== CSsRoleViewer::OnRecvStartAnno() Invalid State.");

    // Until the state has changed, the render task must not take the picture that is to be the background.
    std::unique_lock lock(m_frameMutex);
    StartAnno(stStateRecv.dwPPI);
    const SsErrorCode ret = SS_STEP_CALL(kViewerAnnoStart, 6, "set sub state", SetSubState(SS_SUB_STATE_ANNO),
                                         ", " << StatesText(GetStateInfo()));
    lock.unlock();

    CallBackCapbility();
    SS_STEP_NULL(kViewerAnnoStart, 7, "callback to app for annotation state");
    SS_STEP_NULL(kViewerAnnoStart, 8, "start annotation end");
    TrackRecvStartAnno(ret);
    return ret;
}

void CSsRoleViewer::StartAnno(std::uint32_t dwPPI) {
    SS_INFO("==> CSsRoleViewer::StartAnno()... [View] PPI:" << dwPPI);
    SS_STEP_CALL(kViewerAnnoStart, 3, "notify to session for obj creation",
                 m_pDispatcher->OnAnnoBegin(/*bClear=*/false), "");

    // Before the picture is taken, so that the news of a later one is not lost.
    ResetFrameUpdateEvent();
    ResetAnnoUpdateEvent();
    m_dwAnnoBgDeadline = 0;
    SsBmpData* pFrame = m_pFrameData->GetFrameToHandle();
    if (!pFrame) RequestAnnoBackground();
    SS_STEP(kViewerAnnoStart, 4, "get background", "pBuffer:" << pFrame);

    CSsSetting& setting = *CSsSetting::GetInstance();
    const SsShareState state = GetStateInfo();
    const SsBmpData empty = DescribePicture(state);
    const SsSize renderSize = setting.GetAndroidRenderSize();
    const SsErrorCode ret =
        SS_STEP_CALL(kViewerAnnoStart, 5, "start annotation in model DSformat",
                     m_pAnno->BeginAnno(pFrame ? pFrame : &empty, dwPPI, &renderSize, /*bSharer=*/false, 0, 0,
                                        state.wWidth, state.wHeight),
                     "");
    if (pFrame) m_pFrameData->SetFrameHandled(pFrame);
    setting.SetPropRemotePPI(dwPPI);
    SS_INFO("<== CSsRoleViewer::StartAnno()... [View] ret:" << ret);
}

void CSsRoleViewer::RequestAnnoBackground() {
    m_dwAnnoBgDeadline = NextBackgroundDeadline();
    RequestKeyFrame();
}

void CSsRoleViewer::RepeatOverdueBackgroundRequest() {
    std::uint32_t dwDeadline = m_dwAnnoBgDeadline;
    const std::uint32_t dwNow = timeGetTime();
    if (dwDeadline == 0 || static_cast<std::int32_t>(dwNow - dwDeadline) < 0) return;
    // The host may be taking a background at this very moment.
    if (!m_dwAnnoBgDeadline.compare_exchange_strong(dwDeadline, NextBackgroundDeadline())) return;
    SS_WARN("=== CSsRoleViewer::RenderFrame() Request Key Frmae again, Last:" << dwDeadline
                                                                              << ", Now:" << dwNow);
    RequestKeyFrame();
}

SsErrorCode CSsRoleViewer::OnRecvStopAnno(bool bCallback) {
    SS_STEP(kViewerAnnoStop, 2, "begin to stop annotation",
            "bCallback:" << bCallback << ", " << StatesText(GetStateInfo()));
    if (!IsAnnotating())
        return SS_FAIL(SS_ERR_INVALIDSTATE, "<== CSsRoleViewer::OnRecvStopAnno() Invalid State.");

    const SsErrorCode ret = EndAnno();
    if (bCallback) CallBackCapbility();
    SS_STEP_NULL(
        kViewerAnnoStop, 6,
        bCallback ? "callback to app for annotation state" : "skip callback to app for annotation state");
    SS_STEP_NULL(kViewerAnnoStop, 7, "stop annotation end");
    TrackRecvStopAnno(ret);
    return ret;
}

SsErrorCode CSsRoleViewer::EndAnno() {
    SetSubState(SS_SUB_STATE_NORMAL);
    SS_STEP(kViewerAnnoStop, 3, "set sub state", StatesText(GetStateInfo()) << ", m_pAnno:" << m_pAnno);
    ResetFrameUpdateEvent();
    ResetAnnoUpdateEvent();
    SS_STEP_CALL(kViewerAnnoStop, 4, "stop annotation in model DSformat", m_pAnno->EndAnno(/*bShare=*/false),
                 "");
    return SS_STEP_CALL(kViewerAnnoStop, 5, "notify to session for obj destruction",
                        m_pDispatcher->OnAnnotationEnd(/*bClear=*/false), "");
}

SsErrorCode CSsRoleViewer::UpdateAnnotBG() {
    if (!m_pState) return SS_ERR_INVALIDPARAM;
    if (!IsAnnotating()) {
        return SS_FAIL(
            SS_ERR_INVALIDSTATE,
            "<== CSsRoleViewer::UpdateAnnotBG  [View]  Invalid state, eSubState:" << GetSubState());
    }
    const std::lock_guard lock(m_frameMutex);
    SsBmpData* pFrame = m_pFrameData->GetFrameToHandle();
    if (!pFrame)
        return SS_FAIL(
            VC_OK,
            "=== CSsRoleViewer::UpdateAnnotBG(), UpdateBackground Call GetFrameToHandle failed!  pFrame:0");

    m_pAnno->UpdateBackground(pFrame);
    m_dwAnnoBgDeadline = 0;
    SetAnnoUpdateEvent();
    return m_pFrameData->SetFrameHandled(pFrame);
}

void CSsRoleViewer::SetBgColor(std::uint32_t dwColor) {
    SS_INFO("CSsRoleViewer::SetBgColor......bgColor=" << dwColor);
    m_pAnno->SetBgColor(dwColor);
}
