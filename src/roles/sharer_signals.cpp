// The share state: keeping it up to date, announcing it, and the media server's answers.

#include "component/services/setting.h"
#include "component/services/ss_util.h"
#include "interaction/annotation/annotation.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "session/dispatcher.h"
#include "t120/communication/h/msp_signals.h"
#include "t120/communication/h/network.h"

namespace {

// The encoders take even sizes only.
void SetPictureSize(SsShareState& state, std::uint32_t dwWidth, std::uint32_t dwHeight) {
    state.wWidth = static_cast<std::uint16_t>(dwWidth & ~1u);
    state.wHeight = static_cast<std::uint16_t>(dwHeight & ~1u);
    if (state.wWidth != dwWidth || state.wHeight != dwHeight) {
        MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS,
                 "CSsRoleSharer::RefreshInfo, W:" << dwWidth << ", H:" << dwHeight << ", Need change!");
    }
}

// The peers' entry, cut down to this picture; the screen codec when they offer none.
SsCodecInfo ChooseCodec(const SsEncodeParams& params, const SsShareState& state) {
    if (!params.stCodecInfo) return {.wSize = SsCodecInfo::kSize, .eType = SS_CODEC_TCP_1_0};
    SsCodecInfo codec = *params.stCodecInfo;
    codec.dwMFS = CSsUtil::GetEncodeLoad(codec.eType, state.wWidth, state.wHeight);
    const std::uint64_t ullNeeded = std::uint64_t{codec.dwMFS} * SS_MAX_FRAME_RATE;
    SS_INFO("=== CSsRoleSharer::RefreshInfo() dwMMBPS:" << ullNeeded << ",stShareState.stEncodeInfo.dwMMBPS:"
                                                        << codec.dwMMBPS);
    codec.dwMMBPS = static_cast<std::uint32_t>(std::min<std::uint64_t>(codec.dwMMBPS, ullNeeded));
    return codec;
}

}  // namespace

SsErrorCode CSsRoleSharer::RefreshInfo() {
    SsShareState state = GetStateInfo();
    std::uint32_t dwWidth = m_stCapParam.uiWidth;
    std::uint32_t dwHeight = m_stCapParam.uiHeight;
    if (state.ShareType != SS_SHARE_TYPE_CAMERA) GetMonitorWidthAndHight(dwWidth, dwHeight);
    SetPictureSize(state, dwWidth, dwHeight);

    SsEncodeParams params;
    GetShareEncodeParams(&params);
    state.stEncodeInfo = ChooseCodec(params, state);
    state.MaxBitRate = static_cast<std::uint16_t>(params.dwBitRate);
    SS_INFO("=== CSsRoleSharer::RefreshInfo() eType:" << state.stEncodeInfo.eType);
    return m_pState->SetState(&state);
}

SsErrorCode CSsRoleSharer::ReSetEncodeType() {
    if (!m_pState) return SS_ERR_INVALIDPARAM;
    SsShareState state = GetStateInfo();
    state.stEncodeInfo.eType = SS_CODEC_NONE;
    return m_pState->SetState(&state);
}

// The monitor may have changed between the announcement and its confirmation.
SsErrorCode CSsRoleSharer::CheckShareState() {
    SsShareState state = GetStateInfo();
    SS_INFO("stStateCurrent.wWidth =  " << state.wWidth << ", stStateCurrent.wHeight = " << state.wHeight);
    if (state.wWidth == m_pCap->GetCapPicWidth() && state.wHeight == m_pCap->GetCapPicHeight()) return VC_OK;

    SetPictureSize(state, m_pCap->GetCapPicWidth(), m_pCap->GetCapPicHeight());
    SS_CHECK(m_pState->SetState(&state), "=== CSsRoleSharer::CheckShareState [Share] SetState failed. ret:");
    return SendStartSingnal();
}

