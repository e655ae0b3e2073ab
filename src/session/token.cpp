/*
 * Reads token indications, keeps the current holder and tells a listener when it changes. Attach
 * has to come first, as it supplies this node's id and the listener. TokenInd decodes a message
 * and passes the holder to SetTokenNodeID, which compares it with the stored one and calls
 * HandleTokenChange only if they differ, with a flag that says whether this node is now the
 * sharer.
 */
#include "session/token.h"

#include "platform/util/byte_stream.h"
#include "util/log.h"

void CSsToken::Attach(std::uint32_t dwMyNodeID, CSsTokenChangeRole* pListener) {
    m_dwMyNodeID = dwMyNodeID;
    m_pSsTokenChangeRole = pListener;
}

SsErrorCode CSsToken::TokenInd(const SsTokenParameter* pParam) {
    if (!pParam) return SS_ERR_NO_RECORD;

    std::uint8_t ucMsgType = 0;
    std::uint8_t ucTokenType = 0;
    std::uint8_t ucUserType = 0;
    std::uint32_t ulUserId = 0;
    std::uint8_t ucResult = 0;
    std::uint32_t ulExtendDataLen = 0;
    MC_Byte_Stream stream(pParam->pData, pParam->wLen);
    stream >> ucMsgType >> ucTokenType >> ucUserType >> ulUserId >> ucResult >> ulExtendDataLen;
    // The length is taken from the message and must fit what is left of it: 8 with only 5 bytes
    // remaining is refused before the holder is touched.
    if (ulExtendDataLen > stream.remaining()) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== [share_token]CSsToken::TokenInd  ulExtendDataLen= "
                                                << ulExtendDataLen << " is beyond the data");
    }
    std::uint32_t ulScreenShareVer = 0;
    if (ulExtendDataLen > sizeof ulScreenShareVer) stream >> ulScreenShareVer;

    SS_SIGNAL("RECV signal: token indication",
              "MsgType:" << ucMsgType << ", TokenType:" << ucTokenType << ", UserType:" << ucUserType
                         << ", UserId:" << ulUserId << ", Result:" << ucResult);
    MC_TRACE(MC_TRACE_DETAIL, SS_TAG_CL,
             "=== [share_token]CSsToken::TokenInd  [Share][View] ucMsgType= "
                 << ucMsgType << ", dwParamId= " << pParam->dwParamId
                 << ", m_dwHolderID= " << GetHolder().dwHolderID << ", ulExtendDataLen= " << ulExtendDataLen
                 << ", ulScreenShareVer= " << ulScreenShareVer);

    if (ucTokenType != SS_TOKEN_TYPE_NODE && ucTokenType != SS_TOKEN_TYPE_ANONYMOUS) return VC_OK;
    if (ucMsgType == SS_TOKEN_HELD) {
        // An anonymous holder is not named by a node id, so SS_NODE_ANY marks the token as held
        // and ulUserId goes unused.
        SetTokenNodeID(ucUserType, ucTokenType == SS_TOKEN_TYPE_NODE ? ulUserId : SS_NODE_ANY);
    } else if (ucMsgType == SS_TOKEN_FREE) {
        SetTokenNodeID(SS_USER_TYPE_NODE, SS_NODE_NONE);
    }
    return VC_OK;
}

void CSsToken::SetTokenNodeID(std::uint32_t eUserType, std::uint32_t dwNewHolderID) {
    // Returns before the exchange, so the stored holder stays as it was and the first new holder
    // after Attach still counts as a change.
    if (!m_pSsTokenChangeRole) {
        return SS_INFO(
            "<== [share_token]CSsToken::SetTokenNodeID [Share][View] m_pSsTokenChangeRole is NULL");
    }
    const SsTokenHolder stHolder{eUserType, dwNewHolderID};
    if (m_stHolder.exchange(stHolder) == stHolder) {
        return SS_INFO(
            "<== [share_token]CSsToken::SetTokenNodeID [Share][View] same holder:" << dwNewHolderID);
    }
    // The test for SS_NODE_NONE matters if this node's own id has that value: a freed token would
    // otherwise make it the sharer.
    const bool bSharer =
        eUserType == SS_USER_TYPE_NODE && dwNewHolderID != SS_NODE_NONE && dwNewHolderID == m_dwMyNodeID;
    m_pSsTokenChangeRole->HandleTokenChange(bSharer, eUserType, dwNewHolderID);
}
