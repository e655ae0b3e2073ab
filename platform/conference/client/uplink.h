#pragma once

#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/conference/transport/frame.h"

namespace conference {

class IoThread;
class Link;

// A node's connection to the server, and the conference thread that serves it.
class Uplink {
public:
    // Called on the conference thread.
    class Listener {
    public:
        // False for a malformed frame, which ends the connection.
        virtual bool OnFrame(const Frame& frame) = 0;
        virtual void OnClosed() = 0;

    protected:
        ~Listener() = default;
    };

    Uplink();
    ~Uplink();

    // Once only, and before everything below.
    std::error_code Open(const std::string& socket_path, Listener& listener);
    // Writes out what was sent, unless that takes long, and ends the thread. Not on that thread.
    void Close();

    // From any thread.
    MC_Result Send(Packet packet);
    void Post(std::function<void()> task);

    // Pause, inside OnFrame, holds back all later frames until some thread calls Resume.
    void Pause();
    void Resume();

private:
    const std::unique_ptr<IoThread> io_;
    std::shared_ptr<Link> link_;
};

}  // namespace conference
