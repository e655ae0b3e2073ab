#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "screenshare/error_codes.h"
#include "t120/communication/h/handlers.h"
#include "t120/communication/h/message_types.h"

class CSsDispatcher;

// A packet of the media engine on its way through the library, unchanged, with its data type.
class CSsData {
public:
    CSsData(const CSsData&) = delete;
    CSsData& operator=(const CSsData&) = delete;
    virtual ~CSsData() = default;

    // Without `bCopy` the packet must outlive the object. One of more than 65535 bytes is refused.
    virtual SsErrorCode Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy) = 0;
    SsErrorCode Dispatche(CSsDispatcher* pDispatcher) const;
    virtual SsErrorCode Handle(CSsHandleMspData* pHandler) const = 0;
    virtual void Print() const = 0;

protected:
    explicit CSsData(SsMspDataType eType) : m_eType(eType) {}

    const SsMspDataType m_eType;
    std::vector<std::uint8_t> m_copy;
    std::span<const std::uint8_t> m_packet;  // the caller's bytes, or m_copy
};

class CSsDataRtp : public CSsData {
public:
    CSsDataRtp() : CSsData(SS_MSP_DATA_RTP) {}

    SsErrorCode Create(const std::uint8_t* pData, std::uint32_t dwLen, bool bCopy) override;
    SsErrorCode Handle(CSsHandleMspData* pHandler) const override;
    void Print() const override;

protected:
    using CSsData::CSsData;
};

class CSsDataRtcp final : public CSsDataRtp {
public:
    CSsDataRtcp() : CSsDataRtp(SS_MSP_DATA_RTCP) {}
};
