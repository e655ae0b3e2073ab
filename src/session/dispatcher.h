#pragma once

#include <cstdint>

#include "t120/communication/h/network.h"

// A role's one way to the conference. Each operation passes on to CSsNetwork and returns its answer; without
// a network it logs an error and answers SS_ERR_INVALIDPARAM, 0 or null. Any thread may call it.
class CSsDispatcher {
public:
    // The network must outlive the dispatcher.
    explicit CSsDispatcher(CSsNetwork* pNetwork);

    CSsNetwork* GetNetwork() const { return m_pNetwork; }
    std::uint32_t GetUserID(std::uint32_t dwNodeID) const;

    SsErrorCode SendData(std::uint8_t ucDataType, const std::uint8_t* pData, std::uint16_t wLen) const;
    SsErrorCode SendMsg(std::uint8_t ucMsgType, const std::uint8_t* pData, std::uint16_t wLen) const;
    // Always as SS_PACKET_PEER.
    SsErrorCode SendSessionData(std::uint32_t dwDestNodeId, bool bReliable, std::uint32_t ePriority,
                                const std::uint8_t* pData, std::uint32_t dwLen, std::uint32_t dwDataID,
                                bool bKey) const;
    // Always to every node, reliably, as SS_PRIORITY_BULK and with data id 0.
    SsErrorCode SendDataPrivateChannel(const std::uint8_t* pData, std::uint32_t dwLen, bool bKey) const;

    SsErrorCode OnAnnoBegin(bool bClear) const;
    SsErrorCode OnAnnotationEnd(bool bClear) const;
    MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) const;
    SsErrorCode DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) const;
    void SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                      std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) const;

private:
    CSsNetwork* const m_pNetwork;
};
