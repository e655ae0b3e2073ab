// The sequences that start, stop and restart a share.

#include <utility>

#include "platform/util/scope_exit.h"
#include "roles/sharer.h"
#include "roles/steps.h"

namespace {
// What HandleShareStateCfm answers when it has acted on the confirmation.
constexpr std::uint32_t kConfirmationTaken = 1;
}  // namespace

SsErrorCode CSsRoleSharer::Start() {
    if (!m_pState) return SS_ERR_INVALIDPARAM;
    SS_STEP(kSharerStart, 2, "begin to start share", StatesText(GetStateInfo()));
    SS_CHECK(RefreshInfo(), "E== CSsRoleSharer::InitOption RefreshInfo failed iRet:");
    const SsErrorCode ret =
        SS_CHECK(Announce(), "<== CSsRoleSharer::Start(),[Share] Call SendStartSingnal failed!  ret:");
    if (ret == VC_OK && !HasShare()) m_bStartPending = true;
    TrackStart(ret);
    return ret;
}

SsErrorCode CSsRoleSharer::Announce() {
    if (GetShareType() == SS_SHARE_TYPE_CAMERA && UsesScreenCodec()) {
        SS_RECORD_FAILURE("=== CSsRoleSharer::Start(),[Share] the screen codec cannot carry a camera");
        return SS_ERR_NOTSUPPORT;
    }
    return SendStartSingnal();
}

SsErrorCode CSsRoleSharer::HandleShareStateCfm(SsShareStateCfm stCfm) {
    SS_SIGNAL("RECV signal: share state Cfm", "CfmResult:" << stCfm.Result << ", SenderID:" << stCfm.Sender);
    SS_STEP(kSharerStart, 4, "recv Cfm form MS",
            "CfmResult:" << stCfm.Result << ", SenderID:" << stCfm.Sender);
    if (!m_pState || stCfm.Sender != m_MyNodeID || stCfm.Result != VC_OK) return VC_OK;

    if (!HasShare()) {
        if (!std::exchange(m_bStartPending, false)) return VC_OK;  // the user has said stop meanwhile
        if (SS_CHECK(StartShare(),
                     "=== CSsRoleSharer::OnRecvStateCfm [Share], Call StartShare failed!  ret:") != VC_OK) {
            SendStopSingnal();
            return VC_OK;
        }
    }
    SS_STEP(kSharerStart, 13, "callback to app for share state", "iRet:" << VC_OK);
    CallBackCapbility();
    SS_STEP_NULL(kSharerStart, 14, "start share end");
    return kConfirmationTaken;
}

SsErrorCode CSsRoleSharer::StartShare() {
    MC_Scope_Exit undo([this] { ReleaseShare(/*bFlush=*/false); });
    SsErrorCode ret =
        SS_CHECK(PrepareShare(), "=== CSsRoleSharer::StartShare(),[Share] PrepareShare failed!  ret:");
    if (ret == VC_OK) {
        ret = StartTask();
        if (ret != VC_OK)
            SS_RECORD_FAILURE("<== CSsRoleSharer::StartShare(),[Share] Call StartTask failed!  ret:" << ret);
    }
    if (ret == VC_OK) undo.dismiss();
    TrackStartShare(ret);
    SS_INFO("=== CSsRoleSharer::StartShare()[Share]  ret:" << ret);
    return ret;
}

