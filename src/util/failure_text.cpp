#include "util/failure_text.h"

#include <mutex>

#include "platform/util/text_stream.h"

namespace {

struct FailureText {
    std::mutex mutex;  // guards the other two
    MC_Text_Stream stream{SS_FAILURE_TEXT_CAPACITY, SS_FAILURE_TEXT_GROWTH};
    bool bHeld = false;
};

// Never destroyed: the library's threads may still record a failure while the process runs its exit
// handlers, as when a host destroys the component from a static's destructor.
FailureText& Instance() {
    static auto* const failure = new FailureText;
    return *failure;
}

}  // namespace

void SsSetFailureText(std::string_view text) {
    FailureText& failure = Instance();
    const std::lock_guard lock(failure.mutex);
    failure.stream.reset(0);
    failure.stream << text;
    failure.bHeld = true;
}

std::optional<std::string> SsTakeFailureText() {
    FailureText& failure = Instance();
    const std::lock_guard lock(failure.mutex);
    if (!failure.bHeld) return std::nullopt;
    failure.bHeld = false;
    return failure.stream.c_str();
}
