#include "session/messages/codec_entry.h"
#include "t120/communication/h/msp_signals.h"
#include "util/log.h"

namespace {

void PrintField(const char* szLabel, std::int64_t llValue) {
    SS_INFO("    " << szLabel << ":\t" << llValue);
}

}  // namespace

SsErrorCode CSsSignalShareState::Create(const SsShareState* pState) {
    if (!pState) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "<== CSsSignalShareState::Create(). pState is Null.  ret:" << SS_ERR_INVALIDPARAM);
    }
    m_stState = *pState;
    m_stState.Size = SsShareState::kSize;
    return VC_OK;
}

SsErrorCode CSsSignalShareState::Serialize(CSsStream& stream) const {
    const SsShareState& state = m_stState;
    stream.Put(state.Size, state.MajorState, state.SubState, state.ShareType);
    SsWriteCodecEntry(stream, state.stEncodeInfo);
    stream.Put(state.wWidth, state.wHeight, state.MaxBitRate, state.dwPPI, state.dwUserType,
               state.dwSenderID);
    return VC_OK;
}

SsErrorCode CSsSignalShareState::Deserialize(CSsStream& stream) {
    SsShareState state;
    stream.Get(state.Size, state.MajorState, state.SubState, state.ShareType);
    state.stEncodeInfo = SsReadCodecEntry(stream);
    stream.Get(state.wWidth, state.wHeight, state.MaxBitRate, state.dwPPI);
    if (state.Size == SsShareState::kSize) stream.Get(state.dwUserType, state.dwSenderID);
    m_stState = state;
    return VC_OK;
}

SsErrorCode CSsSignalShareState::Handle(CSsHandleMspSignal* pHandler) const {
    if (!pHandler)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSignalShareState::Handle(). pHandler is Null.");
    return pHandler->HandleShareStateInd(m_stState);
}

void CSsSignalShareState::Print() const {
    const SsCodecInfo& codec = m_stState.stEncodeInfo;
    SS_INFO("=== CSsSignalShareState::Print... Print Msg[Share][View][ShareState]:");
    PrintField("Size", m_stState.Size);
    PrintField("MajorState", m_stState.MajorState);
    PrintField("SubState", m_stState.SubState);
    PrintField("ShareType", m_stState.ShareType);
    PrintField("Encoder-Size", codec.wSize);
    PrintField("Encoder-Type", codec.eType);
    PrintField("Encoder-MFS", codec.dwMFS);
    PrintField("Encoder-MBPS", codec.dwMMBPS);
    PrintField("Encoder-PT", codec.ucPT);
    PrintField("Encoder-SecVer", codec.ucSecVersion);
    PrintField("Encoder-NetFlag", codec.ucNetworkFlag);
    PrintField("Encoder-SVCLevel", codec.ucSVCLevel);
    PrintField("Encoder-RTPHeadID", codec.ucHaqHeadID);
    PrintField("Encoder-Width", m_stState.wWidth);
    PrintField("Encoder-Height", m_stState.wHeight);
    PrintField("Encoder-MaxBitRate", m_stState.MaxBitRate);
    PrintField("Encoder-PPI", m_stState.dwPPI);
    PrintField("UserType", m_stState.dwUserType);
    PrintField("Sender", m_stState.dwSenderID);
}

SsErrorCode CSsSignalShareStateCfm::Serialize(CSsStream& stream) const {
    stream.Put(m_stCfm.Size, m_stCfm.Result, m_stCfm.Sender, m_stCfm.UserType);
    return VC_OK;
}

SsErrorCode CSsSignalShareStateCfm::Deserialize(CSsStream& stream) {
    m_stCfm = {};
    stream.Get(m_stCfm.Size, m_stCfm.Result, m_stCfm.Sender);
    if (m_stCfm.Size == SsShareStateCfm::kSize) stream.Get(m_stCfm.UserType);
    return VC_OK;
}

SsErrorCode CSsSignalShareStateCfm::Handle(CSsHandleMspSignal* pHandler) const {
    if (!pHandler) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSignalShareStateCfm::Handle(). pHandler is Null.");
    }
    return pHandler->HandleShareStateCfm(m_stCfm);
}

void CSsSignalShareStateCfm::Print() const {
    SS_INFO("=== CSsSignalShareStateCfm::Print... Print Msg[ShareState]:");
    PrintField("MsgType", m_ucMsgType);
    PrintField("Size", m_stCfm.Size);
    PrintField("Result", m_stCfm.Result);
    PrintField("UserType", m_stCfm.UserType);
    PrintField("Sender", m_stCfm.Sender);
}
