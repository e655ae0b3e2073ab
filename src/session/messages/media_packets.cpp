#include "t120/communication/h/media_packets.h"

#include <limits>

#include "session/dispatcher.h"
#include "util/log.h"

SsErrorCode CSsData::Dispatche(CSsDispatcher* pDispatcher) const {
    if (!pDispatcher) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "=== CSsData::Dispatche(). pDispatcher:" << pDispatcher);
    }
    if (m_packet.empty()) return SS_FAIL(VC_OK, "E== CSsData::Dispatche, Buffer size is 0, ret:" << VC_OK);
    return pDispatcher->SendData(m_eType, m_packet.data(), static_cast<std::uint16_t>(m_packet.size()));
}

SsErrorCode CSsDataRtp::Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy) {
    if (!pData || dwLen == 0 || dwLen > std::numeric_limits<std::uint16_t>::max()) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "=== CSsDataRtp::Create(). pState is Null.  pData:" << pData << ", Len:" << dwLen);
    }
    m_copy.assign(pData, pData + (bCopy ? dwLen : 0));
    m_packet = {bCopy ? m_copy.data() : pData, dwLen};
    return VC_OK;
}

SsErrorCode CSsDataRtp::Handle(CSsHandleMspData* pHandler) const {
    if (!pHandler) return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSignal::Deserialize(). pHandler:" << pHandler);
    pHandler->HandleMspData(m_eType, m_packet.data(), static_cast<std::uint32_t>(m_packet.size()));
    return VC_OK;
}

void CSsDataRtp::Print() const {
    SS_INFO("=== CSsDataRtp::Print, Print Data[DataRtp]:");
    SS_INFO("    Type:        " << m_eType);
    SS_INFO("    CopyData:    " << !m_copy.empty());
    SS_INFO("    Lenght:      " << m_packet.size());
    SS_INFO("    pData:       " << m_packet.data());
}
