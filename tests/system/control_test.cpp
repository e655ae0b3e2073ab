#include <X11/keysym.h>

#include <algorithm>
#include <map>
#include <optional>

#include "tests/support/input_observer.h"
#include "tests/support/wait.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Colour kBlack = 0;
constexpr Colour kGrey = 0x808080;  // the sharer's screen

// A window of this size that shows the grey screen in that part, and black bars around it.
Picture Boxed(int width, int height, const x11::Rect& screen) {
    return Picture::Solid(width, height, kBlack)
        .Paste(Picture::Solid(screen.width, screen.height, kGrey), screen.x, screen.y);
}

bool IsButton(const Input& input) {
    return input.kind == Input::kButtonDown || input.kind == Input::kButtonUp;
}
bool IsKey(const Input& input) {
    return input.kind == Input::kKeyDown || input.kind == Input::kKeyUp;
}

Inputs Only(const Inputs& inputs, bool (*kind)(const Input&)) {
    Inputs chosen;
    std::copy_if(inputs.begin(), inputs.end(), std::back_inserter(chosen), kind);
    return chosen;
}

// How the sharer's pixels appear in the viewer's window.
struct Geometry {
    const char* name;
    std::vector<x11::Rect> monitors;  // of the sharer's display; one by default
    std::vector<std::string> share;
    std::vector<std::string> view;
    double scale = 1;  // window pixels a shared pixel
    int offset_x = 0;  // of the picture in the window
    int offset_y = 0;
    int origin_x = 0;  // of the shared monitor on the sharer's screen
    int origin_y = 0;
    Picture picture = Picture::Solid(640, 480, kGrey);  // what the viewer shows
};

std::ostream& operator<<(std::ostream& stream, const Geometry& geometry) {
    return stream << geometry.name;
}

// A viewer and a sharer, and on the sharer's display an application that notes what reaches it. The screen
// codec, so that the viewer's picture is exact.
class RemoteControl : public SystemTest {
protected:
    void SetUp() override { Serve(Codec::kScreen); }

    void Start(const Geometry& geometry = {.name = "plain"}) {
        geometry_ = geometry;
        Desktop& shared = NewDesktop();
        if (!geometry.monitors.empty()) shared.xvfb.SetMonitors(geometry.monitors);
        sharer_desktop_ = &shared;
        observer_.emplace(shared.xvfb.name());
        observer_->client().Paint(observer_->window(), Picture::Solid(640, 480, kGrey));
        viewer_ = &NewViewer(geometry.view);
        sharer_ = &Share(shared, geometry.share);
        AwaitPicture(*viewer_);
    }

    // On a display of its own, on which xdotool's keys do not repeat.
    HostProcess& NewViewer(const Arguments& arguments = {}) {
        Desktop& desktop = NewDesktop();
        TurnOffKeyRepeat(desktop.client.display());
        HostProcess& viewer = View(desktop, arguments);
        viewer_desktops_[&viewer] = &desktop;
        return viewer;
    }

    void AwaitPicture(HostProcess& viewer) {
        viewer.Await("viewing ");
        ASSERT_TRUE(viewer.Shows(Same(geometry_.picture)));
    }

    // Asks for control, and the sharer grants it.
    void Grant(HostProcess& viewer) {
        viewer.Send("request");
        EXPECT_EQ(sharer_->Await("control requested "), viewer.id());
        sharer_->Send("grant " + viewer.id());
        EXPECT_EQ(sharer_->Await("control granted "), viewer.id());
        EXPECT_EQ(viewer.Await("control granted "), viewer.id());
    }

    // Runs xdotool on the viewer's display, with the pointer first put over its window, where the keys go.
    void AtViewer(HostProcess& viewer, std::vector<std::string> command) {
        command.insert(command.begin(), {"xdotool", "mousemove", "1", "1"});
        viewer_desktops_.at(&viewer)->xvfb.Run(command);
    }

