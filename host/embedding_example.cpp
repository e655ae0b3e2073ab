// The least that a host does to view a share: it joins the conference served at a Unix socket, reads the
// pictures as they are announced, and after 100 saves the newest as a BMP file, stops and ends. A viewer
// calls no start: its view begins with the sharer's share. It loads the library at run time, as a
// conferencing client would.
//
//     embedding_example SOCKET FILE.bmp       with `screenshare serve` and `screenshare share` running

#include <dlfcn.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <utility>

#include "platform/conference/conference.h"
#include "platform/win32/message.h"
#include "screenshare/component.h"
#include "screenshare/render_data.h"

using Task = std::function<void()>;
using u32 = std::uint32_t;

// Only the main thread calls the component, from its message loop. The other threads post tasks to it.
class Viewer final : public MC_Conference_Sink, public IComponentASSink {
public:
    explicit Viewer(const char* file) : file_(file) {}

    void Run() {
        for (MSG message; GetMessageA(&message, 0, 0, 0) > 0;) {
            if (message.message != WM_APP) DispatchMessageA(&message);
            for (const Task& task : TakeTasks())  // one or more for each WM_APP
                task();
        }
    }

    MC_Conference conference;
    IComponentAS* component = nullptr;

private:
    // ---- The conference, whose calls but `post` come as tasks. The component must hear all of them.
    void post(Task task) override {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        PostThreadMessageA(thread_, WM_APP, 0, 0);
    }
    void on_user_join(const _tag_vezo_user_record& user) override { Tell(&IComponentAS::UserJoin, user); }
    void on_user_leave(const _tag_vezo_user_record& user) override { Tell(&IComponentAS::UserLeave, user); }
    void on_token_ind(u32, std::span<const std::uint8_t> bytes) override {
        const SsTokenParameter token{.wLen = static_cast<std::uint16_t>(bytes.size()), .pData = bytes.data()};
        component->SH_OnTokenParameterInd(&token, 0);
    }
    void on_conference_lost() override { PostQuitMessage(1); }

    // ---- The sink, on the library's threads. Inside a call it may read the picture; it posts the rest.
    u32 OnShareEvent(u32 type, u32, u32, const void*, u32) override {
        SsRenderData picture{.ucDataType = SS_RENDER_FORMAT_DIB};
        if (type != SS_EVENT_PICTURE_CHANGED || component->SH_LockScreenData(&picture) != VC_OK) return 0;
        const auto* size = static_cast<const SsPictureSize*>(picture.pHeader);  // pData: a whole BMP file
        if (size && size->dwWidth > 0 && ++pictures_ == 100) post([this] { Stop(); });
        component->SH_UnlockScreenData();
        return 0;
    }
    u32 OnShareNotify(u32, u32, u32, const void*, u32, u32) override { return 0; }
    u32 OnAnnoFrameUpdate() override { return 0; }
    u32 OnUserDefineData(u32, u32, u32, const void*, u32) override { return 0; }
    u32 OnShareAdjust(u32, u32, u32, const void*, u32) override { return 0; }
    u32 OnEventTrack(u32, const char*, u32) override { return 0; }
    u32 OnDisplayChange(u32, u32, u32) override { return 0; }
    u32 OnAudioShareSwitch(u32) override { return 0; }
    u32 OnAudioShareStatus(u32, u32) override { return 0; }

    std::deque<Task> TakeTasks() {
        const std::lock_guard lock(mutex_);
        return std::exchange(tasks_, {});
    }

    void Tell(void (IComponentAS::*call)(const SsUserJoinInfo*), const _tag_vezo_user_record& user) {
        const SsUserJoinInfo info{.dwNodeId = user.node_id, .dwUserId = user.user_id};
        (component->*call)(&info);
    }

    void Stop() {
        std::cout << (component->SH_SaveAsPicture(file_) == VC_OK ? "saved " : "cannot save ") << file_
                  << '\n';
        component->SH_Stop();
        PostQuitMessage(0);
    }

    const char* const file_;
    const DWORD thread_ = GetCurrentThreadId();
    std::atomic<int> pictures_ = 0;
    std::mutex mutex_;  // guards tasks_
    std::deque<Task> tasks_;
};

int main(int argc, char** argv) {
    if (argc != 3) return std::cerr << "usage: embedding_example SOCKET FILE.bmp\n", 2;
    const auto lib = std::filesystem::canonical("/proc/self/exe").parent_path() / "../lib";
    void* library = dlopen((lib / "libvok_vezo_screenshareex.so").c_str(), RTLD_NOW);
    if (!library) return std::cerr << dlerror() << '\n', 1;
    const auto create = reinterpret_cast<decltype(&CreateComponentSS)>(dlsym(library, "CreateComponentSS"));
    const auto destroy =
        reinterpret_cast<decltype(&DestroyComponentSS)>(dlsym(library, "DestroyComponentSS"));

    Viewer viewer(argv[2]);
    if (const auto error = viewer.conference.connect(argv[1], viewer))
        return std::cerr << "cannot reach the server: " << error.message() << '\n', 1;
    const auto user = viewer.conference.get_user_record(viewer.conference.get_node_id());
    viewer.component = static_cast<IComponentAS*>(create());
    if (!viewer.component) return 1;
    viewer.component->RegSink(&viewer);
    // The external render keeps the pictures for the sink; a host that draws them calls SH_Attach instead.
    const SsComParam parameters{.wDevType = SS_DEVICE_EXTERNAL_RENDER,
                                .dwMyUserId = user ? user->user_id : 0};
    viewer.component->Initialize(&parameters);
    viewer.component->AttachSessionInfo(&viewer.conference, /*ucSessionID=*/2, 0, 0, nullptr);
    viewer.Run();

    viewer.component->UnInitialize();
    destroy(viewer.component);  // then no thread of the library calls the sink any more
    viewer.conference.disconnect();
}
