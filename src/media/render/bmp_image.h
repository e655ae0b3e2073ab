#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/win32/gdi.h"
#include "screenshare/render_data.h"

using SsBytes = std::unique_ptr<std::uint8_t[]>;

// Null when the memory cannot be had.
SsBytes AllocateFilled(std::size_t size, std::uint8_t ucFill);

// The header of a 32-bit bitmap whose first row is the top row.
BITMAPINFOHEADER TopDownHeader(SsPictureSize stSize);

// A whole top-down, 32-bit BMP file in memory.
class CSsBmpImage {
public:
    // Every byte of the pixels is `ucFill`. None when the memory cannot be had.
    static std::optional<CSsBmpImage> Create(SsPictureSize stSize, std::uint8_t ucFill);

    std::uint8_t* GetFile() const { return m_pMemory.get() + kLead; }
    std::uint8_t* GetPixels() const { return GetFile() + SS_DIB_PIXEL_OFFSET; }

private:
    // Unused bytes before the file, so that its information header and its pixels are aligned.
    static constexpr std::size_t kLead = 2;

    explicit CSsBmpImage(SsBytes pMemory) : m_pMemory(std::move(pMemory)) {}

    SsBytes m_pMemory;
};
