/*
 * Makes, combines and compares images held as one vector of 0xRRGGBB words, row after row. The
 * other factories start from Solid, which sizes the vector, and then write pixels in place; Crop
 * is a Paste onto a black canvas. Count and Difference share the per-channel test in Near, while
 * Psnr sums squared errors itself. kChannelShifts fixes the order red, green, blue for both
 * comparing and saving.
 */
#include "tests/support/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace test {
namespace {

constexpr int kChannelShifts[] = {16, 8, 0};

int Channel(Colour colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

// The channel test looks at the low 24 bits only. With a tolerance of 2, 0x102030 is near 0x122030
// but not 0x132030, since a single channel that is 3 off is enough to fail.
bool Near(Colour a, Colour b, int tolerance) {
    return a == b || std::all_of(std::begin(kChannelShifts), std::end(kChannelShifts), [&](int shift) {
               return std::abs(Channel(a, shift) - Channel(b, shift)) <= tolerance;
           });
}

}  // namespace

Picture Picture::Solid(int width, int height, Colour colour) {
    return {width, height, std::vector<Colour>(static_cast<std::size_t>(width) * height, colour)};
}

Picture Picture::Pattern(int width, int height, int seed) {
    constexpr int kBlocks = 12;
    Picture picture = Solid(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One block to the right adds 5 and one block down adds 3, modulo 7, so blocks that
            // share an edge differ. In a 120x120 picture with seed 0, pixel (10, 0) has block 5,
            // which gives red 16 + 13 + 50 = 79, green 16 + 0 + 10 = 26 and blue 16 + 160 = 176.
            const int block = (x * kBlocks / width * 5 + y * kBlocks / height * 3 + seed) % 7;
            const int red = 16 + x * 160 / width + block * 10;
            const int green = 16 + y * 160 / height + (6 - block) * 10;
            const int blue = 16 + (block * 32 + seed * 53) % 224;
            picture.at(x, y) = red << 16 | green << 8 | blue;
        }
    }
    return picture;
}

Picture Picture::FromBgrx(const void* rows, int width, int height, int stride) {
    Picture picture = Solid(width, height, 0);
    const std::size_t row_bytes = width * sizeof(Colour);
    const std::size_t step = stride ? stride : row_bytes;
    // An empty row has no pixel whose address at(0, y) could give, hence the test of the width.
    // Only row_bytes are read from each row, so the last one needs no padding behind it.
    for (int y = 0; y < height && width > 0; ++y) {
        std::memcpy(&picture.at(0, y), static_cast<const char*>(rows) + y * step, row_bytes);
    }
    for (Colour& pixel : picture.pixels) {
        // On a little-endian machine the bytes B, G, R, X load as 0xXXRRGGBB; clearing the top
        // byte lets whole words be compared.
        pixel &= 0xFFFFFF;
    }
    return picture;
}

Picture Picture::Crop(const x11::Rect& area) const {
    Picture part = Solid(area.width, area.height, 0);
    // The negative offset maps (0, 0) of the part to (area.x, area.y) here. Whatever part of the
    // area lies outside this picture stays black.
    part.Paste(*this, -area.x, -area.y);
    return part;
}

Picture& Picture::Paste(const Picture& other, int x, int y) {
    const x11::Rect area = x11::Intersect({x, y, other.width, other.height}, {0, 0, width, height});
    for (int row = area.y; row < area.bottom(); ++row) {
        for (int column = area.x; column < area.right(); ++column) {
            at(column, row) = other.at(column - x, row - y);
        }
    }
    return *this;
}

int Picture::Count(Colour colour, int tolerance) const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                          [&](Colour pixel) { return Near(pixel, colour, tolerance); }));
}

void Picture::SavePpm(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    file << "P6 " << width << ' ' << height << " 255\n";
    for (const Colour pixel : pixels) {
        for (const int shift : kChannelShifts) {
            file.put(static_cast<char>(Channel(pixel, shift)));
        }
    }
}

std::string Difference(const Picture& actual, const Picture& expected, int tolerance) {
    std::ostringstream text;
    if (actual.width != expected.width || actual.height != expected.height) {
        text << actual << ", not " << expected;
        return text.str();
    }
    int count = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        // count++ runs only for a pixel that differs: the first sees 0 and is described below,
        // later ones are just counted.
        if (Near(actual.pixels[i], expected.pixels[i], tolerance) || count++ > 0) continue;
        text << "at " << i % actual.width << ',' << i / actual.width << std::hex << " is 0x"
             << actual.pixels[i] << ", not 0x" << expected.pixels[i] << std::dec;
    }
    if (count > 0) text << "; " << count << " pixels differ";
    return text.str();
}

double Psnr(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return 0;
    double squares = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (const int shift : kChannelShifts) {
            const int error = Channel(a.pixels[i], shift) - Channel(b.pixels[i], shift);
            squares += error * error;
        }
    }
    if (squares == 0) return INFINITY;
    // The mean is over three channels per pixel. If each channel is off by 1, the ratio is 255 *
    // 255 = 65025, or about 48.1 dB.
    return 10 * std::log10(255.0 * 255 * 3 * static_cast<double>(a.pixels.size()) / squares);
}

std::ostream& operator<<(std::ostream& stream, const Picture& picture) {
    return stream << "a picture of " << picture.width << 'x' << picture.height;
}

}  // namespace test
