// The media engine on a 1080p page of 14-pixel text that scrolls for ten seconds at 30 pictures a second and
// then comes to rest, sent at 1920 kbit/s from a sender to a receiver on the same thread. One iteration is
// the whole run, in real time, since the engine paces itself by the clock.
//
//   latency_ms, _p99_ms, _max_ms   from a picture put into the capture to the receiver's decoded picture:
//                                  the mean, the 99th percentile and the worst, which is the first key frame
//   kbit/s, of_limit               the RTP sent while scrolling, and its share of the limit
//   rest_psnr_dB                   luma of the receiver's picture one second after the last change

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/text_page.h"
#include "platform/video/capture.h"
#include "platform/video/decoder.h"
#include "platform/video/encoder.h"
#include "platform/video/engine.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStride = kWidth * 4;
// Leaves 3240 rows to scroll through. The last of the 300 pictures starts at row 299 * 8 = 2392,
// so the scrolling does not wrap round to the top of the page.
constexpr int kPageHeight = 4 * kHeight;
constexpr int kPicturesPerSecond = 30;
constexpr int kScrollingPictures = 10 * kPicturesPerSecond;
// Integer division rounds down: with a nanosecond clock this is 33,333,333 ns, which makes 300
// pictures 100 ns short of ten seconds.
constexpr Clock::duration kPictureInterval = Clock::duration(std::chrono::seconds(1)) / kPicturesPerSecond;
constexpr int kRowsPerPicture = 8;
constexpr std::uint32_t kBitRate = 1920;  // kbit/s
constexpr std::uint32_t kPayloadType = 124;
constexpr std::uint32_t kPacketSize = 1200;

using bench::TextPage;

// Reads the bytes as blue, green, red and leaves the fourth alone. The weights add up to 1, so
// white gives 255 and the result has the range of a single channel.
double Luma(const std::uint8_t* bgrx) {
    return 0.0722 * bgrx[0] + 0.7152 * bgrx[1] + 0.2126 * bgrx[2];
}

// Both pictures must be kWidth by kHeight with no padding between rows. A difference of 1 in every
// pixel gives a mean of 1 and about 48.1 dB; equal pictures give infinity instead of a division by
// zero.
double LumaPsnr(const std::uint8_t* a, const std::uint8_t* b) {
    double squares = 0;
    for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
        const double difference = Luma(a + 4 * pixel) - Luma(b + 4 * pixel);
        squares += difference * difference;
    }
    const double mean = squares / (kWidth * kHeight);
    return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

// A sender and a receiver, each with its feedback channel. Packets from any thread wait in a queue until
// the benchmark's thread delivers them, so that decoding happens there.
class Link {
public:
    // Builds a loop of four channels: what sender_ emits goes through the queue to receiver_, and
    // what receiver_feedback_ emits goes through it to sender_feedback_. The two Connect calls
    // between encoders and decoders tie each end's pair together. A refused call does not stop the
    // set-up but is remembered in failed_, which the caller has to look at.
    explicit Link(QOR_V_EncoderCodec codec) {
        const QOR_V_EngineParams engine;
        QOR_V_Engine_Init(&engine);
        Check(QOR_V_Capture_Create(&capture_, nullptr, 0));
        Check(QOR_V_Encoder_Create(&sender_, QOR_V_CHANNEL_NETWORK, QOR_V_CHANNEL_RTP_RTCP));
        Check(QOR_V_Decoder_Create(&sender_feedback_, QOR_V_CHANNEL_NETWORK, QOR_V_CHANNEL_RTCP_ONLY));
        Check(QOR_V_Decoder_Create(&receiver_, QOR_V_CHANNEL_NETWORK, QOR_V_CHANNEL_RTP_RTCP));
        Check(QOR_V_Encoder_Create(&receiver_feedback_, QOR_V_CHANNEL_NETWORK, QOR_V_CHANNEL_RTCP_ONLY));

        const QOR_V_EncoderParams encoding{.codec = codec,
                                           .payload_type = kPayloadType,
                                           .width = kWidth,
                                           .height = kHeight,
                                           .frame_rate = kPicturesPerSecond,
                                           .bit_rate = kBitRate,
                                           .packet_size = kPacketSize};
        Check(QOR_V_Encoder_SetParams(sender_, &encoding));
        // The channels keep this object's address as their user value, so the Link must stay where
        // it is until they are deleted. Its mutex already rules out copying and moving it.
        Check(QOR_V_Encoder_SetPktCallBack(sender_, Self(), &Link::OnSenderPacket));
        Check(QOR_V_Encoder_SetPktCallBack(receiver_feedback_, Self(), &Link::OnFeedbackPacket));
        const QOR_V_DecoderParams decoding{
            .codec = codec == QOR_V_ENCODER_H264 ? QOR_V_DECODER_H264 : QOR_V_DECODER_H265_SCC,
            .payload_type = kPayloadType,
            .max_width = kWidth,
            .max_height = kHeight};
        Check(QOR_V_Decoder_SetParams(receiver_, &decoding));
        Check(QOR_V_Decoder_SetFirParams(receiver_, true));
        Check(QOR_V_Decoder_SetBufPtrCallback(receiver_, Self(), &Link::OnBufferWanted));
        Check(QOR_V_DFX_SetHookCallback(receiver_, Self(), QOR_V_HOOK_DECODED_PICTURE, &Link::OnPicture));

        Check(QOR_V_Capture_Connect(capture_, sender_));
        Check(QOR_V_Encoder_Connect(sender_, sender_feedback_));
        Check(QOR_V_Encoder_Connect(receiver_feedback_, receiver_));
        // The sources start last: first the decoders that take packets in, then the encoders that
        // emit them, and finally the capture that drives the sender.
        for (const QOR_V_Handle decoder : {sender_feedback_, receiver_})
            Check(QOR_V_Decoder_Start(decoder));
        for (const QOR_V_Handle encoder : {sender_, receiver_feedback_})
            Check(QOR_V_Encoder_Start(encoder));
        Check(QOR_V_Capture_Start(capture_));
    }