    // The window's pixel that shows this pixel of the sharer's screen.
    std::vector<std::string> ViewPoint(int x, int y) const {
        const auto along = [](int screen, int origin, double scale, int offset) {
            return std::to_string(static_cast<int>((screen - origin) * scale) + offset);
        };
        return {along(x, geometry_.origin_x, geometry_.scale, geometry_.offset_x),
                along(y, geometry_.origin_y, geometry_.scale, geometry_.offset_y)};
    }

    // Types this, and waits until it has arrived and its last key is up; then gives all the input that has.
    Inputs TypeAndAwait(HostProcess& viewer, const std::string& text) {
        AtViewer(viewer, {"type", text});
        EXPECT_TRUE(WaitUntil([&] { return observer_->Text().ends_with(text) && !observer_->AnyKeyDown(); }))
            << "typed: " << observer_->Text();
        return observer_->Take();
    }

    bool NothingHeld() { return !observer_->AnyKeyDown() && !observer_->AnyButtonDown(); }

    Geometry geometry_;
    Desktop* sharer_desktop_ = nullptr;
    std::optional<InputObserver> observer_;
    HostProcess* sharer_ = nullptr;
    HostProcess* viewer_ = nullptr;
    std::map<const HostProcess*, Desktop*> viewer_desktops_;
};

TEST_F(RemoteControl, LetsNothingThroughBeforeAGrantNorFromAnotherViewer) {
    Start();
    HostProcess& other = NewViewer();
    AwaitPicture(other);
    AtViewer(*viewer_, {"mousemove", "50", "60", "click", "1", "type", "early"});

    Grant(*viewer_);
    AtViewer(other, {"mousemove", "70", "80", "click", "1", "type", "other"});
    other.Send("request");  // asking gives nothing either
    EXPECT_EQ(sharer_->Await("control requested "), other.id());
    AtViewer(other, {"click", "3", "type", "asked"});
    const Inputs seen = TypeAndAwait(*viewer_, "mine");

    EXPECT_EQ(observer_->Text(), "mine");
    EXPECT_THAT(Only(seen, IsButton), IsEmpty());
}

class ControlledInput : public RemoteControl, public testing::WithParamInterface<Geometry> {};

INSTANTIATE_TEST_SUITE_P(, ControlledInput,
                         testing::Values(Geometry{.name = "plain"},
                                         // 640x480 fitted into 480x480: three quarters, 60 pixels down.
                                         Geometry{.name = "letterboxed",
                                                  .view = {"--size", "480x480"},
                                                  .scale = 0.75,
                                                  .offset_y = 60,
                                                  .picture = Boxed(480, 480, {0, 60, 480, 360})},
                                         // Into 640x240: a half, 160 pixels across.
                                         Geometry{.name = "pillarboxed",
                                                  .view = {"--size", "640x240"},
                                                  .scale = 0.5,
                                                  .offset_x = 160,
                                                  .picture = Boxed(640, 240, {160, 0, 320, 240})},
                                         Geometry{.name = "second_monitor",
                                                  .monitors = {{0, 0, 320, 480}, {320, 0, 320, 480}},
                                                  .share = {"--monitor", "1"},
                                                  .origin_x = 320,
                                                  .picture = Picture::Solid(320, 480, kGrey)},
                                         // 320x480 fitted into 200x480: five eighths, 90 pixels down.
                                         Geometry{.name = "second_monitor_letterboxed",
                                                  .monitors = {{0, 0, 320, 480}, {320, 0, 320, 480}},
                                                  .share = {"--monitor", "1"},
                                                  .view = {"--size", "200x480"},
                                                  .scale = 0.625,
                                                  .offset_y = 90,
                                                  .origin_x = 320,
                                                  .picture = Boxed(200, 480, {0, 90, 200, 300})}),
                         testing::PrintToStringParamName());

