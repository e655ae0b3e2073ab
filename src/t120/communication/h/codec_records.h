#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screenshare/records.h"
#include "t120/communication/h/notify.h"

// What one codec can take, or what a share uses.
struct SsCodecInfo {
    static constexpr std::uint16_t kSize = 24;

    std::uint16_t wSize = 0;
    SsCodecType eType = SS_CODEC_TCP_1_0;
    std::uint32_t dwMFS = 0;    // largest picture: macroblocks for the H.264 types, otherwise pixels
    std::uint32_t dwMMBPS = 0;  // the most of those units a second
    std::uint8_t ucPT = 0;      // RTP payload type
    std::uint8_t ucSecVersion = 0;
    std::uint8_t ucNetworkFlag = 0;
    std::uint8_t ucSVCLevel = 0;
    std::uint8_t ucHaqHeadID = 0;

    bool operator==(const SsCodecInfo&) const = default;
};
static_assert(sizeof(SsCodecInfo) == SsCodecInfo::kSize);

// The codecs that one node, or every node, can decode.
struct SsDecodersInfo {
    static constexpr std::uint16_t kSize = 12;

    std::uint16_t wSize = kSize;
    std::uint8_t ucKeyReq = 0;
    std::vector<SsCodecInfo> aCodecInfo;
    std::uint16_t wMaxBitRate = 0;  // kbit/s
    std::uint8_t ucEncrypt = 0;

    std::uint8_t ucInfoCount() const { return static_cast<std::uint8_t>(aCodecInfo.size()); }
    bool operator==(const SsDecodersInfo&) const = default;
};

// Rates, in kbit/s, and the size of the picture that they apply to.
struct SsArsInfo {
    std::uint32_t dwBitRate = 0;
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwMaxBitRate = 0;
    std::uint32_t dwMinBitRate = 0;
};

inline constexpr std::uint32_t SS_MIN_BIT_RATE = 64;

// The records below hold copies: a later consultation answer replaces the lists that they came from.

struct SsEncodeParams {
    std::optional<SsCodecInfo> stCodecInfo;  // empty when the peers do not offer the chosen codec
    SsArsInfo stArsInfo;
    std::uint32_t dwBitRate = 0;  // kbit/s
    std::uint32_t dwDctSkip = 0;
    std::uint32_t dwShareStrategy = 0;
    SsNotifyCallback pfnAppCallback = nullptr;
};

struct SsDecodeParams {
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwBitCount = 0;
    std::vector<SsCodecInfo> aCodecInfo;  // what this node can decode
    SsArsInfo stArsInfo;
    std::uint32_t bDering = 0;
};
