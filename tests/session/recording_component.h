/*
 * Turns the calls a session makes on its component into lines of text that a test can compare. The
 * overrides pass their arguments to Note, which builds the line, runs on_call and then stores the
 * line. Calls may come from another thread than the one that reads the lines, so the list is
 * reached under a mutex.
 */
#pragma once

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/conference/registry.h"
#include "tests/session/idle_component.h"

namespace test {

// Notes each call of the session as a line: its name and its arguments.
class RecordingComponent final : public IdleComponent {
public:
    // Runs inside each call. Set it before the session can make one.
    std::function<void(const std::string& line)> on_call;

    std::size_t Count() {
        const std::lock_guard lock(mutex_);
        return lines_.size();
    }
    // Empties the list, so the next Take shows what came after this one.
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

    SsErrorCode OnJoinCfm(std::uint32_t result) override { return Note("joined", result); }
    SsErrorCode OnTerminateInd(std::uint32_t reason) override { return Note("terminated", reason); }
    SsErrorCode OnReceiveMspMsg(std::uint8_t type, const std::uint8_t*, std::uint16_t length) override {
        // The plus turns the byte into an int; a stream would otherwise print it as a character.
        // The signal's content is not noted, just its length.
        return Note("signal", +type, length);
    }
    SsErrorCode OnReceiveMspData(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override {
        return Note("media", +type, std::string(data, data + length));
    }
    SsErrorCode OnReceiveSessionData(std::uint32_t source, const std::uint8_t* data, std::uint32_t length,
                                     std::uint32_t key, std::uint8_t type) override {
        return Note("data", std::string(data, data + length), "from", source, "key", key, "type", +type);
    }
    SsErrorCode HandleAnnoAdd(MC_Reg_Object* object, std::uint32_t id, CMufArchive*,
                              std::uint8_t laser) override {
        return Note("add", object->get_obj_name(), id, +laser);
    }
    SsErrorCode HandleEditUpdate(const char* name, const std::uint8_t* data, std::uint32_t length) override {
        return Note("update", name, std::string(data, data + length));
    }
    SsErrorCode HandleEditDelete(std::uint32_t id, std::uint8_t laser) override {
        return Note("delete", id, +laser);
    }

private:
    // Puts a space before each value, so Note("joined", 0) gives "joined 0".
    template <class... Values>
    SsErrorCode Note(const char* name, const Values&... values) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << values), ...);
        // Runs before the lock is taken, so a test may block in here and still use Count and Take.
        // The line appears in the list after on_call has returned.
        if (on_call) on_call(line.str());
        const std::lock_guard lock(mutex_);
        lines_.push_back(line.str());
        return VC_OK;
    }

    std::mutex mutex_;
    std::vector<std::string> lines_;  // guarded by mutex_
};

}  // namespace test
