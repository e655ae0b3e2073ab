#pragma once

#include <cstdint>
#include <mutex>

enum SsFrameType : std::uint32_t {
    SS_FRAME_TYPE_NORMAL = 0,
    SS_FRAME_TYPE_FORCED_KEY = 1,
    SS_FRAME_TYPE_SCHEDULED_KEY = 2,
};

// Collects requests for key frames, which are expensive, and spaces them out. Any thread.
class CSsKeyFrameLimit {
public:
    // In place of a delay: on the next pass, whenever the last key frame was.
    static constexpr std::uint32_t kForce = 0xFFFFFFFF;

    virtual ~CSsKeyFrameLimit() = default;

    // Asks for a key frame, no sooner than the delay after the last one.
    void SetKeyFrameReq(std::uint32_t dwDelayMs);
    // What to encode now. It consumes the request that it reports.
    SsFrameType GetNextFrameType();

private:
    std::mutex m_keyFrameMutex;  // guards the three below
    std::uint32_t LastKeyFrame = 0;
    std::uint32_t NextKeyFrame = 0;  // 0: none is scheduled
    bool ForceKeyFrame = false;
};