// Each point is a multiple of 8 from the monitor's corner, so that it lies on a whole window pixel.
TEST_P(ControlledInput, ArrivesOnceEachInOrderAtTheRightPixel) {
    Start(GetParam());
    Grant(*viewer_);
    const int left = GetParam().origin_x;

    const auto move = [&](int x, int y) {
        const std::vector<std::string> point = ViewPoint(left + x, y);
        return std::vector<std::string>{"mousemove", point[0], point[1]};
    };
    // clang-format off
    const std::vector<std::string> steps[] = {
        move(80, 40), {"click", "1"},                                                          // a click
        move(160, 80), {"click", "--repeat", "2", "1"},                                        // a double one
        move(40, 200), {"mousedown", "1"}, move(120, 240), move(200, 320), {"mouseup", "1"},  // a drag
        {"click", "4"}, {"click", "5"},                                                        // the wheel
    };
    // clang-format on
    std::vector<std::string> command;
    for (const auto& step : steps) {
        command.insert(command.end(), step.begin(), step.end());
    }
    AtViewer(*viewer_, command);
    const Inputs seen = TypeAndAwait(*viewer_, "Hi, Bob! (x+y)=Z?");
    AtViewer(*viewer_, {"keydown", "ctrl", "key", "s", "keyup", "ctrl"});
    Inputs shortcut;
    EXPECT_TRUE(WaitUntil([&] {
        const Inputs more = Only(observer_->Take(), IsKey);
        shortcut.insert(shortcut.end(), more.begin(), more.end());
        return shortcut.size() >= 4;
    }));

    // The wheel's notches land where the drag ended: up is button 4.
    const int x = left + 200;
    EXPECT_THAT(
        Only(seen, IsButton),
        ElementsAre(ButtonDown(1, left + 80, 40), ButtonUp(1, left + 80, 40),    //
                    ButtonDown(1, left + 160, 80), ButtonUp(1, left + 160, 80),  //
                    ButtonDown(1, left + 160, 80), ButtonUp(1, left + 160, 80),  //
                    ButtonDown(1, left + 40, 200), ButtonUp(1, x, 320),          //
                    ButtonDown(4, x, 320), ButtonUp(4, x, 320), ButtonDown(5, x, 320), ButtonUp(5, x, 320)));
    EXPECT_EQ(observer_->Text(), "Hi, Bob! (x+y)=Z?");
    EXPECT_THAT(shortcut,
                ElementsAre(KeyDown(XK_Control_L), KeyDown(XK_s), KeyUp(XK_s), KeyUp(XK_Control_L)));
    EXPECT_TRUE(NothingHeld());
}

// How control ends while the controller holds Shift and the left button.
enum class Ending { kRevoke, kRelease, kViewerStops, kSharerStops, kControllerKilled };

std::ostream& operator<<(std::ostream& stream, Ending ending) {
    constexpr const char* kNames[] = {"revoke", "release", "viewer_stops", "sharer_stops",
                                      "controller_killed"};
    return stream << kNames[static_cast<int>(ending)];
}

class ControlEnding : public RemoteControl, public testing::WithParamInterface<Ending> {};

INSTANTIATE_TEST_SUITE_P(, ControlEnding,
                         testing::Values(Ending::kRevoke, Ending::kRelease, Ending::kViewerStops,
                                         Ending::kSharerStops, Ending::kControllerKilled),
                         testing::PrintToStringParamName());

TEST_P(ControlEnding, LeavesNothingPressed) {
    Start();
    Grant(*viewer_);
    AtViewer(*viewer_, {"mousemove", "100", "100", "keydown", "shift", "mousedown", "1"});
    ASSERT_TRUE(WaitUntil([&] { return observer_->AnyKeyDown() && observer_->AnyButtonDown(); }));

    const std::string id = viewer_->id();
    switch (GetParam()) {
        case Ending::kRevoke:
            sharer_->Send("revoke " + id);
            break;
        case Ending::kRelease:
            viewer_->Send("release");
            break;
        case Ending::kViewerStops:
            viewer_->Send("stop");
            break;
        case Ending::kSharerStops:
            sharer_->Send("stop");
            break;
        case Ending::kControllerKilled:
            viewer_->Kill();
            break;
    }
    EXPECT_TRUE(WaitUntil([&] { return NothingHeld(); }));
    const Inputs held = observer_->Take();
    EXPECT_THAT(Only(held, IsKey), ElementsAre(KeyDown(XK_Shift_L), KeyUp(XK_Shift_L)));
    EXPECT_THAT(Only(held, IsButton), ElementsAre(ButtonDown(1, 100, 100), ButtonUp(1, 100, 100)));
    EXPECT_EQ(sharer_->Await("control released "), id);
    if (GetParam() != Ending::kRevoke && GetParam() != Ending::kRelease) return;

    // What the viewer lets go of now goes nowhere; after a new grant its keys count again.
    AtViewer(*viewer_, {"keyup", "shift", "mouseup", "1", "type", "lost"});
    Grant(*viewer_);
    const Inputs seen = TypeAndAwait(*viewer_, "again");
    EXPECT_EQ(observer_->Text(), "again");
    EXPECT_THAT(Only(seen, IsButton), IsEmpty());
}

