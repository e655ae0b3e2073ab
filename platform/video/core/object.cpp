/*
 * Starts and stops an object and runs its Tick from a timer. control_mutex_ puts Start, Stop,
 * Close and Retime in sequence, while mutex_ guards the state that Begin, End and Tick work on. A
 * tick takes only mutex_, so it never waits for a control call that is busy with the timer.
 */
#include "platform/video/core/object.h"

#include <exception>

#include "platform/video/core/log.h"

namespace video {

class Object::Ticker : public MC_Timer {
public:
    explicit Ticker(Object& owner) : owner_(owner) {}

private:
    void on_timer() override {
        try {
            const std::lock_guard lock(owner_.mutex_);
            owner_.Tick(video::Clock::now());
        } catch (const std::exception& error) {
            VIDEO_ERROR("a timer's work failed: " << error.what());
        }
    }

    Object& owner_;
};

QOR_V_Result Object::Start() {
    const std::lock_guard control(control_mutex_);
    if (closed_) return QOR_V_ERR_HANDLE;
    {
        const std::lock_guard lock(mutex_);
        if (running_) return QOR_V_OK;
        // A Begin that fails leaves running_ false, so a later Stop does not call End for it.
        if (const QOR_V_Result result = Begin(); result != QOR_V_OK) return result;
        running_ = true;
    }
    RetimeHoldingControl();
    return QOR_V_OK;
}

void Object::Stop() {
    const std::lock_guard control(control_mutex_);
    StopHoldingControl();
}

void Object::Close() {
    const std::lock_guard control(control_mutex_);
    closed_ = true;
    StopHoldingControl();
}

void Object::Retime() {
    const std::lock_guard control(control_mutex_);
    RetimeHoldingControl();
}

void Object::StopHoldingControl() {
    // Let go before mutex_ is taken, because a tick in progress needs that mutex to finish.
    ticker_ = {};
    const std::lock_guard lock(mutex_);
    if (running_) End();
    running_ = false;
}

void Object::RetimeHoldingControl() {
    std::unique_lock lock(mutex_);
    const auto interval = running_ ? tick_interval() : std::nullopt;
    lock.unlock();
    if (!interval) return;
    if (!ticker_) ticker_.reset(std::make_unique<Ticker>(*this).release());
    ticker_->set_timer(static_cast<std::uint32_t>(interval->count()));
}

}  // namespace video