SsErrorCode CSsRoleSharer::PrepareShare() {
    SS_INFO("<== CSsRoleSharer::PrepareShare  majorstate: " << GetMajorState());
    SsBmpData frame;
    SS_TRY(SS_STEP_CALL(
        kSharerStart, 5, "init cap", InitCap(&frame),
        ", W:" << frame.uiBmpWidth << ", H:" << frame.uiBmpHeight << ", Format:" << frame.colorformat));
    SS_TRY_LOG(CheckShareState(),
               "=== CSsRoleSharer::PrepareShare(),[Share] Call CheckShareState failed!  ret:");
    SS_TRY(SS_STEP_CALL(kSharerStart, 6, "init buffer", InitFrameData(frame, kMediaQueueSize),
                        ", Count:" << kMediaQueueSize));

    // A capture that does not start is named in the Start Share record, but the share goes on.
    SS_CHECK(SS_STEP_CALL(kSharerStart, 7, "start cap", StartCap(),
                          ", MonitorID:" << m_dwMonitorIndex << ", CapType:" << m_pCap->GetCapMethod()
                                         << ", CapMonitorW:" << m_dwMonitorWidth
                                         << ", CapMonitorH:" << m_dwMonitorHeight),
             "=== CSsRoleSharer::PrepareShare(),[Share] Call StartCap failed!  ret:");
    if (m_dwCapShareType == SS_SHARE_TYPE_DESKTOP) m_AppWndWin.RefreshSetTransWnd();
    if (m_dwCapShareType == SS_SHARE_TYPE_APP) m_AppWndWin.RefreshSetShareWnd();
    m_pEventTrack->TrackCaptureInfo(m_dwMonitorIndex, m_pCap->GetCapMethod(), m_pCap->GetCapPicWidth(),
                                    m_pCap->GetCapPicHeight());

    SS_TRY_LOG(SS_STEP_CALL(kSharerStart, 8, "init encoder", InitEncoder(), ""),
               "<== CSsRoleSharer::PrepareShare(),[Share] Call InitEncoder failed!  ret:");
    SS_INFO("<== CSsRoleSharer::PrepareShare() [Share] iRet:" << VC_OK);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::Stop(bool bSendSignal) {
    if (!m_pState) return SS_ERR_REFUSED;
    SS_STEP(kSharerStop, 2, "begin to stop share",
            StatesText(GetStateInfo()) << ", TaskState:" << m_dwTaskState << ", RenderState:"
                                       << m_dwTaskStateRender << ", SendSignal:" << bSendSignal);
    ClearPrivilege(SS_NODE_NONE);
    if (!HasShare()) return WithdrawAnnouncement(bSendSignal);

    StopAnnotation("stop share call stop annotation");
    SsErrorCode ret = SS_CHECK(StopShare(/*bFlush=*/true),
                               "=== CSsRoleSharer::Stop(),[Share] Call StopShare failed!  ret:");
    if (bSendSignal) {
        ret = SS_CHECK(SS_STEP_CALL(kSharerStop, 13, "send stop share signal to MS", SendStopSingnal(), ""),
                       "=== CSsRoleSharer::Stop(),[Share] Call SendStopSingnal failed!  ret:");
    } else {
        SS_STEP_NULL(kSharerStop, 13, "skip to send stop share signal");
    }
    SS_STEP(kSharerStop, 14, "callback to app for share state",
            "Ret:" << ret << ", MS:" << GetMajorState() << ", SS:" << GetSubState()
                   << ", ShareType:" << GetShareType());
    CallBackCapbility();
    SS_STEP_NULL(kSharerStop, 15, "stop share end");
    SS_INFO("<== CSsRoleSharer::Stop()...[Share]  Ret:" << ret);
    return ret;
}

SsErrorCode CSsRoleSharer::WithdrawAnnouncement(bool bSendSignal) {
    SS_STEP_NULL(kSharerStop, SS_STEP_REFUSED, "skip all steps, stop share end");
    SS_INFO("E== CSsRoleSharer::Stop()..[Share] no sharing");
    return std::exchange(m_bStartPending, false) && bSendSignal ? SendStopSingnal() : VC_OK;
}

void CSsRoleSharer::StopAnnotation(const char* szStepText) {
    if (!IsAnnotating()) return SS_STEP_NULL(kSharerStop, 4, "skip to stop annotation");
    SS_STEP_NULL(kSharerAnnoStop, 1, szStepText);
    const SsErrorCode ret = SS_CHECK(EndAnno(/*bSendSignal=*/false),
                                     "=== CSsRoleSharer::Stop(),[Share] Call EndAnno failed!  ret:");
    SS_STEP(kSharerStop, 4, "stop annotation", "Ret:" << ret);
}

SsErrorCode CSsRoleSharer::StopShare(bool bFlush) {
    SS_INFO("==> CSsRoleSharer::StopShare [Share] ");
    const SsErrorCode ret = ReleaseShare(bFlush);
    TrackStopShare(ret);
    return ret;
}

SsErrorCode CSsRoleSharer::ReleaseShare(bool bFlush) {
    StopShareTask(bFlush);
    SS_STEP_CALL(kSharerStop, 10, "uninit encoder", UninitEncoder(), ", m_pEncoder:" << m_pEncoder);
    const SsErrorCode ret = SS_STEP_CALL(kSharerStop, 11, "uninit cap", UninitCap(), ", m_pCap:" << m_pCap);
    UninitFrameData();
    SS_STEP_NULL(kSharerStop, 12, "uninit buffer");
    m_pRenderCamera.reset();
    return ret;
}

SsErrorCode CSsRoleSharer::Reset() {
    SS_INFO("==> CSsRoleSharer::Reset()... " << StatesText(GetStateInfo()));
    if (!HasShare()) {
        SS_INFO("<== CSsRoleSharer::Reset()...[Share]  Invalid State.   iRet:" << SS_ERR_INVALIDSTATE);
        return SS_ERR_INVALIDSTATE;
    }
    TrackReset();
    const bool bWasAnnotating = IsAnnotating();
    if (const SsErrorCode ret = RestartShare(); ret != VC_OK) {
        // The share is gone, and both the viewers and the host believe that it runs.
        SendStopSingnal();
        CallBackCapbility();
        return ret;
    }
    SS_STEP(kSharerStart, 13,
            bWasAnnotating ? "callback to app for share state" : "skip callback share state",
            StatesText(GetStateInfo()));
    if (bWasAnnotating) CallBackCapbility();
    SS_STEP_NULL(kSharerStart, 14, "start share end");
    SS_INFO("<== CSsRoleSharer::Reset()...  ret:" << VC_OK);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::RestartShare() {
    SS_STEP_NULL(kSharerStop, 1, "reset call stop share");
    SS_STEP_NULL(kSharerStop, 2, "begin to stop share");
    SS_STEP_NULL(kSharerStop, 3, "skip clear privilege");
    StopAnnotation("Reset call stop annotation");
    SS_TRY_LOG(StopShare(/*bFlush=*/false),
               "<== CSsRoleSharer::Reset(),[Share] Call StopShare failed!  ret:");
    SS_STEP_NULL(kSharerStop, 13, "skip to send stop share signal");
    SS_STEP_NULL(kSharerStop, 14, "skip to callback share state");
    SS_STEP_NULL(kSharerStop, 15, "stop share end");

    SS_STEP_NULL(kSharerStart, 1, "reset call start share");
    SS_STEP_CALL(kSharerStart, 2, "flush infomation", RefreshInfo(), "");
    SS_TRY_LOG(Announce(), "<== CSsRoleSharer::Reset(), Call SendStartSingnal failed!  ret:");
    SS_STEP_NULL(kSharerStart, 4, "skip signal Cfm");
    return SS_CHECK(StartShare(), "<== CSsRoleSharer::Reset(), Call StartShare failed!  ret:");
}
