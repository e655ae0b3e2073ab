#include "platform/video/source/capture.h"

namespace video {

QOR_V_Result Capture::SetParams(const QOR_V_CaptureParams& params) {
    constexpr std::uint32_t kMaxFrameRate = 120;
    if (!IsValidSize(params.width, params.height) || params.frame_rate == 0 ||
        params.frame_rate > kMaxFrameRate) {
        return QOR_V_ERR_PARAM;
    }
    {
        const std::lock_guard lock(mutex_);
        params_ = params;
    }
    Retime();
    return QOR_V_OK;
}

void Capture::Connect(const std::shared_ptr<PictureSink>& sink) {
    const std::lock_guard lock(mutex_);
    Forget(*sink);
    sinks_.push_back(sink);
}

void Capture::Disconnect(const PictureSink& sink) {
    const std::lock_guard lock(mutex_);
    Forget(sink);
}

void Capture::Forget(const PictureSink& sink) {
    std::erase_if(sinks_,
                  [&sink](const auto& known) { return known.expired() || known.lock().get() == &sink; });
}

QOR_V_Result Capture::Input(const QOR_V_Image& image) {
    if (!IsValid(image)) return QOR_V_ERR_PARAM;
    const std::lock_guard lock(mutex_);
    return running_ ? Distribute(image) : QOR_V_ERR_STATE;
}

QOR_V_Result Capture::Begin() {
    if (!address_) return QOR_V_OK;
    camera_ = Camera::Open(*address_, params_);
    return camera_ ? QOR_V_OK : QOR_V_ERR_DEVICE;
}

void Capture::Tick(Time) {
    if (const auto image = camera_->Read()) Distribute(*image);
}

std::optional<Milliseconds> Capture::tick_interval() const {
    if (!camera_) return std::nullopt;
    return Milliseconds(1s) / params_.frame_rate;
}

// A sink that is stopped is no failure of the capture.
QOR_V_Result Capture::Distribute(const QOR_V_Image& image) {
    QOR_V_Result failure = QOR_V_OK;
    for (const auto& known : sinks_) {
        const auto sink = known.lock();
        const QOR_V_Result result = sink ? sink->Consume(image) : QOR_V_OK;
        if (result != QOR_V_OK && result != QOR_V_ERR_STATE) failure = result;
    }
    return failure;
}

}  // namespace video
