// A host for the system tests: like `screenshare share` or `view`, but it prints every call of its sink,
// reads the picture from the library's buffers instead of showing it, and takes commands that reach the
// operations that the example host leaves alone.
//
//     screenshare-probe --socket PATH [--external] [--slow MS]
//
// With --slow, each call of the sink takes that long, as a busy host's would: it sleeps first, and inside the
// notification of a change it sleeps while it holds the picture locked.
//
// Commands: start, stop, monitor N, prop ID VALUE, audio-result R, send TYPE NODE TEXT, read FILE,
// hello VERSION (tell the peers that this node speaks that protocol version, as an older one would, until
// its component's next hello), request (control), background (take the newest picture under an annotation),
// lock (the picture, on this thread, held across the commands that follow), unlock FILE (save the picture
// that the lock held, as it is now, then release it), destroy (the component, without stopping it first),
// quit.
// Control: grant N, revoke N (sharer), release (the controller), move X Y (the controller's mouse, in picture
// pixels). Annotation: annotate still|live (sharer), end, line X1 Y1 X2 Y2, laser X Y, erase ID; a line
// answers "done line RESULT ID". The view: attach (shows the window "screenshare" at the picture's size and
// draws the share there, and in every view that follows; a node that shares hides it, or it would be in the
// picture), detach. The component:
// leave (UnInitialize, then destroy it, as a host that is done with it), join [external|window] (make a new
// one, as with --external or without, and attach it to the session that this node is still in). And state,
// which answers "state ACTIVITY ANNOTATING CONTROLLER": as the component last reported them, its activity
// (0 idle, 1 viewing, 2 sharing), 1 during an annotation, and the node in control, or 0.
// Events: threads N (before the component is made), node N, notify SUB P1 P2, size WxH, track ID TEXT,
// adjust SUB P1 P2, data TYPE NODE TEXT, audio switch ON, audio status USER TYPE, read WxH,
// done COMMAND RESULT, destroyed threads N, error: SENTENCE.
//
// What is shared: type N, window ID ACTION, exclude ID ACTION (the three calls that choose it, with decimal
// window ids), and on-share COMMAND, which keeps a command to carry out each time the token comes, before
// the share starts: the node that gets the token forgets the windows chosen before.

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "host/component.h"
#include "host/console.h"
#include "host/main_loop.h"
#include "host/sink.h"
#include "host/window.h"
#include "platform/conference/conference.h"
#include "platform/conference/requests.h"
#include "screenshare/render_data.h"

namespace probe {
namespace {

using u32 = std::uint32_t;
using host::Print;

constexpr std::uint8_t kSessionId = 2;

// The hello that a node sends to every peer when it has been consulted. Its own component sends one of the
// current version; this one claims another.
//
//     u32 owner 0, u8 type 25, u8 flag 4 (one-byte size), u8 size 17 (from the type on),
//     u32 node id, u32 0, u32 version << 24, u8 user type 0, u8 0
std::vector<std::uint8_t> Hello(std::uint32_t node, std::uint32_t version) {
    constexpr std::uint8_t kHelloType = 25;
    constexpr std::uint8_t kOneByteSize = 4;
    constexpr std::uint8_t kSize = 17;
    std::vector<std::uint8_t> bytes(4 + kSize, 0);
    bytes[4] = kHelloType;
    bytes[5] = kOneByteSize;
    bytes[6] = kSize;
    const std::uint32_t word = version << 24;
    std::memcpy(&bytes[7], &node, sizeof node);
    std::memcpy(&bytes[15], &word, sizeof word);
    return bytes;
}

// The BMP file that a picture in the DIB format points to; empty in any other format.
std::vector<std::uint8_t> DibFile(const SsRenderData& data) {
    if (data.ucDataType != SS_RENDER_FORMAT_DIB || !data.pHeader || !data.pData) return {};
    const auto* file = static_cast<const std::uint8_t*>(data.pData);
    std::uint32_t file_size = 0;
    std::memcpy(&file_size, file + 2, sizeof file_size);  // bfSize
    return {file, file + file_size};
}

void SaveFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::size_t CountThreads() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// The newest picture, as the sink copied it from the library while it was told of a change.
class LastPicture {
public:
    // Holds the lock for `hold` besides.
    void Take(IComponentAS& component, std::chrono::milliseconds hold) {
        SsRenderData data{.ucDataType = SS_RENDER_FORMAT_DIB};
        if (component.SH_LockScreenData(&data) != VC_OK) return;
        std::this_thread::sleep_for(hold);
        if (std::vector<std::uint8_t> file = DibFile(data); !file.empty()) {
            const std::lock_guard lock(mutex_);
            bytes_ = std::move(file);
            size_ = *static_cast<const SsPictureSize*>(data.pHeader);
        }
        component.SH_UnlockScreenData();
    }

