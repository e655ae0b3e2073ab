/*
 * The overrides keep no state and leave their arguments unnamed, so a call that ends here has no
 * effect beyond its zero result. The override keyword ties the signatures to the interface: a
 * parameter list changed there stops this header from compiling.
 */
#pragma once

#include "screenshare/sink.h"

namespace test {

// A host's sink that takes every call and answers 0; a test overrides the calls that it listens to.
class QuietSink : public IComponentASSink {
public:
    std::uint32_t OnShareNotify(std::uint32_t, std::uint32_t, std::uint32_t, const void*, std::uint32_t,
                                std::uint32_t) override {
        return 0;
    }
    std::uint32_t OnShareEvent(std::uint32_t, std::uint32_t, std::uint32_t, const void*,
                               std::uint32_t) override {
        return 0;
    }
    std::uint32_t OnAnnoFrameUpdate() override { return 0; }
    std::uint32_t OnUserDefineData(std::uint32_t, std::uint32_t, std::uint32_t, const void*,
                                   std::uint32_t) override {
        return 0;
    }
    std::uint32_t OnShareAdjust(std::uint32_t, std::uint32_t, std::uint32_t, const void*,
                                std::uint32_t) override {
        return 0;
    }
    std::uint32_t OnEventTrack(std::uint32_t, const char*, std::uint32_t) override { return 0; }
    std::uint32_t OnDisplayChange(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    std::uint32_t OnAudioShareSwitch(std::uint32_t) override { return 0; }
    std::uint32_t OnAudioShareStatus(std::uint32_t, std::uint32_t) override { return 0; }

protected:
    // Protected, so a test cannot declare a plain QuietSink variable or delete one through a
    // QuietSink pointer; it derives its own class and destroys that.
    ~QuietSink() = default;
};

}  // namespace test
