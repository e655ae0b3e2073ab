#include "roles/state.h"

#include "platform/win32/types.h"
#include "util/log.h"

namespace {
constexpr std::size_t kTextCapacity = 256;
}

SsShareState CSsState::GetShareState() const {
    const std::lock_guard lock(m_mutex);
    return m_stState;
}

SsErrorCode CSsState::SetTokenHolder(std::uint32_t dwUserType, std::uint32_t dwID) {
    const std::lock_guard lock(m_mutex);
    SS_INFO("=== CSsState::SetTokenHolder() Old Type:" << m_stState.dwUserType
                                                       << ", Id:" << m_stState.dwSenderID
                                                       << ", New Type:" << dwUserType << ", Id:" << dwID);
    m_stState.dwUserType = dwUserType;
    m_stState.dwSenderID = dwID;
    return VC_OK;
}

SsErrorCode CSsState::SetShareType(std::uint32_t eShareType) {
    const std::lock_guard lock(m_mutex);
    m_stState.ShareType = eShareType;
    return VC_OK;
}

SsErrorCode CSsState::SetMajorState(SsMajorState eMajorState) {
    const std::lock_guard lock(m_mutex);
    m_stState.MajorState = eMajorState;
    if (eMajorState == SS_MAJOR_STATE_NULL) m_stState.SubState = SS_SUB_STATE_NORMAL;
    return VC_OK;
}

SsErrorCode CSsState::SetSubState(SsSubState eSubState) {
    const std::lock_guard lock(m_mutex);
    if (eSubState == SS_SUB_STATE_ANNO && m_stState.MajorState == SS_MAJOR_STATE_NULL) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "<== CSsState::SetSubState() eSubState Input:"
                                                << eSubState << ", Major:" << m_stState.MajorState
                                                << ", Sub:" << m_stState.SubState);
    }
    m_stState.SubState = eSubState;
    return VC_OK;
}

SsErrorCode CSsState::SetState(const SsShareState* pState) {
    if (!pState) return SS_FAIL(SS_ERR_INVALIDPARAM, "<== CSsState::SetState() pState is NULL");
    const std::lock_guard lock(m_mutex);
    const std::uint32_t dwUserType = m_stState.dwUserType;
    const std::uint32_t dwHolderID = m_stState.dwSenderID;
    if (pState->dwUserType != dwUserType || pState->dwSenderID != dwHolderID) {
        SS_ERROR("=== CSsState::SetState(), Invalid Holder ID  Old Type:"
                 << dwUserType << ", Id:" << dwHolderID << ", New Type:" << pState->dwUserType
                 << ", Id:" << pState->dwSenderID);
    }
    m_stState = *pState;
    m_stState.dwUserType = dwUserType;
    m_stState.dwSenderID = dwHolderID;
    return VC_OK;
}

std::string StatesText(const SsShareState& state) {
    MC_Text_Stream text(kTextCapacity, 0);
    text << "MajorState:" << state.MajorState << ", SubState:" << state.SubState
         << ", ShareType:" << state.ShareType;
    return text.c_str();
}

std::string RecordText(const SsShareState& state) {
    MC_Text_Stream text(kTextCapacity, 0);
    text << "UserType:" << state.dwUserType << ", UserID:" << state.dwSenderID << ", " << StatesText(state)
         << ", MaxBR:" << state.MaxBitRate << ", PpiX:" << LOWORD(state.dwPPI)
         << ", PpiY:" << HIWORD(state.dwPPI) << ", W:" << state.wWidth << ", H:" << state.wHeight
         << ", Encode:" << state.stEncodeInfo.eType << ", MFS:" << state.stEncodeInfo.dwMFS
         << ", MMBPS:" << state.stEncodeInfo.dwMMBPS;
    return text.c_str();
}