    // A new component has shown nothing yet.
    void Clear() {
        const std::lock_guard lock(mutex_);
        bytes_.clear();
    }

    // Its size, or nothing when there is no picture.
    std::optional<SsPictureSize> Save(const std::string& file) const {
        const std::lock_guard lock(mutex_);
        if (bytes_.empty()) return std::nullopt;
        SaveFile(file, bytes_);
        return size_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> bytes_;
    SsPictureSize size_;
};

class Probe final : private MC_Conference_Sink, private host::IgnoringSink {
public:
    Probe(const std::string& socket, bool external, std::chrono::milliseconds slowness)
        : external_(external), slowness_(slowness) {
        if (const auto error = conference_.connect(socket, *this)) throw std::runtime_error(error.message());
        console_.emplace(
            [this](const std::string& line) { loop_.PostWhenIdle([this, line] { Execute(line); }); });
        Print("threads ", CountThreads());
        Create(external);
    }

    ~Probe() {
        Leave();
        conference_.disconnect();
    }

    void Run() {
        component_->AttachSessionInfo(&conference_, kSessionId, 0, 0, nullptr);
        loop_.Run();
    }

private:
    void Create(bool external) {
        component_ = static_cast<IComponentAS*>(LIBRARY_FUNCTION(CreateComponentSS)());
        component_->RegSink(this);
        SsComParam parameters{.dwMyUserId = conference_.get_user_record(conference_.get_node_id())->user_id};
        if (external) parameters.wDevType = SS_DEVICE_EXTERNAL_RENDER;
        host::Check(component_->Initialize(&parameters), "initialise");
    }

    void Leave() {
        if (!component_) return;
        component_->UnInitialize();
        Destroy();
    }

    void Destroy() {
        LIBRARY_FUNCTION(DestroyComponentSS)(component_);
        component_ = nullptr;  // only now, since the sink reads it until the component is gone
        locked_ = {};          // its picture went with it
        picture_.Clear();
        // The session went with it, and with the session the answers to this node's requests for the token.
        wants_to_share_ = false;
        unanswered_requests_ = 0;
        sharing_ = false;
        activity_ = 0;
        annotating_ = false;
        controller_ = 0;
        attached_ = false;
        view_.Hide();
    }

    // A new component in the session that this node is still in: the conference tells it the token's holder
    // and the share, and the probe the nodes that are there.
    SsErrorCode Join(bool external) {
        if (component_) return SS_ERR_INVALIDSTATE;
        Create(external);
        component_->AttachSessionInfo(&conference_, kSessionId, 0, 0, nullptr);
        for (const auto& [node, user] : users_)
            on_user_join(user);
        return VC_OK;
    }

    // A node that shares must not show its view, or the view would be in the picture.
    void ShowView() {
        if (!attached_ || sharing_) return view_.Hide();
        view_.Show(size_);
    }

    SsErrorCode DrawLine(SsAnnoPoint from, SsAnnoPoint to, std::uint32_t& id) {
        constexpr SsAnnoPen kPen{.dwColor = 0x0000FF, .dwWidth = 4};
        if (const SsErrorCode result = component_->SH_SetPen(SS_PEN_NORMAL, &kPen, nullptr); result != VC_OK)
            return result;
        if (const SsErrorCode result =
                component_->SH_CreateAnnotStart(SS_ANNO_TYPE_SHAPE, SS_SHAPE_LINE, &from);
            result != VC_OK)
            return result;
        if (const SsErrorCode result = component_->SH_CreateAnnotUpdate(&to); result != VC_OK) {
            component_->SH_CreateAnnotDone(/*bCancel=*/1, &id);
            return result;
        }
        return component_->SH_CreateAnnotDone(/*bCancel=*/0, &id);
    }

