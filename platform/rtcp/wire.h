#pragma once

#include <cstdint>

// Every part of a compound packet begins alike (RFC 3550, 6.4; RFC 4585, 6.1):
//
//   |V=2|P|count/format|  packet type  |  32-bit words that follow  |
//   |                     SSRC of the sender                        |
namespace rtcp {

enum PacketType : std::uint8_t {
    kSenderReport = 200,
    kReceiverReport = 201,
    kSourceDescription = 202,
    kTransportFeedback = 205,
    kPayloadFeedback = 206,
    kExtendedReport = 207,
};

inline constexpr std::size_t kWordSize = 4;
inline constexpr std::uint8_t kCountMask = 0x1F;

// Formats of transport feedback, then of payload feedback. After the sender's SSRC comes the stream's.
inline constexpr std::uint8_t kTmmbr = 3;
inline constexpr std::uint8_t kTmmbn = 4;
inline constexpr std::uint8_t kPli = 1;
inline constexpr std::uint8_t kFir = 4;

// An extended report is a row of blocks (RFC 3611, 3):  | block type | reserved | words that follow |
inline constexpr std::uint8_t kReceiverTimeBlock = 4;
inline constexpr std::uint8_t kDlrrBlock = 5;

// A TMMBR or TMMBN entry is an SSRC and this word (RFC 5104, 4.2.1.1):
//   | exponent: 6 | mantissa: 17 | measured overhead: 9 |
inline constexpr int kExponentShift = 26;
inline constexpr int kMantissaShift = 9;
inline constexpr std::uint32_t kMantissaMask = 0x1FFFF;
inline constexpr std::uint32_t kOverheadMask = 0x1FF;

// The second word of a report block:  | fraction lost: 8 | total lost, signed: 24 |
inline constexpr int kFractionShift = 24;
inline constexpr std::int32_t kMaxTotalLost = 0x7FFFFF;
inline constexpr std::uint32_t kTotalLostMask = 0xFFFFFF;

}  // namespace rtcp
