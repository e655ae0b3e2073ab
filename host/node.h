#pragma once

#include <atomic>

#include "host/annotator.h"
#include "host/component.h"
#include "host/main_loop.h"
#include "host/options.h"
#include "host/sink.h"
#include "host/window.h"
#include "platform/conference/conference.h"

namespace host {

// One participant. It passes what the conference says on to the component, follows what the component
// reports with its windows and events, and carries out the user's commands.
//
// Only the component's notifications come on other threads, and they do nothing but post to the main loop.
class Node final : private MC_Conference_Sink, private IgnoringSink {
public:
    // Throws when there is no server, no display or no such source.
    explicit Node(NodeOptions options);

    void Run();

private:
    // As the component reports it.
    enum class Activity : u32 { kIdle = 0, kViewing = 1, kSharing = 2 };

    // ---- node.cpp: the conference and the token
    std::uint32_t Connect();
    void post(std::function<void()> task) override { loop_.Post(std::move(task)); }
    void on_user_join(const _tag_vezo_user_record& user) override;
    void on_user_leave(const _tag_vezo_user_record& user) override;
    void on_token_ind(std::uint32_t holder, std::span<const std::uint8_t> indication) override;
    void on_conference_lost() override;
    void OnJoined();
    void Start();
    void Share();
    void Stop();

    // ---- node_notifications.cpp: the component's reports
    u32 OnShareNotify(u32 type, u32 param1, u32 param2, const void* data, u32 length, u32 reserved) override;
    u32 OnShareEvent(u32 type, u32 param1, u32 param2, const void* data, u32 length) override;
    u32 OnAnnoFrameUpdate() override;
    u32 OnEventTrack(u32 id, const char* text, u32 length) override;
    u32 OnDisplayChange(u32 event, u32 param1, u32 param2) override;
    u32 Later(std::function<void()> task);
    void OnState(Activity activity, bool annotating);
    void SetAnnotating(bool annotating);
    void SetActivity(Activity activity);
    void OnPictureSize(SsSize size);
    SsWindow ShowView(SsSize picture);

    // ---- node_commands.cpp: the user
    void Execute(const std::string& line);
    void SetControl(std::uint32_t node, SsControlAction action, const std::string& what);
    void Annotate(const std::string& background);
    void PrintStatistics() const;
    Annotator& Marks();
    void OnInput(UINT message, WPARAM wparam, LPARAM lparam);

    const NodeOptions options_;

    bool joined_ = false;
    bool wants_to_share_ = false;
    bool holds_token_ = false;
    int unanswered_requests_ = 0;  // for the token
    Activity activity_ = Activity::kIdle;
    SsSize viewed_size_;
    std::optional<Annotator> annotator_;  // during an annotation
    std::atomic<bool> background_due_ = false;
    bool background_missed_ = false;  // a new picture was announced before the annotation opened here

    // The component uses all that stands before it.
    MainLoop loop_;
    Window view_{"screenshare", std::bind_front(&Node::OnInput, this)};
    Window preview_{"screenshare camera"};
    MC_Conference conference_;
    Component component_;
};

}  // namespace host