    void Execute(const std::string& line) {
        std::istringstream words(line);
        std::string command, text;
        u32 first = 0, second = 0;
        std::int32_t x = 0, y = 0, x2 = 0, y2 = 0;
        words >> command;
        if (command == "quit") return PostQuitMessage(0);
        if (command == "join") {
            words >> text;
            return Done(command, Join(text.empty() ? external_ : text == "external"));
        }
        if (!component_) return Print("error: the component is gone");
        if (command == "lock") return Done(command, component_->SH_LockScreenData(&locked_));
        if (command == "unlock" && words >> text) {
            SaveFile(text, DibFile(std::exchange(locked_, {})));
            return Done(command, component_->SH_UnlockScreenData());
        }
        if (command == "destroy") {
            Destroy();
            return Print("destroyed threads ", CountThreads());
        }
        if (command == "leave") {
            Leave();
            return Done(command, VC_OK);
        }
        if (command == "start") {
            wants_to_share_ = true;
            const int result = conference_.request_token();
            if (result == MC_OK) ++unanswered_requests_;
            return Done(command, result);
        }
        if (command == "stop") {
            wants_to_share_ = false;
            const SsErrorCode result = component_->SH_Stop();
            conference_.release_token();
            return Done(command, result);
        }
        if (command == "monitor" && words >> first)
            return Done(command, component_->SH_SetSharingDisplayIndex(first));
        if (command == "type" && words >> first) return Done(command, component_->SH_SetSharingType(first));
        if (command == "window" && words >> first >> second)
            return Done(command, component_->SH_SetSharingApp(first, second));
        if (command == "exclude" && words >> first >> second)
            return Done(command, component_->SH_SetTransparentWindow(first, second));
        if (command == "on-share" && std::getline(words >> std::ws, text)) {
            on_share_.push_back(text);
            return Print("kept ", text);
        }
        if (command == "prop" && words >> first >> second)
            return Done(command, component_->SH_SetProp(first, &second, sizeof second));
        if (command == "audio-result" && words >> first)
            return Done(command, component_->NotifyAudioShareResult(first));
        if (command == "send" && words >> first >> second && std::getline(words >> std::ws, text))
            return Done(command, component_->SH_SendUserDefineData(first, second, text.data(), text.size()));
        if (command == "hello" && words >> first) return Done(command, SendHello(first));
        if (command == "request") return Done(command, component_->SH_ReqPrivilege(SS_PRIVILEGE_CONTROL));
        if (command == "background") return Done(command, component_->SH_UpdateAnnotBG());
        if (command == "state") return Print("state ", activity_, ' ', annotating_, ' ', controller_);
        if (command == "grant" && words >> first)
            return Done(command, component_->SetUserPrivilege(first, SS_PRIVILEGE_CONTROL, SS_CONTROL_GRANT));
        if (command == "revoke" && words >> first)
            return Done(command,
                        component_->SetUserPrivilege(first, SS_PRIVILEGE_CONTROL, SS_CONTROL_RELEASE));
        if (command == "release") {
            return Done(command, component_->SetUserPrivilege(conference_.get_node_id(), SS_PRIVILEGE_CONTROL,
                                                              SS_CONTROL_RELEASE));
        }
        if (command == "move" && words >> x >> y)
            return Done(command, component_->SH_InputWindowMsg(WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, 0));
        if (command == "annotate" && words >> text && (text == "live" || text == "still")) {
            const u32 live = text == "live";
            const SsErrorCode result = component_->SH_SetProp(SS_PROP_ANNO_DYNAMIC_BG, &live, sizeof live);
            return Done(command, result == VC_OK ? component_->SH_BeginAnno() : result);
        }
        if (command == "end") return Done(command, component_->SH_EndAnno());
        if (command == "line" && words >> x >> y >> x2 >> y2) {
            std::uint32_t id = 0;
            const SsErrorCode result = DrawLine({x, y}, {x2, y2}, id);
            return Print("done line ", result, ' ', id);
        }
        if (command == "laser" && words >> x >> y) {
            const SsAnnoPoint position{x, y}, hot_spot{4, 4};
            return Done(command, component_->SH_LaserPointerCreate(&position, 0, 8, 8, 0x0000FF, 0xFFFFFF, 1,
                                                                   /*bShowHere=*/1, &hot_spot));
        }
        if (command == "erase" && words >> first) return Done(command, component_->SH_DeleteAnnot(first));
        if (command == "attach") {
            const SsWindow window = view_.Show(size_);
            attached_ = true;
            ShowView();
            return Done(command, component_->SH_Attach(SS_ATTACH_VIEW, window));
        }
        if (command == "detach") {
            attached_ = false;
            ShowView();
            return Done(command, component_->SH_Detach(SS_ATTACH_VIEW));
        }
        if (command == "read" && words >> text) {
            const auto size = picture_.Save(text);
            return size ? Print("read ", size->dwWidth, 'x', size->dwHeight) : Print("read none");
        }
        Print("error: there is no command `", line, '`');
    }

