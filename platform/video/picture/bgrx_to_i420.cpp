#include "platform/video/picture/bgrx_to_i420.h"

#include <cstddef>
#include <cstdint>

namespace video {
namespace {

// The BT.709 matrix for limited range, in steps of 1/2^16; each row of chroma sums to 0.
constexpr int kShift = 16;
constexpr int kYr = 11966, kYg = 40254, kYb = 4064;
constexpr int kUr = -6596, kUg = -22188, kUb = 28784;
constexpr int kVr = 28784, kVg = -26145, kVb = -2639;
constexpr int kLumaFloor = 16;
constexpr int kChromaMiddle = 128;

// Byte offsets within a BGRX pixel.
constexpr int kBlue = 0, kGreen = 1, kRed = 2;

// Chroma comes from the sums of four pixels, hence two more bits to shift away.
constexpr int kChromaShift = kShift + 2;
constexpr int kLumaOffset = (kLumaFloor << kShift) + (1 << (kShift - 1));
constexpr int kChromaOffset = (kChromaMiddle << kChromaShift) + (1 << (kChromaShift - 1));

void ConvertLuma(const std::uint8_t* from, std::uint8_t* to, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* pixel = from + std::ptrdiff_t{x} * kBytesPerPixel;
        to[x] = static_cast<std::uint8_t>(
            (kYr * pixel[kRed] + kYg * pixel[kGreen] + kYb * pixel[kBlue] + kLumaOffset) >> kShift);
    }
}

void ConvertChroma(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* u, std::uint8_t* v,
                   int chroma_width) {
    for (int x = 0; x < chroma_width; ++x) {
        const std::uint8_t* a = top + std::ptrdiff_t{2} * x * kBytesPerPixel;
        const std::uint8_t* b = bottom + std::ptrdiff_t{2} * x * kBytesPerPixel;
        const auto sum = [&](int channel) {
            return a[channel] + a[kBytesPerPixel + channel] + b[channel] + b[kBytesPerPixel + channel];
        };
        const int red = sum(kRed), green = sum(kGreen), blue = sum(kBlue);
        u[x] =
            static_cast<std::uint8_t>((kUr * red + kUg * green + kUb * blue + kChromaOffset) >> kChromaShift);
        v[x] =
            static_cast<std::uint8_t>((kVr * red + kVg * green + kVb * blue + kChromaOffset) >> kChromaShift);
    }
}

std::uint8_t* ChromaRow(const AVFrame& frame, int plane, int y) {
    return frame.data[plane] + static_cast<std::ptrdiff_t>(y / 2) * frame.linesize[plane];
}

}  // namespace

void ConvertBgrxToI420(const AVFrame& from, AVFrame& to, Rows rows) {
    for (int y = rows.first; y < rows.end; y += 2) {
        ConvertLuma(RowOf(from, y), RowOf(to, y), from.width);
        ConvertLuma(RowOf(from, y + 1), RowOf(to, y + 1), from.width);
        ConvertChroma(RowOf(from, y), RowOf(from, y + 1), ChromaRow(to, 1, y), ChromaRow(to, 2, y),
                      from.width / 2);
    }
}

}  // namespace video
