// Each change in the holder's share state becomes an action here.

#include "media/render/render.h"
#include "roles/steps.h"
#include "roles/viewer.h"
#include "session/dispatcher.h"
#include "t120/communication/h/msp_signals.h"
#include "t120/communication/h/network.h"

namespace {

bool HasViewableSize(const SsShareState& state) {
    const std::uint32_t dwPixels = std::uint32_t{state.wWidth} * state.wHeight;
    return dwPixels > 0 && dwPixels <= SS_MAX_PICTURE_WIDTH * SS_MAX_PICTURE_HEIGHT;
}

bool NeedsAnotherView(const SsShareState& received, const SsShareState& current) {
    return received.MajorState == SS_MAJOR_STATE_SHARING && current.MajorState == SS_MAJOR_STATE_SHARING &&
           (received.wWidth != current.wWidth || received.wHeight != current.wHeight ||
            received.ShareType != current.ShareType ||
            received.stEncodeInfo.eType != current.stEncodeInfo.eType);
}

std::string ChangeText(const SsShareState& received, const SsShareState& current) {
    return "Recv " + StatesText(received) + ", Current " + StatesText(current);
}

}  // namespace

SsErrorCode CSsRoleViewer::OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData,
                                           std::uint32_t dwLen, std::uint32_t dwSrcID) {
    SS_INFO("==> CSsRoleViewer::OnReceiveMspMsg()... ucType:" << ucType << ", pData:" << pData << ", dwLen:"
                                                              << dwLen << ", dwSrcID:" << dwSrcID);
    if (ucType != SS_MSG_TYPE_STATE_IND) {
        SS_INFO("<== CSsRoleViewer::OnReceiveMspMsg()... Not Handled!");
        return VC_OK;
    }
    CSsSignalShareState signal;
    signal.Deserialize(pData, static_cast<std::uint16_t>(dwLen));
    signal.Print();
    return signal.Handle(this);
}

SsErrorCode CSsRoleViewer::HandleShareStateCfm(SsShareStateCfm stCfm) {
    SS_INFO("=== CSsRoleViewer::HandleShareStateCfm() Result:" << stCfm.Result
                                                               << ", Sender:" << stCfm.Sender);
    return SS_ERR_INVALIDSTATE;
}

SsErrorCode CSsRoleViewer::HandleShareStateInd(SsShareState stStateRecv) {
    SS_SIGNAL("RECV signal: share state", RecordText(stStateRecv));
    if (!m_pState || !IsAcceptable(stStateRecv)) return VC_OK;
    m_pEventTrack->TrackStateInd(SS_TRACK_RECV, stStateRecv);

    FollowPrivateChannel(stStateRecv);
    FollowMajorState(stStateRecv);
    FollowSubState(stStateRecv);
    if (NeedsAnotherView(stStateRecv, GetStateInfo())) OnRecvCodecInfoChange(stStateRecv);
    if (const auto pRender = GetRender()) pRender->SetScreenSize({stStateRecv.wWidth, stStateRecv.wHeight});
    return VC_OK;
}

bool CSsRoleViewer::IsAcceptable(const SsShareState& stStateRecv) const {
    const SsShareState current = GetStateInfo();
    const bool bFromHolder =
        stStateRecv.dwUserType == current.dwUserType &&
        (stStateRecv.dwSenderID == current.dwSenderID || current.dwUserType == SS_USER_TYPE_RELAYED);
    if (!bFromHolder) {
        return SS_FAIL(false, "=== CSsRoleViewer::HandleShareStateInd()...   dwHolderType:"
                                  << current.dwUserType << ", dwHolderID:" << current.dwSenderID
                                  << ", stStateRecv.dwUserType:" << stStateRecv.dwUserType
                                  << ", stStateRecv.dwSenderID:" << stStateRecv.dwSenderID);
    }
    if (stStateRecv.MajorState == SS_MAJOR_STATE_SHARING && !HasViewableSize(stStateRecv)) {
        return SS_FAIL(false, "=== CSsRoleViewer::HandleShareStateInd()...   invalid size W:"
                                  << stStateRecv.wWidth << ", H:" << stStateRecv.wHeight);
    }
    return true;
}

void CSsRoleViewer::FollowPrivateChannel(const SsShareState& stStateRecv) {
    if (stStateRecv.stEncodeInfo.eType != SS_CODEC_TCP_1_0) return;
    if (stStateRecv.MajorState == SS_MAJOR_STATE_SHARING) {
        m_pDispatcher->GetNetwork()->JoinPrivateChannel();
    } else {
        m_pDispatcher->GetNetwork()->LeavePrivateChannel();
    }
}

