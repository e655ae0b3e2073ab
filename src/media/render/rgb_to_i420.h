#pragma once

#include <cstddef>
#include <cstdint>

// From pixels of the bytes blue, green, red and one unused to I420, by BT.601 with limited range.
// A picture of odd size is converted whole: its chroma planes have half its sides, rounded up.

struct SsPlane {
    std::uint8_t* pData = nullptr;
    std::size_t stride = 0;
};

struct SsI420Planes {
    SsPlane y;
    SsPlane u;
    SsPlane v;
};

std::size_t I420Size(std::uint32_t dwWidth, std::uint32_t dwHeight);

// The packed planes of a buffer of I420Size bytes.
SsI420Planes I420Planes(std::uint8_t* pBuffer, std::uint32_t dwWidth, std::uint32_t dwHeight);

// Converts packed rows into such a buffer, by the fastest path that the processor has.
void ConvertRgb32ToI420(const std::uint8_t* pSource, std::uint8_t* pDestination, std::uint32_t dwWidth,
                        std::uint32_t dwHeight);

// The portable path takes the chroma of a 2 x 2 block from its top left pixel.
void ArgbToI420C(const std::uint8_t* pSource, std::size_t sourceStride, const SsI420Planes& planes,
                 std::uint32_t dwWidth, std::uint32_t dwHeight);

// The vector path averages the block, and has coarser luma weights. False, with nothing written, for a null
// pointer, a picture without area and a processor without SSSE3.
bool ArgbToI420Simd(const std::uint8_t* pSource, std::size_t sourceStride, const SsI420Planes& planes,
                    std::uint32_t dwWidth, std::uint32_t dwHeight);