    // Takes the chain down from its source, the capture before the encoders and the encoders
    // before the decoders. This happens in the destructor's body, while the queue and the mutex
    // that the callbacks use still exist.
    ~Link() {
        QOR_V_Capture_Delete(capture_);
        for (const QOR_V_Handle encoder : {sender_, receiver_feedback_})
            QOR_V_Encoder_Delete(encoder);
        for (const QOR_V_Handle decoder : {sender_feedback_, receiver_})
            QOR_V_Decoder_Delete(decoder);
    }

    bool failed() const { return failed_; }

    // Puts a picture in and delivers what it made. The latency when the receiver got a picture.
    std::optional<Milliseconds> Send(const std::uint8_t* pixels) {
        const QOR_V_Image image{.width = kWidth,
                                .height = kHeight,
                                .pixels = pixels,
                                .size = static_cast<std::uint32_t>(kStride * kHeight)};
        // The clock starts before the picture goes in, so the latency covers the capture, the
        // encoding, the queue and the decoding. Resetting the counter keeps pictures decoded in an
        // earlier call or in Wait from counting as an answer to this one.
        const Clock::time_point start = Clock::now();
        pictures_ = 0;
        Check(QOR_V_Capture_InputData(capture_, &image));
        Deliver();
        if (pictures_ == 0) return std::nullopt;
        // If more than one picture was decoded during the call, this measures up to the last of
        // them.
        return last_picture_at_ - start;
    }

    // Delivers what the channels' own threads send.
    void Wait(Clock::duration time) {
        // Polls every 5 ms, so a packet from another thread can lie in the queue for about that
        // long. The time is checked before each sleep, so the wait may overrun by a step.
        for (const Clock::time_point end = Clock::now() + time; Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Deliver();
        }
    }

    // Reading the total also sets it back to zero, so a second call returns only what was
    // delivered since the first.
    std::size_t TakeRtpBytes() { return std::exchange(rtp_bytes_, 0); }
    const std::vector<std::uint8_t>& picture() const { return picture_; }

private:
    struct Packet {
        QOR_V_Handle to;
        bool is_rtcp;
        std::vector<std::uint8_t> bytes;
    };

    QOR_V_UserId Self() const { return reinterpret_cast<std::uintptr_t>(this); }
    static Link& From(QOR_V_UserId user) {
        return *reinterpret_cast<Link*>(static_cast<std::uintptr_t>(user));
    }

    // Failures add up: once a call has been refused, later successes do not clear the flag.
    void Check(QOR_V_Result result) { failed_ |= result != QOR_V_OK; }

    // Copies the bytes, so that the queued packet does not depend on the engine's buffer after the
    // callback has returned. It may be called from any thread.
    void Queue(QOR_V_Handle to, bool is_rtcp, const std::uint8_t* packet, std::uint32_t length) {
        const std::lock_guard lock(mutex_);
        queue_.push_back({to, is_rtcp, {packet, packet + length}});
    }

    // Runs until the queue is empty, so packets that are queued in answer to a delivered one go
    // out in the same call.
    void Deliver() {
        for (;;) {
            std::unique_lock lock(mutex_);
            if (queue_.empty()) return;
            const Packet packet = std::move(queue_.front());
            queue_.pop_front();
            // The lock must not be held during the call into the decoder: a callback made from
            // there may enter Queue, which takes the same mutex and would deadlock.
            lock.unlock();
            // Counted here and not in Queue, so that only the benchmark's thread touches the
            // total. RTCP is left out, and so are the headers a network would add.
            if (!packet.is_rtcp) rtp_bytes_ += packet.bytes.size();
            QOR_V_Decoder_InputPacket(packet.to, packet.bytes.data(),
                                      static_cast<std::uint32_t>(packet.bytes.size()), packet.is_rtcp);
        }
    }

