#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "screenshare/error_codes.h"
#include "t120/communication/h/handlers.h"
#include "t120/communication/h/message_types.h"

class CSsNetwork;
class CSsStream;

// A message to or from the top media server. It travels as session data of packet type SS_PACKET_TOP_MS.
class CSsMsg2TopMS {
public:
    virtual ~CSsMsg2TopMS() = default;

    // The SsTopMsMsgType of a received message; SS_TOP_MS_NONE without data.
    static std::uint8_t ReadType(const std::uint8_t* pData, std::uint32_t dwLen);

    virtual SsErrorCode Serialize(CSsStream& stream) const = 0;
    virtual SsErrorCode Deserialize(CSsStream& stream) = 0;
    SsErrorCode Deserialize(const std::uint8_t* pData, std::uint32_t dwLen);
    SsErrorCode Dispatche(CSsNetwork* pNetwork) const;

protected:
    explicit CSsMsg2TopMS(SsTopMsMsgType eType) : m_ucMsgType(eType) {}

    std::uint8_t m_ucMsgType;
};

enum SsFutureCapType : std::uint32_t { SS_FUTURE_CAP_DCT_SKIP = 1, SS_FUTURE_CAP_DYNAMIC_BG = 2 };

struct SsFutureCap {
    std::uint32_t FutrueType = 0;
    std::vector<std::uint8_t> Param;

    // The parameter of both known types is one u32.
    static SsFutureCap FromValue(SsFutureCapType eType, std::uint32_t dwValue);
    // Nothing when the parameter has another length.
    std::optional<std::uint32_t> Value() const;
    std::uint32_t ParamLen() const { return static_cast<std::uint32_t>(Param.size()); }

    bool operator==(const SsFutureCap&) const = default;
};

// The optional features that a node supports or, from the server, those that it is to use.
//
//     u8 message type, u32 count, and for each entry: u32 FutrueType, u32 ParamLen, Param
//
// A count or a length beyond the message is refused, and leaves the list empty.
class CSsFutureCapInd final : public CSsMsg2TopMS {
public:
    CSsFutureCapInd() : CSsMsg2TopMS(SS_TOP_MS_FUTURE_CAP) {}

    SsErrorCode Create(std::vector<SsFutureCap> aCaps);
    std::span<const SsFutureCap> GetCaps() const { return m_aCaps; }
    void Clear() { m_aCaps.clear(); }

    using CSsMsg2TopMS::Deserialize;
    SsErrorCode Serialize(CSsStream& stream) const override;
    SsErrorCode Deserialize(CSsStream& stream) override;
    // Returns the result of the last entry that it knew.
    SsErrorCode Handle(CSsHandleMsg2TopMS* pHandler) const;
    void Print() const;

private:
    std::vector<SsFutureCap> m_aCaps;
};