void CSsRoleViewer::FollowMajorState(const SsShareState& stStateRecv) {
    const SsShareState current = GetStateInfo();
    if (stStateRecv.MajorState == current.MajorState) return;
    if (stStateRecv.MajorState == SS_MAJOR_STATE_NULL) {
        SS_STEP(kViewerStop, 1, "recv stop view signal", ChangeText(stStateRecv, current));
        OnRecvStopView();
    } else if (stStateRecv.MajorState == SS_MAJOR_STATE_SHARING) {
        SS_STEP(kViewerStart, 1, "recv start view signal", ChangeText(stStateRecv, current));
        OnRecvStartView(stStateRecv);
    }
}

void CSsRoleViewer::FollowSubState(const SsShareState& stStateRecv) {
    const SsShareState current = GetStateInfo();
    if (stStateRecv.SubState == current.SubState) return;
    if (stStateRecv.SubState == SS_SUB_STATE_NORMAL) {
        SS_STEP(kViewerAnnoStop, 1, "recv stop annotation signal", ChangeText(stStateRecv, current));
        OnRecvStopAnno(/*bCallback=*/true);
    } else if (stStateRecv.SubState == SS_SUB_STATE_ANNO) {
        SS_STEP(kViewerAnnoStart, 1, "recv start annotation signal",
                ChangeText(stStateRecv, current) << ", PPI:" << stStateRecv.dwPPI);
        OnRecvStartAnno(stStateRecv);
    }
}

SsErrorCode CSsRoleViewer::OnRecvStartView(SsShareState stState) {
    if (HasShare())
        return SS_STEP_CALL(kViewerStart, SS_STEP_REFUSED, "", SS_ERR_INVALIDSTATE,
                            ", " << StatesText(GetStateInfo()));

    // An annotation that is open already starts afterwards, as a change of its own.
    stState.SubState = SS_SUB_STATE_NORMAL;
    // Even a view that failed counts as started, so that the stop releases what it built.
    StartView(stState);
    const SsErrorCode ret = SS_STEP_CALL(kViewerStart, 9, "set share state", m_pState->SetState(&stState),
                                         ", " << StatesText(GetStateInfo()));
    CallBackCapbility();
    SS_STEP_NULL(kViewerStart, 10, "callback to app for share state");
    CallBackRemoteScreenSize();
    SS_STEP_NULL(kViewerStart, 11, "callback to app for  remote screen start view end");
    SS_STEP_NULL(kViewerStart, 12, "screen view has been started");
    return ret;
}

SsErrorCode CSsRoleViewer::OnRecvStopView() {
    SS_STEP(kViewerStop, 2, "stop view begin", StatesText(GetStateInfo()));
    if (!HasShare()) {
        SS_STEP(kViewerStop, SS_STEP_REFUSED, "stop failed, No View exist", "Ret:" << SS_ERR_INVALIDSTATE);
        return SS_ERR_INVALIDSTATE;
    }
    ClearPrivilege(SS_NODE_NONE);
    SS_STEP_NULL(kViewerStop, 3, "clear privilege");
    StopView();
    const SsErrorCode ret = SS_CHECK(SetMajorState(SS_MAJOR_STATE_NULL),
                                     "=== CSsRoleViewer::OnRecvStopView(), Call SetMajorState failed!  ret:");
    SS_STEP(kViewerStop, 11, "set view state", "Ret:" << ret << ", " << StatesText(GetStateInfo()));
    CallBackCapbility();
    SS_STEP_NULL(kViewerStop, 12, "callback to app for view state");
    SS_STEP_NULL(kViewerStop, 13, "stop view end");
    return ret;
}

SsErrorCode CSsRoleViewer::OnRecvCodecInfoChange(SsShareState stState) {
    if (!HasShare() || IsAnnotating()) {
        SS_WARN("<== CSsRoleViewer::OnRecvCodecInfoChange() Invalid State. " << StatesText(GetStateInfo()));
        return SS_ERR_INVALIDSTATE;
    }
    stState.SubState = SS_SUB_STATE_NORMAL;
    return ResetView(stState);
}

void CSsRoleViewer::CallBackRemoteScreenSize() {
    const SsShareState state = GetStateInfo();
    CallBackRealScreenSize({state.wWidth, state.wHeight});
}

void CSsRoleViewer::CallBackRealScreenSize(SsSize stSize) {
    Notify(SS_NOTIFY_CLASS_SHARE_EVENT, SS_EVENT_PICTURE_SIZE, 0, 0, &stSize, sizeof stSize);
}
