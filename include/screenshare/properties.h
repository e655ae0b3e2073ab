#pragma once

#include <cstdint>

#include "screenshare/records.h"

// The properties of SH_SetProp and SH_GetProp. The length must be exactly that of the value's type, which
// is std::uint32_t unless another is named. They belong to the process, and outlast a component.
enum SsPropId : std::uint32_t {
    SS_PROP_MAX_BIT_RATE = 2,       // kbit/s; 1920 by default
    SS_PROP_VIEW_SIZE = 6,          // SsSize: the view window's size, each side 1 to 7680
    SS_PROP_CAPTURE_TYPE = 9,       // SsCaptureType
    SS_PROP_FIT_FACTOR = 10,        // double, get only: view size over picture size
    SS_PROP_REMOTE_PPI = 19,        // horizontal in the low 16 bits, vertical in the high
    SS_PROP_RENDER_SIZE = 26,       // SsSize; 1280 x 800 by default
    SS_PROP_CUSTOM_VERSION = 31,    // handed to the capture manager
    SS_PROP_CODEC_TYPE = 32,        // get: SsCodecType; set: takes SS_REPORTED_CODEC_SCC only
    SS_PROP_DATA_CAPABILITY = 33,   // SsDataCapInfo
    SS_PROP_PAINT = 34,             // set: SsPaintProp; get: SsPaintInfo
    SS_PROP_CODEC_STATISTICS = 35,  // SsQosCodecInfo; a set is ignored
    SS_PROP_REGION_COLOR = 36,      // SsRegionColor; for a get, fill in dwRgnType first
    SS_PROP_SHARE_STRATEGY = 37,    // SsShareStrategy; a running share restarts
    SS_PROP_ANNO_DYNAMIC_BG = 38,   // 1 annotates over the live screen, 0 over a still picture
    SS_PROP_AUDIO_SHARE_TYPE = 39,  // SsAudioShareType, set only; starts or stops the audio share
};

enum SsShareStrategy : std::uint32_t {
    SS_STRATEGY_CLARITY = 0,
    SS_STRATEGY_SMOOTHNESS = 1,  // pictures of at most 1280 x 720
};

struct SsDataCapInfo {
    std::uint32_t ulDecodeVerType = 0;
    std::uint32_t ulMaxBitRate = 0;  // kbit/s
    std::uint32_t ulMaxDecodeBitRate = 0;
};
static_assert(sizeof(SsDataCapInfo) == 12);

enum SsPaintType : std::uint32_t {
    SS_PAINT_FIT = 0,       // fitted into the window and centred
    SS_PAINT_UNSCALED = 1,  // pixel for pixel, from the corner X, Y
};

struct SsPaintProp {
    std::uint32_t dwType = SS_PAINT_FIT;
    std::int16_t X = 0;
    std::int16_t Y = 0;

    bool operator==(const SsPaintProp&) const = default;
};
static_assert(sizeof(SsPaintProp) == 8);

// Where the picture lies in the view window.
struct SsPaintInfo {
    float fScale = 0;
    std::int16_t sOffsetX = 0;
    std::int16_t sOffsetY = 0;

    bool operator==(const SsPaintInfo&) const = default;
};
static_assert(sizeof(SsPaintInfo) == 8);

enum SsRegionType : std::uint32_t { SS_REGION_SHADOW = 0, SS_REGION_CLIP = 1 };

// What an application share shows where no shared window is.
struct SsRegionColor {
    std::uint32_t dwRgnType = SS_REGION_SHADOW;
    std::uint32_t dwBrushType = 0;
    std::uint32_t dwClrref = 0;  // 0x00BBGGRR
};
static_assert(sizeof(SsRegionColor) == 12);

enum SsReportedCodec : std::uint32_t {
    SS_REPORTED_CODEC_OTHER = 0,
    SS_REPORTED_CODEC_TCP_H265 = 2,
    SS_REPORTED_CODEC_H264 = 3,
    SS_REPORTED_CODEC_H265 = 4,
    SS_REPORTED_CODEC_SCC = 5,
};

struct SsQosCodecInfo {
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwFrameRate = 0;
    std::uint64_t ullCodeRate = 0;
    std::uint32_t dwCodecType = SS_REPORTED_CODEC_OTHER;
    std::uint32_t bIsSender = 0;
    float fLossRate = 0;  // -1 when unknown
    std::uint32_t dwLoopDelay = 0;
    std::uint32_t dwJitter = 0;
};
static_assert(sizeof(SsQosCodecInfo) == 48);
