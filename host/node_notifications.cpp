#include <cstring>
#include <utility>

#include "host/console.h"
#include "host/node.h"
#include "host/sources.h"
#include "platform/win32/metrics.h"

namespace host {
namespace {

constexpr SsSize kPreviewSize{640, 360};

// Whether it is the event-track record of that milestone, with a result other than 0.
bool IsFailure(std::string_view record, const std::string& milestone) {
    const std::string start = R"(["-",")" + milestone + R"(",)";
    return record.starts_with(start) && !record.starts_with(start + R"("0")");
}

// The data is valid during the notification only.
template <class Record>
Record Copy(const void* data, std::uint32_t length) {
    Record record{};
    if (length == sizeof record) std::memcpy(&record, data, length);
    return record;
}

void PrintControl(std::uint32_t action, std::uint32_t node) {
    if (action == SS_CONTROL_REQUEST) Print("control requested ", node);
    if (action == SS_CONTROL_GRANT) Print("control granted ", node);
    if (action == SS_CONTROL_RELEASE) Print("control released ", node);
}

}  // namespace

// ---- On the library's threads

Node::u32 Node::Later(std::function<void()> task) {
    loop_.Post(std::move(task));
    return VC_OK;
}

Node::u32 Node::OnShareNotify(u32 type, u32 /*param1*/, u32 param2, const void* data, u32 length, u32) {
    switch (type) {
        case SS_NOTIFY_CONSULTED:
            return Later([this] { OnJoined(); });
        case COMPT_MSG_AS_ON_SHARING_CAPBILITY: {
            const bool annotating = Copy<stAsCap>(data, length).dwState == SS_CAP_STATE_ANNOTATING;
            return Later([=, this] { OnState(Activity{param2}, annotating); });
        }
        case SS_NOTIFY_PRIVILEGE:
            return Later([param2, node = Copy<u32>(data, length)] { PrintControl(param2, node); });
        default:
            return VC_OK;
    }
}

Node::u32 Node::OnShareEvent(u32 type, u32 /*param1*/, u32 /*param2*/, const void* data, u32 length) {
    if (type != SS_EVENT_PICTURE_SIZE) return VC_OK;
    return Later([this, size = Copy<SsSize>(data, length)] { OnPictureSize(size); });
}

Node::u32 Node::OnAnnoFrameUpdate() {
    if (background_due_.exchange(true)) return VC_OK;
    return Later([this] {
        background_due_ = false;
        if (annotator_) {
            component_->SH_UpdateAnnotBG();
        } else {
            background_missed_ = true;
        }
    });
}

// A share or a view that could not be set up is reported only here.
Node::u32 Node::OnEventTrack(u32 /*id*/, const char* text, u32 length) {
    const std::string_view record(text, length);
    const bool share_failed = IsFailure(record, "Start Share");
    if (!share_failed && !IsFailure(record, "View Start")) return VC_OK;
    return Later([this, share_failed] {
        Print("error: the ", share_failed ? "share" : "view", " could not be started");
        Stop();
        SetActivity(Activity::kIdle);
    });
}

Node::u32 Node::OnDisplayChange(u32 event, u32 param1, u32 param2) {
    return Later([=, this] { component_->SH_UpdateScreenSize(event, param1, param2); });
}

// ---- On the main loop

void Node::OnState(Activity activity, bool annotating) {
    // A viewer that gets the token still says "viewing" when it reports the end of its view.
    if (activity == Activity::kViewing && holds_token_) activity = Activity::kIdle;

    if (!annotating || activity != activity_) SetAnnotating(false);
    SetActivity(activity);
    if (annotating && activity != Activity::kIdle) SetAnnotating(true);

    // Each time, since a share that restarts forgets its preview.
    if (activity == Activity::kSharing && wants_to_share_ && !options_.source.camera.empty()) {
        Check(component_->SH_Attach(SS_ATTACH_CAMERA_PREVIEW, preview_.Show(kPreviewSize)),
              "show the camera");
    }
}

void Node::SetActivity(Activity activity) {
    if (activity == activity_) return;
    if (std::exchange(activity_, activity) != Activity::kIdle) {
        viewed_size_ = {};
        view_.Clear();
        preview_.Hide();
        Print("stopped");
    }
    if (activity == Activity::kSharing) Print("sharing");
}

void Node::SetAnnotating(bool annotating) {
    if (annotating == annotator_.has_value()) return;
    const bool sharing = activity_ == Activity::kSharing;
    if (!annotating) {
        annotator_.reset();
        if (sharing) view_.Hide();
    } else if (sharing && options_.source.camera.empty()) {
        annotator_.emplace(component_, component_.Get<SsSize>(SS_PROP_VIEW_SIZE),
                           MonitorSize(component_, options_.source));
    } else {
        annotator_.emplace(component_);
    }
    // The library may announce the first picture before it reports the annotation.
    if (annotating && std::exchange(background_missed_, false)) component_->SH_UpdateAnnotBG();
    background_missed_ = false;
    Print(annotating ? "annotating" : "annotation ended");
}

void Node::OnPictureSize(SsSize size) {
    if (activity_ != Activity::kViewing || std::exchange(viewed_size_, size) == size) return;
    Check(component_->SH_Attach(SS_ATTACH_VIEW, ShowView(size)), "show the share");
    Print("viewing ", size.cx, 'x', size.cy);
}

// As large as asked for, or else as the picture, as far as the screen allows.
SsWindow Node::ShowView(SsSize picture) {
    return view_.Show(
        options_.window_size.value_or(SsSize{std::min(picture.cx, GetSystemMetrics(SM_CXSCREEN)),
                                             std::min(picture.cy, GetSystemMetrics(SM_CYSCREEN))}));
}

}  // namespace host
