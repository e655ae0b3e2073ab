#include "t120/communication/h/core_pdus.h"

#include <algorithm>

#include "t120/communication/h/stream.h"
#include "util/log.h"

void CSsCoreCmdPDUSignal::WriteBody(CSsStream& stream) const {
    stream.Put(m_CmdMajorType, m_CmdSubType, m_CmdParam1, m_CmdParam2, m_CmdParam3);
}

SsErrorCode CSsCoreCmdPDUSignal::ReadBody(CSsStream& stream) {
    constexpr std::uint32_t kSizeWithNarrowParams = 19;
    stream.Get(m_CmdMajorType, m_CmdSubType);
    if (m_dwSize == kSizeWithNarrowParams) {
        stream.Get(m_CmdParam1, m_CmdParam2, m_CmdParam3);
    } else {
        std::uint32_t dwHighHalf = 0;
        stream.Get(m_CmdParam1, dwHighHalf, m_CmdParam2, dwHighHalf, m_CmdParam3, dwHighHalf);
    }
    return VC_OK;
}

CSsCoreUserJoinPDUSignal::CSsCoreUserJoinPDUSignal(std::uint32_t dwMyNodeID) : CSsCoreUserJoinPDUSignal() {
    m_NewUserID = dwMyNodeID;
    m_Version = SS_PROTOCOL_VERSION << kVersionShift;
}

void CSsCoreUserJoinPDUSignal::Print() const {
    SS_INFO("CSsCoreUserJoinPDUSignal::Print... m_NewUserID:" << m_NewUserID << ",m_Version:" << m_Version
                                                              << ", m_UserType:" << m_UserType);
}

void CSsCoreUserJoinPDUSignal::WriteBody(CSsStream& stream) const {
    stream.Put(m_NewUserID, std::uint32_t{0}, m_Version, m_UserType, std::uint8_t{0});
}

SsErrorCode CSsCoreUserJoinPDUSignal::ReadBody(CSsStream& stream) {
    std::uint32_t dwReserved = 0;
    std::uint8_t ucReserved = 0;
    stream.Get(m_NewUserID, dwReserved, m_Version, m_UserType, ucReserved);
    return VC_OK;
}

void CSsCoreKeyFramePDUSignal::WriteBody(CSsStream& stream) const {
    stream.Put(m_dwParam1, m_dwParam2);
}

SsErrorCode CSsCoreKeyFramePDUSignal::ReadBody(CSsStream& stream) {
    stream.Get(m_dwParam1, m_dwParam2);
    return VC_OK;
}

SsErrorCode CSsCoreUserDefinePDUSignal::SetData(std::uint32_t dwSrcNodeID, std::uint32_t dwDstNodeID,
                                                std::uint32_t dwMsgType, const void* pData,
                                                std::uint32_t dwLen) {
    if (dwLen > SS_MAX_USER_DATA) return SS_ERR_NOTSUPPORT;
    if (!pData && dwLen != 0) return SS_ERR_INVALIDPARAM;
    m_SrcNodeID = dwSrcNodeID;
    dwDestNodeId = dwDstNodeID;
    m_MsgType = dwMsgType;
    ePriority = SS_PRIORITY_CONTROL;
    m_dwDataLen = dwLen;
    m_aData = {};
    std::copy_n(static_cast<const std::uint8_t*>(pData), dwLen, m_aData.begin());
    return VC_OK;
}

SsErrorCode CSsCoreUserDefinePDUSignal::Handle(SsNotifyCallback pfnNotify) const {
    if (!pfnNotify) return SS_ERR_FAILED;
    SS_DETAIL("CSsCoreUserDefinePDUSignal::Handle... m_MsgType:" << m_MsgType
                                                                 << ",m_SrcNodeID:" << m_SrcNodeID);
    pfnNotify(SS_NOTIFY_CLASS_USER_DATA, SS_USER_DATA_RECEIVED, m_MsgType, m_SrcNodeID, m_aData.data(),
              m_dwDataLen);
    return VC_OK;
}

void CSsCoreUserDefinePDUSignal::WriteBody(CSsStream& stream) const {
    stream.Put(m_MsgType, dwDestNodeId, m_SrcNodeID, m_dwDataLen);
    stream.PutBytes({m_aData.data(), m_dwDataLen});
}

SsErrorCode CSsCoreUserDefinePDUSignal::ReadBody(CSsStream& stream) {
    std::uint32_t dwLen = 0;
    m_dwDataLen = 0;
    stream.Get(m_MsgType, dwDestNodeId, m_SrcNodeID, dwLen);
    if (dwLen > SS_MAX_USER_DATA) return SS_ERR_NOTSUPPORT;
    if (dwLen > stream.GetRemaining()) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "CSsCoreUserDefinePDUSignal::Deserialize()...  0 == Archive.Read!!");
    }
    m_dwDataLen = stream.Read(m_aData.data(), dwLen);
    return VC_OK;
}