    static void OnSenderPacket(QOR_V_UserId user, bool is_rtcp, const std::uint8_t* packet,
                               std::uint32_t length, bool) {
        Link& link = From(user);
        link.Queue(link.receiver_, is_rtcp, packet, length);
    }

    static void OnFeedbackPacket(QOR_V_UserId user, bool is_rtcp, const std::uint8_t* packet,
                                 std::uint32_t length, bool) {
        Link& link = From(user);
        link.Queue(link.sender_feedback_, is_rtcp, packet, length);
    }

    // Lends the decoder the same buffer each time, so picture_ holds what was written last. A
    // request for more than its 1920 * 1080 * 4 = 8,294,400 bytes gets null.
    static std::uint8_t* OnBufferWanted(QOR_V_UserId user, std::uint32_t size) {
        Link& link = From(user);
        return size <= link.picture_.size() ? link.picture_.data() : nullptr;
    }

    // Only the time and the number matter here; the pixels are read from the buffer that
    // OnBufferWanted lent.
    static void OnPicture(QOR_V_UserId user, std::uint32_t, const QOR_V_Image*) {
        Link& link = From(user);
        link.last_picture_at_ = Clock::now();
        ++link.pictures_;
    }

    QOR_V_Handle capture_ = nullptr;
    QOR_V_Handle sender_ = nullptr;
    QOR_V_Handle sender_feedback_ = nullptr;
    QOR_V_Handle receiver_ = nullptr;
    QOR_V_Handle receiver_feedback_ = nullptr;
    bool failed_ = false;

    std::mutex mutex_;  // guards the queue
    std::deque<Packet> queue_;

    // The benchmark's thread alone touches these, and the receiver's callbacks, which run on it.
    std::size_t rtp_bytes_ = 0;
    // Keeps its size for the life of the Link, because the decoder is given a pointer into it.
    std::vector<std::uint8_t> picture_ = std::vector<std::uint8_t>(kStride * kHeight);
    Clock::time_point last_picture_at_;
    int pictures_ = 0;
};

// The page is drawn once, outside the timed loop, while each iteration gets a new Link and so
// starts with fresh channels.
void ScrollingText(benchmark::State& state, QOR_V_EncoderCodec codec, TextPage kind) {
    const std::vector<std::uint8_t> page = bench::DrawTextPage(kind, kWidth, kPageHeight);
    for (auto _ : state) {
        Link link(codec);
        std::vector<double> latencies;
        const Clock::time_point begin = Clock::now();
        const std::uint8_t* shown = page.data();
        for (int picture = 0; picture < kScrollingPictures; ++picture) {
            // A picture is a window into the page, not a copy. This works because page and picture
            // have the same width, so their rows are equally long.
            shown = &page[picture * kRowsPerPicture % (kPageHeight - kHeight) * kStride];
            if (const auto latency = link.Send(shown)) latencies.push_back(latency->count());
            // Each deadline is reckoned from the beginning, not from the previous picture, so
            // delays do not add up. After a slow Send the sleep ends at once and the next picture
            // follows directly.
            std::this_thread::sleep_until(begin + (picture + 1) * kPictureInterval);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        // Bytes to kilobits per second: 2,400,000 bytes in 10 seconds give 1920, which makes
        // of_limit 1. The total is taken before the wait below, so traffic at rest does not count.
        const double rate = 8.0 * link.TakeRtpBytes() / 1000 / seconds;

        // The last picture stays on the screen; a capture gives it no more within the second.
        link.Wait(std::chrono::seconds(1));

        if (link.failed() || latencies.empty()) state.SkipWithError("the engine refused a call");
        std::sort(latencies.begin(), latencies.end());
        state.counters["latency_ms"] =
            std::accumulate(latencies.begin(), latencies.end(), 0.0) / latencies.size();
        // The list must be sorted for this and for the maximum. With 300 latencies the index is
        // 297, which leaves two larger values above it; with one latency it is 0.
        state.counters["latency_p99_ms"] = latencies[latencies.size() * 99 / 100];
        state.counters["latency_max_ms"] = latencies.back();
        state.counters["pictures"] = static_cast<double>(latencies.size());
        state.counters["kbit/s"] = rate;
        state.counters["of_limit"] = rate / kBitRate;
        // shown still points at the last picture put in, which is what the receiver should have
        // come to by now.
        state.counters["rest_psnr_dB"] = LumaPsnr(link.picture().data(), shown);
    }
}

// One iteration keeps the library from repeating a run of about eleven seconds. Real time is
// reported because the thread sleeps for much of the run, which CPU time would leave out.
BENCHMARK_CAPTURE(ScrollingText, h265, QOR_V_ENCODER_H265_SCC, TextPage::kDocument)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScrollingText, h264, QOR_V_ENCODER_H264, TextPage::kDocument)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScrollingText, h265_dense, QOR_V_ENCODER_H265_SCC, TextPage::kDense)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScrollingText, h264_dense, QOR_V_ENCODER_H264, TextPage::kDense)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
