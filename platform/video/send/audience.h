#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "platform/video/decoder.h"
#include "platform/video/rtp/timing.h"

namespace video {

// What the receivers of a stream have reported and asked for. A sender's decoder channel writes it and its
// encoder channel reads it. Thread-safe, and it calls nothing under its lock.
class Audience {
public:
    // Feedback counts only when it is about this stream. A new one starts with nobody.
    void SetStream(std::uint32_t ssrc);

    // True when it asks for a key frame.
    bool Take(const rtcp::Compound& feedback, Time now);

    // In kbit/s; 0 is none.
    void SetOwnLimit(std::uint32_t bit_rate);

    // The lowest of the own limit and, if they count, the receivers' requests; in kbit/s.
    std::optional<std::uint32_t> RateLimit(bool with_requests) const;

    bool TakeKeyFrameRequest();

    // Whether a bit-rate request has come since the last Answer.
    bool awaits_answer() const;

    // The part of the sender's next report that is addressed to the receivers.
    rtcp::Compound Answer(Time now);

    // A receiver that has fallen silent has left, and its request with it.
    void ForgetSilent(Time now);

    QOR_V_SendStatistics Statistics() const;

private:
    struct Receiver {
        Time last_heard;
        QOR_V_SendStatistics statistics;
        std::optional<rtcp::RateLimit> request;  // under the receiver's own SSRC
        std::optional<HeldTime> unanswered_time;
    };

    void Record(const rtcp::Compound& feedback, Receiver& receiver, Time now);
    std::optional<rtcp::RateLimit> LowestRequest() const;

    mutable std::mutex mutex_;  // guards everything below
    std::uint32_t stream_ = 0;
    std::map<std::uint32_t, Receiver> receivers_;
    std::uint32_t own_limit_ = 0;
    bool key_frame_requested_ = false;
    bool awaits_answer_ = false;
};

}  // namespace video
