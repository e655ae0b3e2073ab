#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/video/decoder.h"
#include "platform/video/encoder.h"

namespace test {

// While it lives, it watches calls to the real engine and refuses those it is told to. Calls are named
// without "QOR_V_"; engine_spy.cpp lists the ones that it sees. For tests with one calling thread.
class EngineSpy {
public:
    EngineSpy();
    ~EngineSpy();

    // The calls since it was last asked, but for the setters, with a blank between them.
    std::string TakeCalls() { return std::exchange(calls, {}); }

    std::set<std::string> refused;
    std::string calls;
    std::set<QOR_V_Handle> alive;  // created and not deleted

    QOR_V_EncoderParams encoder;
    QOR_V_ArsParams ars;
    std::vector<QOR_V_H265Params> h265;
    std::vector<QOR_V_DecoderParams> decoders;
    std::uint32_t tmmbr = 0;
    std::vector<std::pair<QOR_V_HookPoint, bool>> hooks;  // accepted, and whether each set a hook
};

}  // namespace test
