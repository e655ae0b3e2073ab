/*
 * Answers each notification with 0 and does nothing else, so that a derived host writes only the
 * handlers it needs and ListSources can open a component without listening to it.
 */
#pragma once

#include "screenshare/sink.h"

namespace host {

// Ignores every notification; a host overrides those that it wants.
class IgnoringSink : public IComponentASSink {
public:
    using u32 = std::uint32_t;

    virtual ~IgnoringSink() = default;

    // With `override`, a signature that changes in IComponentASSink stops the build here.
    u32 OnShareNotify(u32, u32, u32, const void*, u32, u32) override { return 0; }
    u32 OnShareEvent(u32, u32, u32, const void*, u32) override { return 0; }
    u32 OnAnnoFrameUpdate() override { return 0; }
    u32 OnUserDefineData(u32, u32, u32, const void*, u32) override { return 0; }
    u32 OnShareAdjust(u32, u32, u32, const void*, u32) override { return 0; }
    u32 OnEventTrack(u32, const char*, u32) override { return 0; }
    u32 OnDisplayChange(u32, u32, u32) override { return 0; }
    u32 OnAudioShareSwitch(u32) override { return 0; }
    u32 OnAudioShareStatus(u32, u32) override { return 0; }
};

}  // namespace host
