#include "platform/win32/gdi_image.h"

#include <stb_image_write.h>
#include <strings.h>

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/win32/gdi_objects.h"

namespace win32 {
namespace {

constexpr int kChannels = 3;
constexpr int kJpegQuality = 92;  // above 90 the colour is kept at full resolution, which text needs

using Rgb = std::array<BYTE, kChannels>;

void Append(void* file, void* data, int size) {
    static_cast<std::ofstream*>(file)->write(static_cast<const char*>(data), size);
}

int EncodePng(std::ofstream* file, int width, int height, const Rgb* rgb) {
    return stbi_write_png_to_func(Append, file, width, height, kChannels, rgb, width * kChannels);
}

int EncodeJpeg(std::ofstream* file, int width, int height, const Rgb* rgb) {
    return stbi_write_jpg_to_func(Append, file, width, height, kChannels, rgb, kJpegQuality);
}

int EncodeBmp(std::ofstream* file, int width, int height, const Rgb* rgb) {
    return stbi_write_bmp_to_func(Append, file, width, height, kChannels, rgb);
}

using Encoder = decltype(&EncodePng);

Encoder EncoderFor(const char* path) {
    constexpr std::pair<const char*, Encoder> kEncoders[] = {
        {".png", EncodePng}, {".jpg", EncodeJpeg}, {".jpeg", EncodeJpeg}, {".bmp", EncodeBmp}};
    const char* const extension = std::strrchr(path, '.');
    for (const auto& [name, encoder] : kEncoders) {
        if (extension && strcasecmp(extension, name) == 0) return encoder;
    }
    return nullptr;
}

std::vector<Rgb> ToRgb(const Pixels& pixels) {
    std::vector<Rgb> rgb;
    rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t pixel = pixels.Row(y)[x];
            rgb.push_back(
                {static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel)});
        }
    }
    return rgb;
}

}  // namespace

bool SaveImage(HBITMAP bitmap, const char* path) {
    const auto found = gdi::Find<gdi::Bitmap>(bitmap);
    const Pixels pixels = found ? found->pixels() : Pixels{};
    const Encoder encode = path ? EncoderFor(path) : nullptr;
    if (!pixels.top_row || !encode) return Fail(ERROR_INVALID_PARAMETER, false);

    std::ofstream file(path, std::ios::binary);
    const bool encoded = file && encode(&file, pixels.width, pixels.height, ToRgb(pixels).data()) != 0;
    file.close();
    return encoded && file;
}

}  // namespace win32