    static void Done(const std::string& command, u32 result) { Print("done ", command, ' ', result); }

    // In order with what the component sends from this thread.
    int SendHello(std::uint32_t version) {
        const auto bytes = Hello(conference_.get_node_id(), version);
        constexpr std::uint8_t kPeerPacket = 1;
        return imcc_send_data_request_ex(conference_.get_handle(), MC_NODE_ALL, kSessionId, 0, 0, true, false,
                                         kPeerPacket, 0, 0, 0, bytes.data(),
                                         static_cast<std::uint32_t>(bytes.size()), 0);
    }

    // ---- The conference, on the main loop

    void post(std::function<void()> task) override { loop_.Post(std::move(task)); }

    void on_user_join(const _tag_vezo_user_record& user) override {
        users_[user.node_id] = user;
        if (!component_) return;
        const SsUserJoinInfo info{.dwNodeId = user.node_id, .dwUserId = user.user_id};
        component_->UserJoin(&info);
    }

    void on_user_leave(const _tag_vezo_user_record& user) override {
        users_.erase(user.node_id);
        if (!component_) return;
        const SsUserJoinInfo info{.dwNodeId = user.node_id, .dwUserId = user.user_id};
        component_->UserLeave(&info);
    }

    void on_token_ind(std::uint32_t holder, std::span<const std::uint8_t> indication) override {
        // After a quick "start, stop, start" only the answer to the last request counts, as in the example
        // host.
        const bool mine = holder == conference_.get_node_id();
        if (mine && unanswered_requests_ > 0) --unanswered_requests_;
        if (!component_) return;
        const SsTokenParameter parameter{.wLen = static_cast<std::uint16_t>(indication.size()),
                                         .pData = indication.data()};
        component_->SH_OnTokenParameterInd(&parameter, 0);
        if (mine && unanswered_requests_ == 0 && std::exchange(wants_to_share_, false)) {
            for (const std::string& line : on_share_)
                Execute(line);
            sharing_ = true;
            ShowView();
            Done("share", component_->SH_Start());
        }
    }

    void on_conference_lost() override { Print("error: the connection to the server is lost"); }

    // ---- The sink, on the library's threads

    u32 Later(std::function<void()> task) {
        loop_.Post(std::move(task));
        return VC_OK;
    }

    void Slowly() const { std::this_thread::sleep_for(slowness_); }

    u32 OnShareNotify(u32 type, u32 param1, u32 param2, const void* data, u32 length, u32) override {
        Slowly();
        if (type == SS_NOTIFY_CONSULTED && !consulted_.exchange(true)) {
            Later([this] { Print("node ", conference_.get_node_id()); });
        }
        if (type == COMPT_MSG_AS_ON_SHARING_CAPBILITY) {
            stAsCap capability{};
            if (length == sizeof capability) std::memcpy(&capability, data, length);
            Later([this, param2, annotating = capability.dwState == SS_CAP_STATE_ANNOTATING] {
                activity_ = param2;
                annotating_ = annotating;
                sharing_ = param2 == kSharing;
                ShowView();
            });
        }
        if (type == SS_NOTIFY_PRIVILEGE && length == sizeof(u32)) {
            u32 node = 0;
            std::memcpy(&node, data, sizeof node);
            if (param2 == SS_CONTROL_GRANT || param2 == SS_CONTROL_RELEASE) {
                Later([this, node = param2 == SS_CONTROL_GRANT ? node : 0] { controller_ = node; });
            }
        }
        return Later([=] { Print("notify ", type, ' ', param1, ' ', param2); });
    }

