#pragma once

#include <vector>

#include "platform/video/core/object.h"
#include "platform/video/picture/picture_sink.h"
#include "platform/video/source/camera.h"

namespace video {

// Hands pictures to its sinks: the caller's, and a camera's when it has one.
class Capture : public Object {
public:
    explicit Capture(std::optional<CameraAddress> address) : address_(std::move(address)) {}

    QOR_V_Result SetParams(const QOR_V_CaptureParams& params);

    // A sink is not kept alive, and gets no picture once Disconnect has returned.
    void Connect(const std::shared_ptr<PictureSink>& sink);
    void Disconnect(const PictureSink& sink);

    QOR_V_Result Input(const QOR_V_Image& image);

private:
    QOR_V_Result Begin() override;
    void End() override { camera_.reset(); }
    void Tick(Time now) override;
    std::optional<Milliseconds> tick_interval() const override;

    void Forget(const PictureSink& sink);
    QOR_V_Result Distribute(const QOR_V_Image& image);

    const std::optional<CameraAddress> address_;

    // All guarded by mutex_.
    QOR_V_CaptureParams params_;
    std::unique_ptr<Camera> camera_;
    std::vector<std::weak_ptr<PictureSink>> sinks_;
};

}  // namespace video
