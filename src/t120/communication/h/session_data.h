#pragma once

#include <cstdint>

#include "screenshare/error_codes.h"
#include "t120/communication/h/handlers.h"
#include "t120/communication/h/message_types.h"

class CSsDispatcher;
class CSsNetwork;
class CSsStream;

// What one node sends to others: a peer message or a frame of the screen codec. Both carry this header:
//
//     u8 type, u8 flag, size (u8 when the flag has kShortSize, otherwise u32)
class CSsSessionData {
public:
    virtual ~CSsSessionData() = default;

    virtual SsErrorCode Serialize(CSsStream& stream) = 0;
    virtual SsErrorCode Deserialize(CSsStream& stream) = 0;
    SsErrorCode Deserialize(const std::uint8_t* pData, std::uint32_t dwLen);
    virtual SsErrorCode Dispatche(CSsDispatcher* pDispatcher) = 0;
    virtual SsErrorCode Handle(CSsHandleSessionData* pHandler) const;
    virtual void Print() const {}

    std::uint8_t GetType() const { return m_ucDataType; }

protected:
    static constexpr std::uint8_t kShortSize = 0x04;
    enum class SizeField { kOneByte, kFourBytes };

    CSsSessionData(SsSessionDataType eType, SizeField eSizeField);
    CSsSessionData(const CSsSessionData&) = default;
    CSsSessionData& operator=(const CSsSessionData&) = default;

    // Leaves the size open until SerializeSize.
    void WriteHeader(CSsStream& stream);
    void SerializeSize(CSsStream& stream, std::uint32_t dwSize);
    void ReadHeader(CSsStream& stream);

    std::uint8_t m_ucDataType;
    std::uint8_t m_ucFlag = 0;
    std::uint32_t m_dwSize = 0;

private:
    std::uint32_t SizeWidth() const { return m_ucFlag & kShortSize ? 1 : sizeof m_dwSize; }

    SizeField m_eSizeField;  // as this class writes it; a peer may choose either
    std::uint32_t m_dwSizePos = 0;
};

// A peer message:
//
//     u32 OwnerID (0), the header, the body
//
// The size counts from the type to the end. Bytes after the last known field are not read.
class CSsSessionSignal : public CSsSessionData {
public:
    // The SsSessionDataType of a peer message or a frame; SS_PDU_NONE when the data is too short for one.
    static std::uint8_t ReadType(const std::uint8_t* pData, std::uint32_t dwLen);

    // Writes the whole message: Serialize, and then the size.
    SsErrorCode HandleSerialize(CSsStream& stream);

    using CSsSessionData::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) final;
    SsErrorCode Deserialize(CSsStream& stream) final;
    SsErrorCode Dispatche(CSsDispatcher* pDispatcher) final;
    SsErrorCode Dispatche(CSsNetwork* pNetwork);
    SsErrorCode Handle(CSsHandleSessionData* pHandler) const override;

    void SetDestNode(std::uint32_t dwNodeID) { dwDestNodeId = dwNodeID; }

    // How the message is sent. Each class has its defaults, which a sender may change.
    std::uint32_t dwDestNodeId = SS_NODE_NONE;  // every peer
    bool bReliable = true;
    std::uint32_t ePriority = SS_PRIORITY_CONTROL;
    std::uint32_t dwDataID = 0;
    bool bKey = false;

protected:
    using CSsSessionData::CSsSessionData;

    // What the size counts of a header with a four-byte size.
    static constexpr std::uint32_t kLongHeaderSize = 6;

    virtual void WriteBody(CSsStream& stream) const = 0;
    virtual SsErrorCode ReadBody(CSsStream& stream) = 0;
};
