#pragma once

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/picture.h"

namespace test {

// The picture in a PNG, JPEG or BMP file, as ffmpeg reads it; empty when it cannot.
inline Picture ReadImageFile(const std::string& path) {
    ChildProcess reader({"ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "bgr0", "-"});
    ChildProcess prober({"ffprobe", "-v", "error", "-show_entries", "stream=width", "-of", "csv=p=0", path});
    if (reader.Wait() != 0 || prober.Wait() != 0) return {};
    const std::string pixels = reader.Output();
    const int width = std::stoi(prober.Output());
    return Picture::FromBgrx(pixels.data(), width, static_cast<int>(pixels.size() / sizeof(Colour)) / width);
}

}  // namespace test