TEST_F(RemoteControl, ReleasesTheModifiersWhenTheViewLosesTheFocus) {
    Start();
    Grant(*viewer_);
    AtViewer(*viewer_, {"keydown", "ctrl", "keydown", "shift"});
    ASSERT_TRUE(WaitUntil([&] { return observer_->AnyKeyDown(); }));

    Desktop& desktop = *viewer_desktops_.at(viewer_);
    const xcb_window_t other = desktop.client.CreateWindow({.bounds = {600, 440, 40, 40}});
    desktop.xvfb.Run({"xdotool", "windowfocus", "--sync", std::to_string(other)});
    EXPECT_TRUE(WaitUntil([&] { return !observer_->AnyKeyDown(); }));
    desktop.xvfb.Run({"xdotool", "keyup", "shift", "keyup", "ctrl"});
}

// The mouse player must not take the first events of a second grant for late ones of the first, however
// many the first had.
TEST_F(RemoteControl, ObeysASecondGrantFromItsFirstEvent) {
    Start();
    Grant(*viewer_);
    std::vector<std::string> moves;
    for (int step = 0; step < 150; ++step) {
        moves.insert(moves.end(), {"mousemove", std::to_string(10 + step), "20"});
    }
    AtViewer(*viewer_, moves);
    Inputs first;
    EXPECT_TRUE(WaitUntil([&] {
        const Inputs more = observer_->Take();
        first.insert(first.end(), more.begin(), more.end());
        return !first.empty() && first.back() == Move(159, 20);
    }));
    sharer_->Send("revoke " + viewer_->id());
    EXPECT_EQ(viewer_->Await("control released "), viewer_->id());

    Grant(*viewer_);
    AtViewer(*viewer_, {"mousemove", "30", "40", "click", "1"});
    const Inputs seen = TypeAndAwait(*viewer_, "Second");
    EXPECT_THAT(Only(seen, IsButton), ElementsAre(ButtonDown(1, 30, 40), ButtonUp(1, 30, 40)));
}

// A drag that ends in a bar beside the picture ends on the picture's nearest edge.
struct EdgeDrag {
    Geometry geometry;
    std::vector<std::string> bar;  // the drag's end in the window
    Input end;                     // on the sharer's screen
};

std::ostream& operator<<(std::ostream& stream, const EdgeDrag& drag) {
    return stream << drag.geometry;
}

class DragPastAnEdge : public RemoteControl, public testing::WithParamInterface<EdgeDrag> {};

INSTANTIATE_TEST_SUITE_P(, DragPastAnEdge,
                         testing::Values(EdgeDrag{{.name = "top",
                                                   .view = {"--size", "480x480"},
                                                   .scale = 0.75,
                                                   .offset_y = 60,
                                                   .picture = Boxed(480, 480, {0, 60, 480, 360})},
                                                  {"120", "10"},
                                                  ButtonUp(1, 160, 0)},
                                         EdgeDrag{{.name = "left",
                                                   .view = {"--size", "640x240"},
                                                   .scale = 0.5,
                                                   .offset_x = 160,
                                                   .picture = Boxed(640, 240, {160, 0, 320, 240})},
                                                  {"20", "100"},
                                                  ButtonUp(1, 0, 200)}),
                         testing::PrintToStringParamName());

