#include "roles/key_frame_limit.h"

#include "platform/win32/clock.h"
#include "util/log.h"

void CSsKeyFrameLimit::SetKeyFrameReq(std::uint32_t dwDelayMs) {
    const std::lock_guard lock(m_keyFrameMutex);
    const std::uint32_t dwNow = timeGetTime();
    SS_INFO("=== CSsKeyFrameLimit::SetKeyFrameReq  [Share]. Delay:"
            << dwDelayMs << ", Time:" << dwNow << ", LastKeyFrame:" << LastKeyFrame
            << ", NextKeyFrame:" << NextKeyFrame << ", ForceKeyFrame:" << ForceKeyFrame);
    if (dwDelayMs == kForce) ForceKeyFrame = true;
    if (ForceKeyFrame) return;

    const std::uint32_t dwLimit = LastKeyFrame + dwDelayMs;
    NextKeyFrame = dwNow > LastKeyFrame && dwNow < dwLimit ? dwLimit : dwNow;
}

SsFrameType CSsKeyFrameLimit::GetNextFrameType() {
    const std::lock_guard lock(m_keyFrameMutex);
    const std::uint32_t dwNow = timeGetTime();
    if (!ForceKeyFrame && (NextKeyFrame == 0 || dwNow < NextKeyFrame)) return SS_FRAME_TYPE_NORMAL;

    const SsFrameType eType = ForceKeyFrame ? SS_FRAME_TYPE_FORCED_KEY : SS_FRAME_TYPE_SCHEDULED_KEY;
    LastKeyFrame = dwNow;
    NextKeyFrame = 0;
    ForceKeyFrame = false;
    SS_INFO("=== CSsKeyFrameLimit::GetNextFrameType  [Share]. Get Key Frame! "
            << (eType == SS_FRAME_TYPE_FORCED_KEY ? " Time:" : "Time:") << dwNow
            << ", LastKeyFrame:" << LastKeyFrame << ", NextKeyFrame:" << NextKeyFrame
            << ", ForceKeyFrame:" << ForceKeyFrame << ", FrameType:" << eType);
    return eType;
}
