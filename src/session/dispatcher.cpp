#include "session/dispatcher.h"

#include "screenshare/records.h"
#include "util/log.h"

namespace {

SsErrorCode NoNetwork(const char* szCall) {
    return SS_FAIL(SS_ERR_INVALIDPARAM, szCall << "(). m_pNetwork is NULL.  ret:" << SS_ERR_INVALIDPARAM);
}

}  // namespace

CSsDispatcher::CSsDispatcher(CSsNetwork* pNetwork) : m_pNetwork(pNetwork) {
    SS_INFO("=== CSsDispatcher::CSsDispatcher() pNetwork:" << pNetwork << ", this:" << this);
}

std::uint32_t CSsDispatcher::GetUserID(std::uint32_t dwNodeID) const {
    if (!m_pNetwork) return SS_FAIL(0u, "E== CSsDispatcher::GetUserID(). m_pNetwork is NULL.");
    return m_pNetwork->GetUserID(dwNodeID);
}

SsErrorCode CSsDispatcher::SendData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                    std::uint16_t wLen) const {
    if (!m_pNetwork) return NoNetwork("<== CSsDispatcher::SendData");
    SsTraceScope scope("CSsDispatcher::SendData(). ", MC_TRACE_DETAIL);
    return scope.Return(m_pNetwork->SendData(ucDataType, pData, wLen));
}

SsErrorCode CSsDispatcher::SendMsg(std::uint8_t ucMsgType, const std::uint8_t* pData,
                                   std::uint16_t wLen) const {
    if (!m_pNetwork) return NoNetwork("<== CSsDispatcher::SendMsg");
    SsTraceScope scope("CSsDispatcher::SendMsg(). ", MC_TRACE_DETAIL);
    return scope.Return(m_pNetwork->SendMspMsg(ucMsgType, pData, wLen));
}

SsErrorCode CSsDispatcher::SendSessionData(std::uint32_t dwDestNodeId, bool bReliable,
                                           std::uint32_t ePriority, const std::uint8_t* pData,
                                           std::uint32_t dwLen, std::uint32_t dwDataID, bool bKey) const {
    if (!m_pNetwork) return NoNetwork("E== CSsDispatcher::SendSessionData");
    SsTraceScope scope("CSsDispatcher::SendSessionData(). ", MC_TRACE_DETAIL);
    return scope.Return(m_pNetwork->SendSessionData(dwDestNodeId, bReliable, ePriority, pData, dwLen,
                                                    dwDataID, bKey, SS_PACKET_PEER));
}

SsErrorCode CSsDispatcher::SendDataPrivateChannel(const std::uint8_t* pData, std::uint32_t dwLen,
                                                  bool bKey) const {
    if (!m_pNetwork) return NoNetwork("E== CSsDispatcher::SendDataPrivateChannel");
    SsTraceScope scope("CSsDispatcher::SendDataPrivateChannel(). ", MC_TRACE_DETAIL);
    return scope.Return(m_pNetwork->SendDataPrivateChannel(SS_NODE_NONE, /*bReliable=*/true, SS_PRIORITY_BULK,
                                                           pData, dwLen, /*dwDataID=*/0, bKey));
}

SsErrorCode CSsDispatcher::OnAnnoBegin(bool bClear) const {
    if (!m_pNetwork) return NoNetwork("E== CSsDispatcher::OnAnnoBegin");
    return m_pNetwork->OnAnnoBegin(bClear);
}

SsErrorCode CSsDispatcher::OnAnnotationEnd(bool bClear) const {
    if (!m_pNetwork) return NoNetwork("E== CSsDispatcher::OnAnnotationEnd");
    return m_pNetwork->OnAnnoEnd(bClear);
}

MC_Ref<MC_Reg_Edit> CSsDispatcher::CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) const {
    if (!m_pNetwork) {
        return SS_FAIL(nullptr, "E== CSsDispatcher::CreateAnnotEdit(). m_pNetwork is NULL.  pEdit:" << 0);
    }
    return m_pNetwork->CreateAnnotEdit(dwPageID, dwAnnoID);
}

SsErrorCode CSsDispatcher::DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) const {
    if (!m_pNetwork) return NoNetwork("E== CSsDispatcher::DeleteAnnotEdit");
    return m_pNetwork->DeleteAnnotEdit(dwPageID, dwAnnoID);
}

void CSsDispatcher::SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                                 std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) const {
    if (!m_pNetwork) return SS_ERROR("E== CSsDispatcher::SendEditData(). m_pNetwork is NULL.  ");
    m_pNetwork->SendEditData(dwPageID, dwAnnoID, pData, dwLen, dwBegin, dwEnd);
}