TEST_P(DragPastAnEdge, EndsOnIt) {
    Start(GetParam().geometry);
    Grant(*viewer_);
    const std::vector<std::string> start = ViewPoint(80, 40);
    const std::vector<std::string>& bar = GetParam().bar;
    AtViewer(*viewer_, {"mousemove", start[0], start[1], "mousedown", "1", "mousemove", bar[0], bar[1],
                        "mouseup", "1"});
    const Inputs seen = TypeAndAwait(*viewer_, "up");
    EXPECT_THAT(Only(seen, IsButton), ElementsAre(ButtonDown(1, 80, 40), GetParam().end));
}

// The smallest box around the pixels that are not grey; empty when all are.
x11::Rect Drawn(const Picture& picture) {
    int left = picture.width, top = picture.height, right = 0, bottom = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == kGrey) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right ? x11::Rect{left, top, right - left, bottom - top} : x11::Rect{};
}

// Outside control, the viewer draws the sharer's cursor where the sharer's pointer is.
TEST_F(RemoteControl, ShowsTheSharersStandardCursorsInPlace) {
    Start();
    const struct {
        const char* name;
        x11::Rect box;  // around the hot spot at 0,0
    } cases[] = {
        {"xterm", {-1, -7, 7, 16}},
        {"left_ptr", {0, 0, 12, 21}},
    };
    for (const auto& each : cases) {
        observer_->SetCursor(16, std::vector<std::uint32_t>(16 * 16, 0xff00ff00), 0, 0, each.name);
        for (const auto& [x, y] : {std::pair{200, 100}, std::pair{400, 300}}) {
            sharer_desktop_->xvfb.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
            const x11::Rect expected{x + each.box.x, y + each.box.y, each.box.width, each.box.height};
            EXPECT_TRUE(viewer_->Shows([&](const Picture& shown) {
                const x11::Rect drawn = Drawn(shown);
                return testing::AssertionResult(drawn == expected)
                       << each.name << " drawn at " << drawn.x << ',' << drawn.y << ' ' << drawn.width << 'x'
                       << drawn.height;
            })) << each.name;
        }
    }
}

class CustomCursor : public RemoteControl, public testing::WithParamInterface<Geometry> {};

INSTANTIATE_TEST_SUITE_P(, CustomCursor,
                         testing::Values(Geometry{.name = "plain"},
                                         Geometry{.name = "second_monitor",
                                                  .monitors = {{0, 0, 320, 480}, {320, 0, 320, 480}},
                                                  .share = {"--monitor", "1"},
                                                  .origin_x = 320,
                                                  .picture = Picture::Solid(320, 480, kGrey)}),
                         testing::PrintToStringParamName());

TEST_P(CustomCursor, IsShownInPlaceUntilTheViewerTakesControl) {
    Start(GetParam());
    // Red above, blue below: a flipped or shifted bitmap shows.
    constexpr int kSide = 16, kHotX = 3, kHotY = 5;
    std::vector<std::uint32_t> argb(kSide * kSide, 0xffff0000);
    std::fill(argb.begin() + kSide * kSide / 2, argb.end(), 0xff0000ff);
    observer_->SetCursor(kSide, argb, kHotX, kHotY);
    Picture cursor = Picture::Solid(kSide, kSide, 0xff0000);
    cursor.Paste(Picture::Solid(kSide, kSide / 2, 0xff), 0, kSide / 2);

    for (const auto& [x, y] : {std::pair{200, 100}, std::pair{300, 300}}) {
        sharer_desktop_->xvfb.Run(
            {"xdotool", "mousemove", std::to_string(GetParam().origin_x + x), std::to_string(y)});
        Picture expected = geometry_.picture;
        expected.Paste(cursor, x - kHotX, y - kHotY);
        EXPECT_TRUE(viewer_->Shows(Same(expected)));
    }
    // The controller has the sharer's pointer under its own.
    Grant(*viewer_);
    EXPECT_TRUE(viewer_->Shows(Same(geometry_.picture)));
}

}  // namespace
}  // namespace test
