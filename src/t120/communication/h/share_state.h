#pragma once

#include <cstdint>

#include "t120/communication/h/codec_records.h"

enum SsMajorState : std::uint32_t { SS_MAJOR_STATE_NULL = 0, SS_MAJOR_STATE_SHARING = 1 };
enum SsSubState : std::uint32_t { SS_SUB_STATE_NORMAL = 0, SS_SUB_STATE_ANNO = 1 };

// The largest picture that is shared or viewed.
inline constexpr std::uint32_t SS_MAX_PICTURE_WIDTH = 7680;
inline constexpr std::uint32_t SS_MAX_PICTURE_HEIGHT = 4800;

// Who shares what, as the sharer announces it.
struct SsShareState {
    static constexpr std::uint16_t kSize = 60;

    std::uint16_t Size = 0;
    std::uint32_t MajorState = SS_MAJOR_STATE_NULL;
    std::uint32_t SubState = SS_SUB_STATE_NORMAL;
    std::uint32_t ShareType = SS_SHARE_TYPE_DESKTOP;
    SsCodecInfo stEncodeInfo{.eType = SS_CODEC_NONE};
    std::uint16_t wWidth = 0;
    std::uint16_t wHeight = 0;
    std::uint16_t MaxBitRate = 0;  // kbit/s
    std::uint32_t dwPPI = 0;       // horizontal in the low 16 bits, vertical in the high
    std::uint32_t dwUserType = 0;  // of the token holder
    std::uint32_t dwSenderID = 0;  // the token holder

    bool operator==(const SsShareState&) const = default;
};
static_assert(sizeof(SsShareState) == SsShareState::kSize);

// The media server's answer to an announcement.
struct SsShareStateCfm {
    static constexpr std::uint16_t kSize = 16;

    std::uint16_t Size = 0;
    std::uint32_t Result = 0;
    std::uint32_t Sender = 0;
    std::uint32_t UserType = 0;
};
static_assert(sizeof(SsShareStateCfm) == SsShareStateCfm::kSize);
