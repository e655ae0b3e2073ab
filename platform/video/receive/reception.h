#pragma once

#include <mutex>
#include <optional>

#include "platform/video/core/throughput.h"
#include "platform/video/decoder.h"
#include "platform/video/rtp/arrival_statistics.h"
#include "platform/video/rtp/timing.h"

namespace video {

// How a stream is arriving. A receiver's decoder channel writes it, and its encoder channel reports it to
// the sender. Thread-safe, and it calls nothing under its lock.
class Reception {
public:
    // What decides which requests are due.
    struct Status {
        std::uint32_t stream = 0;
        bool wants_key_frame = false;
        std::optional<rtcp::RateLimit> limit_in_force;  // as the sender last told
    };

    // The receiver's own.
    std::uint32_t ssrc() const { return ssrc_; }

    // Starts afresh, with no stream when there is no SSRC.
    void SetStream(std::optional<std::uint32_t> ssrc);

    void OnPacket(const RtpHeader& header, std::size_t length, Time now);
    void OnSenderReport(const rtcp::Compound& report, Time now);
    void OnPicture(const QOR_V_Image& picture, QOR_V_StreamType type, Time now);
    void SetWantsKeyFrame(bool wanted);

    // Nothing while there is no stream.
    std::optional<Status> status() const;

    rtcp::Compound NextReport(Time now);
    QOR_V_RecvStatistics Statistics(Time now);

private:
    const std::uint32_t ssrc_ = RandomWord();

    mutable std::mutex mutex_;  // guards everything below
    std::optional<Status> status_;
    ArrivalStatistics arrivals_;
    HeldTime sender_time_;
    QOR_V_RecvStatistics statistics_;
    Throughput pictures_;
    Throughput bytes_;
};

}  // namespace video
