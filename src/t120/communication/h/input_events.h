#pragma once

#include <cstddef>
#include <cstdint>

// The entries of the remote-control messages. Their wire forms are in input_pdus.h.

// The most entries in one message: the newest event and those repeated with it.
inline constexpr std::size_t SS_MAX_INPUT_EVENTS = 6;

// Bit 0: an extended key. Bit 1: released.
enum SsKeyAction : std::uint32_t {
    SS_KEY_DOWN = 0,
    SS_KEY_EXTENDED_DOWN = 1,
    SS_KEY_UP = 2,
    SS_KEY_EXTENDED_UP = 3,
};

// What somebody typed: the key code never goes into the trace.
struct SsKeyEvent {
    std::uint8_t ucVirtualKey = 0;
    std::uint32_t dwAction = SS_KEY_DOWN;
    std::uint8_t ucSequence = 0;

    bool operator==(const SsKeyEvent&) const = default;
};

enum SsMouseFlag : std::uint32_t {
    SS_MOUSE_MOVE = 0x1,
    SS_MOUSE_LEFT_DOWN = 0x2,
    SS_MOUSE_LEFT_UP = 0x4,
    SS_MOUSE_RIGHT_DOWN = 0x8,
    SS_MOUSE_RIGHT_UP = 0x10,
    SS_MOUSE_MIDDLE_DOWN = 0x20,
    SS_MOUSE_MIDDLE_UP = 0x40,
    SS_MOUSE_WHEEL = 0x800,
    SS_MOUSE_LEFT_DOUBLE_CLICK = 0x10000,
    SS_MOUSE_RIGHT_DOUBLE_CLICK = 0x20000,
};

struct SsMouseEvent {
    std::uint32_t dwFlags = 0;  // SsMouseFlag
    std::uint16_t wX = 0;       // in the sharer's picture
    std::uint16_t wY = 0;
    std::uint32_t dwData = 0;  // the window message's wParam; the wheel's delta is its high half
    std::uint8_t ucSequence = 0;

    bool operator==(const SsMouseEvent&) const = default;
};
