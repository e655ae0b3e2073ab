#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/util/object.h"
#include "platform/util/timer.h"
#include "platform/video/core/clock.h"
#include "platform/video/types.h"

namespace video {

// What a handle names: something that is started and stopped, and may have a thread while it runs.
// Locks are taken in the order of a picture's road: a capture's, then a channel's or a render's.
class Object {
public:
    virtual ~Object() = default;

    QOR_V_Result Start();
    void Stop();

    // Stops it for good. It comes before destruction, so that no tick meets a half-destroyed object.
    void Close();

protected:
    // The three run with mutex_ held. Tick runs on the object's own thread, between Begin and End.
    virtual QOR_V_Result Begin() { return QOR_V_OK; }
    virtual void End() {}
    virtual void Tick(Time) {}

    // Nothing for an object that needs no thread. Read with mutex_ held, after Begin and by Retime.
    virtual std::optional<Milliseconds> tick_interval() const { return std::nullopt; }
    void Retime();

    // The interval of a channel's timers.
    static constexpr Milliseconds kChannelTick = 20ms;

    // Guards the state of derived classes, and is held across their callbacks.
    mutable std::mutex mutex_;
    bool running_ = false;  // guarded by mutex_

private:
    class Ticker;

    void StopHoldingControl();
    void RetimeHoldingControl();

    std::mutex control_mutex_;  // taken before mutex_, and never by a tick
    MC_Ref<MC_Timer> ticker_;   // guarded by control_mutex_
    bool closed_ = false;       // guarded by control_mutex_
};

}  // namespace video
