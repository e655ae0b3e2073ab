// The screen codec on a 1080p page of 14-pixel text, captured 30 times a second. An iteration is one
// picture; Mbit/s is the rate that such pictures make.

#include "platform/screencodec/screen_codec.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStride = kWidth * 4;
constexpr int kPageHeight = 4 * kHeight;
constexpr int kPicturesPerSecond = 30;

// Random words, which compress worse than prose does.
std::vector<std::uint8_t> DrawPage() {
    std::vector<std::uint8_t> page(kStride * kPageHeight, 0xFF);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(page.data(), CAIRO_FORMAT_RGB24, kWidth, kPageHeight, kStride);
    cairo_t* cairo = cairo_create(surface);
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, 14);
    std::mt19937 random;
    for (int y = 14; y < kPageHeight; y += 17) {
        std::string line(280, ' ');
        for (char& letter : line) {
            if (random() % 6) letter = static_cast<char>('a' + random() % 26);
        }
        cairo_move_to(cairo, 4, y);
        cairo_show_text(cairo, line.c_str());
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return page;
}

void EncodeAndDecode(benchmark::State& state, int rows_per_picture, bool key_frames) {
    static std::vector<std::uint8_t> page = DrawPage();
    const std::unique_ptr<IAsEncoder, AsCodecDeleter> encoder(CreateAsEncoder(AS_CODEC_VERSION));
    const std::unique_ptr<IAsDecoder, AsCodecDeleter> decoder(CreateAsDecoder(AS_CODEC_VERSION));
    encoder->Init(kWidth, kHeight, 32);
    decoder->Init(kWidth, kHeight, kWidth, kHeight, 32);
    std::vector<std::uint8_t> frame(kStride * kHeight);
    std::vector<std::uint8_t> decoded(kStride * kHeight);
    const AsPicture output{decoded.data(), kStride, kWidth, kHeight, 32};

    int top = 0;
    double bits = 0;
    std::chrono::duration<double, std::milli> encoding{};
    const auto send_picture = [&] {
        const AsPicture input{&page[top * kStride], kStride, kWidth, kHeight, 32};
        auto length = static_cast<std::uint32_t>(frame.size());
        const Clock::time_point start = Clock::now();
        encoder->Encode(&input, key_frames, frame.data(), &length, nullptr, nullptr, 0);
        encoding += Clock::now() - start;
        if (decoder->Decode(frame.data(), length, &output) != AS_OK) state.SkipWithError("not decoded");
        bits += 8.0 * length;
        top = (top + rows_per_picture) % (kPageHeight - kHeight);
    };

    send_picture();
    bits = 0;
    encoding = {};
    for (auto _ : state) {
        send_picture();
    }
    state.counters["Mbit/s"] = {bits * kPicturesPerSecond / 1e6, benchmark::Counter::kAvgIterations};
    state.counters["encode_ms"] = {encoding.count(), benchmark::Counter::kAvgIterations};
}

BENCHMARK_CAPTURE(EncodeAndDecode, still, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeAndDecode, scrolling, 8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeAndDecode, new_pages, kHeight, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeAndDecode, key_frames, 0, true)->Unit(benchmark::kMillisecond);

}  // namespace
