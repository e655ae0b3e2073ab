#pragma once

#include <cstdint>

enum SsFrameState : std::uint32_t {
    SS_FRAME_FREE = 0,
    SS_FRAME_READY = 1,     // complete, and not yet taken
    SS_FRAME_HANDLING = 2,  // the consumer is working on it
    SS_FRAME_HANDLED = 3,   // still valid, and may be shown again
};

enum SsColorFormat : std::uint32_t {
    SS_COLOR_BGRX = 0,  // what capture and decoders produce
    SS_COLOR_XRGB = 1,
    SS_COLOR_I420 = 4,
};

inline constexpr std::uint32_t SS_BIT_COUNT = 32;
inline constexpr std::uint32_t SS_BYTES_PER_PIXEL = SS_BIT_COUNT / 8;

// A picture: rows top-down, pixels as the bytes blue, green, red and one unused. It does not own them.
struct SsBmpData {
    SsFrameState state = SS_FRAME_FREE;  // only inside a frame buffer
    std::uint32_t time = 0;              // timeGetTime when the picture was complete
    std::uint32_t size = 0;              // bytes that pBuffer can hold
    std::uint8_t* pBuffer = nullptr;
    std::int32_t iLineOffset = 0;  // bytes from one row to the next
    std::uint32_t uiBitCount = 0;
    std::uint32_t uiBmpWidth = 0;
    std::uint32_t uiBmpHeight = 0;
    std::uint32_t colorformat = SS_COLOR_BGRX;
};