    u32 OnShareEvent(u32 type, u32, u32, const void* data, u32 length) override {
        if (type == SS_EVENT_PICTURE_CHANGED) {
            picture_.Take(*component_, slowness_);  // as a host may, inside the call
            return VC_OK;
        }
        Slowly();
        if (type != SS_EVENT_PICTURE_SIZE || length != sizeof(SsSize)) return VC_OK;
        SsSize size;
        std::memcpy(&size, data, sizeof size);
        return Later([this, size] {
            size_ = size;
            // A view that starts anew forgets the window, so the host gives it again, as the example host
            // does.
            if (attached_ && component_ && !sharing_)
                component_->SH_Attach(SS_ATTACH_VIEW, view_.Show(size_));
            Print("size ", size.cx, 'x', size.cy);
        });
    }

    u32 OnEventTrack(u32 id, const char* text, u32 length) override {
        Slowly();
        return Later([id, text = std::string(text, length)] { Print("track ", id, ' ', text); });
    }

    u32 OnShareAdjust(u32 type, u32 param1, u32 param2, const void*, u32) override {
        Slowly();
        return Later([=] { Print("adjust ", type, ' ', param1, ' ', param2); });
    }

    u32 OnUserDefineData(u32, u32 type, u32 node, const void* data, u32 length) override {
        Slowly();
        return Later([=, text = std::string(static_cast<const char*>(data), length)] {
            Print("data ", type, ' ', node, ' ', text);
        });
    }

    u32 OnAudioShareSwitch(u32 start) override {
        Slowly();
        return Later([start] { Print("audio switch ", start); });
    }

    u32 OnAudioShareStatus(u32 user, u32 type) override {
        Slowly();
        return Later([=] { Print("audio status ", user, ' ', type); });
    }

    u32 OnAnnoFrameUpdate() override {
        Slowly();
        return VC_OK;
    }

    u32 OnDisplayChange(u32 event, u32 param1, u32 param2) override {
        Slowly();
        return Later([=, this] {
            if (component_) component_->SH_UpdateScreenSize(event, param1, param2);
        });
    }

    static constexpr u32 kSharing = 2;  // the activity that COMPT_MSG_AS_ON_SHARING_CAPBILITY reports

    const bool external_;
    const std::chrono::milliseconds slowness_;
    SsRenderData locked_;  // by the command `lock`
    bool wants_to_share_ = false;
    int unanswered_requests_ = 0;  // for the token
    std::vector<std::string> on_share_;
    std::atomic<bool> consulted_ = false;
    LastPicture picture_;
    std::map<std::uint32_t, _tag_vezo_user_record> users_;  // by node id, as the conference reported them
    bool sharing_ = false;                                  // or about to, so the view is hidden
    u32 activity_ = 0;                                      // for the command `state`
    bool annotating_ = false;
    u32 controller_ = 0;
    bool attached_ = false;  // by the command `attach`
    SsSize size_{640, 480};  // the picture's, as last reported
    host::MainLoop loop_;
    host::Window view_{"screenshare"};
    MC_Conference conference_;
    std::optional<host::Console> console_;
    IComponentAS* component_ = nullptr;
};

}  // namespace
}  // namespace probe

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    bool external = false;
    std::chrono::milliseconds slowness{0};
    bool understood = arguments.size() >= 2 && arguments[0] == "--socket";
    for (std::size_t i = 2; understood && i < arguments.size(); ++i) {
        if (arguments[i] == "--external") {
            external = true;
        } else if (arguments[i] == "--slow" && i + 1 < arguments.size()) {
            unsigned ms = 0;
            understood = static_cast<bool>(std::istringstream(arguments[++i]) >> ms);
            slowness = std::chrono::milliseconds(ms);
        } else {
            understood = false;
        }
    }
    if (!understood) {
        std::cerr << "usage: screenshare-probe --socket PATH [--external] [--slow MS]\n";
        return EXIT_FAILURE;
    }
    host::BlockEndSignals();
    try {
        probe::Probe(arguments[1], external, slowness).Run();
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
