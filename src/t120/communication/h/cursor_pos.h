#pragma once

#include <cstddef>
#include <cstdint>

enum SsCursorType : std::uint8_t {
    SS_CURSOR_ARROW = 0,
    SS_CURSOR_HIDDEN = 1,
    SS_CURSOR_IBEAM = 2,
    SS_CURSOR_CROSS = 3,
    SS_CURSOR_WAIT = 4,
    SS_CURSOR_SIZE_ALL = 5,
    SS_CURSOR_HAND = 6,
    SS_CURSOR_APP_STARTING = 7,
    SS_CURSOR_SIZE_NWSE = 8,
    SS_CURSOR_SIZE_NESW = 9,
    SS_CURSOR_SIZE_WE = 10,
    SS_CURSOR_SIZE_NS = 11,
    SS_CURSOR_HELP = 12,
    SS_CURSOR_NO = 13,
    SS_CURSOR_UP_ARROW = 14,
    SS_CURSOR_CUSTOM = 255,  // the bitmap that was sent last
};

// The most positions in one message: the newest and two repeated with it.
inline constexpr std::size_t SS_MAX_CURSOR_POSITIONS = 3;

struct SsCursorPos {
    std::uint16_t wX = 0;  // in the sharer's picture
    std::uint16_t wY = 0;
    std::uint8_t ucType = SS_CURSOR_ARROW;  // an SsCursorType, or whatever a peer sent
    std::uint8_t ucSequence = 0;
    std::uint16_t wTime = 0;  // the low 16 bits of the sender's millisecond clock

    bool operator==(const SsCursorPos&) const = default;
};
static_assert(sizeof(SsCursorPos) == 8);