SsErrorCode CSsRoleSharer::SendStartSingnal() {
    SsShareState state = GetStateInfo();
    state.MajorState = SS_MAJOR_STATE_SHARING;
    state.SubState = SS_SUB_STATE_NORMAL;
    if (UsesScreenCodec()) m_pDispatcher->GetNetwork()->JoinPrivateChannel();

    SS_TRY_LOG(SS_STEP_CALL(kSharerStart, 3, "send start share signal to MS", SendStateIndSingnal(state),
                            ", " << RecordText(state)),
               "<== CSsRoleSharer::SendStartSingnal(),[Share] Call SendStateIndSingnal failed!  ret:");
    SS_SIGNAL("SEND signal: share state", "Ret:" << VC_OK << ", " << RecordText(state));
    return VC_OK;
}

SsErrorCode CSsRoleSharer::SendStopSingnal() {
    SsShareState state = GetStateInfo();
    state.MajorState = SS_MAJOR_STATE_NULL;
    if (UsesScreenCodec()) m_pDispatcher->GetNetwork()->LeavePrivateChannel();
    return SS_CHECK(SendStateIndSingnal(state),
                    "<== CSsRoleSharer::SendStopSingnal [Share], Call SendStateIndSingnal failed!  ret:");
}

SsErrorCode CSsRoleSharer::SendStartAnnoSingnal() {
    SsShareState state = GetStateInfo();
    state.SubState = SS_SUB_STATE_ANNO;
    state.dwPPI = CSsAnnotation::GetLocalPpi();
    SS_INFO("=== CSsRoleSharer::SendStartAnnoSingnal  ppiX = " << LOWORD(state.dwPPI)
                                                               << " ppiY = " << HIWORD(state.dwPPI)
                                                               << " stShareStateTmp.dwPPI = " << state.dwPPI);
    return SS_CHECK(
        SendStateIndSingnal(state),
        "<== CSsRoleSharer::SendStartAnnoSingnal [Share], Call SendStateIndSingnal failed!  ret:");
}

SsErrorCode CSsRoleSharer::SendStopAnnoSingnal() {
    SsShareState state = GetStateInfo();
    state.SubState = SS_SUB_STATE_NORMAL;
    return SS_CHECK(SendStateIndSingnal(state),
                    "<== CSsRoleSharer::SendStopAnnoSingnal [Share], Call SendStateIndSingnal failed!  ret:");
}

SsErrorCode CSsRoleSharer::SendStateIndSingnal(const SsShareState& stState) {
    CSsSignalShareState signal;
    SS_TRY_LOG(signal.Create(&stState),
               "<== CSsRoleSharer::SendStateIndSingnal [Share], Call Create failed!  ret:");
    SS_TRY_LOG(signal.Dispatche(m_pDispatcher.get()),
               "<== CSsRoleSharer::SendStateIndSingnal [Share], Call Dispatche failed!  ret:");
    signal.Print();
    m_pEventTrack->TrackStateInd(SS_TRACK_SEND, stState);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData,
                                           std::uint32_t dwLen, std::uint32_t dwSrcID) {
    if (!m_pState || !pData || dwLen == 0) return SS_ERR_INVALIDPARAM;
    SS_INFO("==> CSsRoleSharer::OnReceiveMspMsg()... ucType:" << ucType << ", pData:" << pData << ", dwLen:"
                                                              << dwLen << ", dwSrcID:" << dwSrcID);
    if (ucType != SS_MSG_TYPE_STATE_CFM) {
        SS_INFO("<== CSsRoleSharer::OnReceiveMspMsg()... Not Handled!");
        return VC_OK;
    }
    CSsSignalShareStateCfm signal;
    signal.Deserialize(pData, static_cast<std::uint16_t>(dwLen));
    signal.Print();
    const SsShareStateCfm& cfm = signal.GetConfirmation();
    m_pEventTrack->TrackStartCfm(cfm.Result, cfm.UserType, cfm.Sender);

    const SsErrorCode ret = signal.Handle(this);
    SS_INFO("<== CSsRoleSharer::OnReceiveMspMsg()...  SS_MSG_TYPE_STATE_CFM  iRet:" << ret);
    return ret;
}

SsErrorCode CSsRoleSharer::HandleShareStateInd(SsShareState stState) {
    SS_INFO("==> CSsRoleSharer::HandleShareStateInd()...[Share] " << RecordText(stState));
    SS_INFO("<== CSsRoleSharer::HandleShareStateInd()...[Share]  SS_ERR_INVALIDSTATE ");
    return SS_ERR_INVALIDSTATE;
}
