#pragma once

#include "platform/video/core/channel.h"
#include "platform/video/send/audience.h"

namespace video {

// A sender's RTCP_ONLY decoder channel.
class FeedbackReceiver : public DecoderChannel {
public:
    const std::shared_ptr<Audience>& audience() const { return audience_; }

private:
    QOR_V_Result OnRtp(rtcp::Bytes, Time) override { return QOR_V_ERR_PARAM; }

    void OnRtcp(const rtcp::Compound& compound, Time now) override {
        if (audience_->Take(compound, now)) Notify(QOR_V_MSG_IDR_REQUEST);
    }

    const std::shared_ptr<Audience> audience_ = std::make_shared<Audience>();
};

}  // namespace video
