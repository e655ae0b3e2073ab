// The screen codec on a 1080p page of 14-pixel text, captured 30 times a second. An iteration is one
// picture; Mbit/s is the rate that such pictures make.

#include "platform/screencodec/screen_codec.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/text_page.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStride = kWidth * 4;
constexpr int kPageHeight = 4 * kHeight;
constexpr int kPicturesPerSecond = 30;

void EncodeAndDecode(benchmark::State& state, int rows_per_picture, bool key_frames) {
    // Static, so the page is drawn on the first call only and shared by the later runs.
    static std::vector<std::uint8_t> page = bench::DrawTextPage(bench::TextPage::kDense, kWidth, kPageHeight);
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
        // Scrolling copies nothing: the input is a window into the page, starting at row top.
        const AsPicture input{&page[top * kStride], kStride, kWidth, kHeight, 32};
        // Goes in as the room in frame, 8,294,400 bytes, and comes back as the encoded length that
        // Decode is given.
        auto length = static_cast<std::uint32_t>(frame.size());
        const Clock::time_point start = Clock::now();
        encoder->Encode(&input, key_frames, frame.data(), &length, nullptr, nullptr, 0);
        // Only Encode is summed here, while the benchmark's own time covers decoding too.
        encoding += Clock::now() - start;
        if (decoder->Decode(frame.data(), length, &output) != AS_OK) state.SkipWithError("not decoded");
        bits += 8.0 * length;
        // The wrap at 4320 - 1080 = 3240 keeps the window within the page. Steps of 1080 give tops
        // 0, 1080, 2160 and then 0 again; steps of 8 repeat after 405 pictures.
        top = (top + rows_per_picture) % (kPageHeight - kHeight);
    };

    // The first picture has no earlier one to build on, so it is sent untimed and its figures are
    // cleared.
    send_picture();
    bits = 0;
    encoding = {};
    for (auto _ : state) {
        send_picture();
    }
    // The counter is divided by the iterations: 40,000,000 bits over 100 pictures give 40 * 30 /
    // 100 = 12 Mbit/s.
    state.counters["Mbit/s"] = {bits * kPicturesPerSecond / 1e6, benchmark::Counter::kAvgIterations};
    state.counters["encode_ms"] = {encoding.count(), benchmark::Counter::kAvgIterations};
}

BENCHMARK_CAPTURE(EncodeAndDecode, still, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeAndDecode, scrolling, 8, false)->Unit(benchmark::kMillisecond);
// A step of a full screen height leaves no row shared between one picture and the next.
BENCHMARK_CAPTURE(EncodeAndDecode, new_pages, kHeight, false)->Unit(benchmark::kMillisecond);
// The picture stands still here as well, so the difference from the still run is the cost of
// asking for a key frame each time.
BENCHMARK_CAPTURE(EncodeAndDecode, key_frames, 0, true)->Unit(benchmark::kMillisecond);

}  // namespace
