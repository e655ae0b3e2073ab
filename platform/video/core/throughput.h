/*
 * Keeps a running sum beside a queue of timed samples, so a reading does not add up the whole
 * second again. Samples leave from the front only, so callers must pass times that do not go
 * backwards.
 */
#pragma once

#include <cstdint>
#include <deque>

#include "platform/video/core/clock.h"

namespace video {

// The sum of what was added within the last second.
class Throughput {
public:
    void Add(std::size_t amount, Time now) {
        Forget(now);
        samples_.push_back({now, amount});
        sum_ += amount;
    }

    std::uint32_t PerSecond(Time now) {
        Forget(now);
        return static_cast<std::uint32_t>(sum_);
    }

    // For amounts in bytes.
    std::uint32_t KbitPerSecond(Time now) { return PerSecond(now) / (1000 / 8); }

private:
    struct Sample {
        Time time;
        std::size_t amount;
    };

    void Forget(Time now) {
        // A sample added at 5.0 s still counts at 5.9 s and is gone at 6.0 s.
        for (; !samples_.empty() && now - samples_.front().time >= 1s; samples_.pop_front()) {
            sum_ -= samples_.front().amount;
        }
    }

    std::deque<Sample> samples_;
    std::size_t sum_ = 0;
};

}  // namespace video
