// Annotation between real processes: a sharer and its viewers draw over a still picture or over the live
// screen, and every node must show the same marks in the same places.

#include <cstdlib>
#include <tuple>

#include "tests/support/image_file.h"
#include "tests/support/input_observer.h"
#include "tests/support/wait.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

enum class Background { kStill, kLive };

// A live picture that changes reaches the viewers well within this.
constexpr std::chrono::seconds kWhileAPictureWouldCome{1};

std::ostream& operator<<(std::ostream& stream, Background background) {
    return stream << (background == Background::kLive ? "live" : "still");
}

// The example host draws in pure red. A pixel counts as a mark where it is near that red and the desktop
// beneath is not even close, so that a video codec's errors do not make marks of the desktop's own reds.
bool IsRed(Colour colour, int slack = 0) {
    const int red = colour >> 16 & 0xFF;
    const int green = colour >> 8 & 0xFF;
    const int blue = colour & 0xFF;
    return red >= 200 - slack && green <= 90 + slack && blue <= 90 + slack;
}

bool IsMark(Colour shown, Colour desktop) {
    constexpr int kCodingError = 40;
    return IsRed(shown) && !IsRed(desktop, kCodingError);
}

// Where a mark may cover the picture, and at least how much of it a mark must cover.
struct Mark {
    x11::Rect area;
    int min_pixels = 12;
};

// The example host's pen is 4 pixels wide.
Mark Line(int x1, int y1, int x2, int y2) {
    constexpr int kReach = 5;
    return {{std::min(x1, x2) - kReach, std::min(y1, y2) - kReach, std::abs(x2 - x1) + 2 * kReach + 1,
             std::abs(y2 - y1) + 2 * kReach + 1}};
}

// Its pointer is 16 pixels square, with the hot spot in the middle.
Mark Laser(int x, int y) {
    constexpr int kReach = 10;
    return {{x - kReach, y - kReach, 2 * kReach, 2 * kReach}};
}

// Text hangs below and to the right of its origin, in the model's default font.
Mark Text(int x, int y) {
    return {{x - 4, y - 4, 200, 48}};
}

using Check = std::function<testing::AssertionResult(const Picture&)>;

bool Contains(const x11::Rect& area, int x, int y) {
    return x >= area.x && x < area.right() && y >= area.y && y < area.bottom();
}

// The desktop, with red in each of these places and nowhere else; beneath the marks the rest of the picture
// passes `beneath`, which compares it with the desktop.
Check Marked(const Picture& desktop, std::vector<Mark> marks, Check beneath) {
    return [=, marks = std::move(marks),
            beneath = std::move(beneath)](const Picture& shown) -> testing::AssertionResult {
        if (shown.width != desktop.width || shown.height != desktop.height)
            return testing::AssertionFailure() << shown << " is not the size of " << desktop;
        constexpr int kMaxStrays = 4;  // red that a video codec may leave
        std::vector<int> counts(marks.size(), 0);
        int strays = 0;
        Picture uncovered = shown;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const bool marked = IsMark(shown.at(x, y), desktop.at(x, y));
                bool inside = false;
                for (std::size_t i = 0; i < marks.size(); ++i) {
                    if (!Contains(marks[i].area, x, y)) continue;
                    inside = true;
                    counts[i] += marked;
                }
                if (inside) uncovered.at(x, y) = desktop.at(x, y);
                if (!inside && marked && ++strays > kMaxStrays)
                    return testing::AssertionFailure() << "red at " << x << "," << y << ", where no mark is";
            }
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (counts[i] < marks[i].min_pixels) {
                const x11::Rect& area = marks[i].area;
                return testing::AssertionFailure() << "only " << counts[i] << " red pixels in " << area.width
                                                   << "x" << area.height << " at " << area.x << "," << area.y;
            }
        }
        return beneath(uncovered);
    };
}

// The number that the node gives the mark it has just made.
std::uint32_t Draw(HostProcess& node, const std::string& command) {
    return static_cast<std::uint32_t>(std::stoul(node.Ask(command, "annotation ")));
}

// Waits until the whole screen passes the check.
testing::AssertionResult ScreenShows(const Desktop& desktop, const Check& check) {
    Picture shown;
    const bool passed = WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));  // reading is costly for the display
        shown = desktop.client.Read(desktop.client.root());
        return static_cast<bool>(check(shown));
    });
    return passed ? testing::AssertionSuccess() : check(shown) << " (on the sharer's screen)";
}

using Mode = std::tuple<Codec, Background>;

class Annotation : public SystemTest, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override { Serve(std::get<Codec>(GetParam())); }

    Background background() const { return std::get<Background>(GetParam()); }
    bool live() const { return background() == Background::kLive; }

    // The sharer, on a desktop of its own that is painted first.
    HostProcess& ShareDesktop() {
        sharer_desktop_ = &NewDesktop();
        desktop_ = sharer_desktop_->Paint();
        sharer_ = &Share(*sharer_desktop_);
        return *sharer_;
    }

    // Opens an annotation, which every node then reports.
    void Open(const std::vector<HostProcess*>& viewers) {
        sharer_->Ask("annotate " + testing::PrintToString(background()), "annotating");
        for (HostProcess* viewer : viewers) {
            viewer->Await("annotating");
        }
    }

    Check Showing(std::vector<Mark> marks) const {
        return Marked(desktop_, std::move(marks), Same(desktop_));
    }

    // What a node shows of the share: a viewer's window; the sharer's own window with the still picture, or
    // its screen beneath the marks.
    testing::AssertionResult Shows(HostProcess& node, const Check& check) const {
        if (&node != sharer_ || !live()) return node.Shows(check);
        return ScreenShows(*sharer_desktop_, check);
    }

    Desktop* sharer_desktop_ = nullptr;
    HostProcess* sharer_ = nullptr;
    Picture desktop_;
};

INSTANTIATE_TEST_SUITE_P(, Annotation,
                         testing::Combine(testing::Values(Codec::kVideo, Codec::kScreen),
                                          testing::Values(Background::kStill, Background::kLive)),
                         [](const testing::TestParamInfo<Mode>& mode) {
                             return testing::PrintToString(std::get<Codec>(mode.param)) + "_" +
                                    testing::PrintToString(std::get<Background>(mode.param));
                         });

TEST_P(Annotation, MarksMadeAtAnyNodeShowInTheSamePlaceEverywhereAndFollowMovesAndErasing) {
    HostProcess& first = View(NewDesktop());
    HostProcess& second = View(NewDesktop());
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(first.Shows(Same(desktop_)));
    ASSERT_TRUE(second.Shows(Same(desktop_)));
    Open({&first, &second});
    const std::vector<HostProcess*> nodes{&sharer, &first, &second};

    const std::uint32_t line = Draw(sharer, "line 100 120 300 120");
    Draw(first, "text 120 300 Annotated");
    second.Send("laser 500 200");
    for (HostProcess* node : nodes) {
        EXPECT_TRUE(Shows(*node, Showing({Line(100, 120, 300, 120), Text(120, 300), Laser(500, 200)})));
    }

    second.Send("laser 450 400");
    first.Send("erase " + std::to_string(line));  // made at another node
    for (HostProcess* node : nodes) {
        EXPECT_TRUE(Shows(*node, Showing({Text(120, 300), Laser(450, 400)})));
    }
}

// A viewer's window at half the picture's size: a mark shows there at half its place, and a drag there draws
// freehand at twice its place.
TEST_P(Annotation, MarksKeepTheirPlaceInThePictureThroughAScaledWindow) {
    Desktop& small_desktop = NewDesktop();
    HostProcess& small = View(small_desktop, {"--size", "320x240"});
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(small.Shows([](const Picture& shown) {
        return testing::AssertionResult(shown.width == 320 &&
                                        shown.Count(0) < shown.width * shown.height / 100)
               << shown << " is not yet drawn";
    }));
    Open({&small});
    Draw(sharer, "line 100 200 300 200");
    // Scaled down, only the red is compared; the desktop has none. The host takes no input before it shows a
    // picture.
    const Picture unmarked = Picture::Solid(320, 240, 0);
    ASSERT_TRUE(small.Shows(Marked(unmarked, {Line(50, 100, 150, 100)},
                                   [](const Picture&) { return testing::AssertionSuccess(); })));

    // The window lies at the corner of its display.
    small_desktop.xvfb.Run({"xdotool", "mousemove", "1", "1", "mousemove", "50", "50", "mousedown", "1",
                            "mousemove", "100", "50", "mousemove", "150", "50", "mouseup", "1"});
    small.Await("annotation ");
    EXPECT_TRUE(Shows(sharer, Showing({Line(100, 200, 300, 200), Line(100, 100, 300, 100)})));
}

TEST_P(Annotation, ALateJoinerSeesTheMarksMadeBeforeItCame) {
    HostProcess& early = View(NewDesktop());
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(early.Shows(Same(desktop_)));
    Open({&early});
    Draw(early, "line 50 50 250 200");
    Draw(sharer, "text 300 300 Before");
    ASSERT_TRUE(early.Shows(Showing({Line(50, 50, 250, 200), Text(300, 300)})));

    HostProcess& late = View(NewDesktop());
    late.Await("annotating");
    EXPECT_TRUE(late.Shows(Showing({Line(50, 50, 250, 200), Text(300, 300)})));

    // What a viewer saves during an annotation is what it shows.
    const std::string saved = files_.File("annotated.bmp");
    EXPECT_EQ(late.Ask("save " + saved, "saved "), saved);
    EXPECT_TRUE(Showing({Line(50, 50, 250, 200), Text(300, 300)})(ReadImageFile(saved)));
}

TEST_P(Annotation, EndingClearsTheMarksEverywhereAndTheNextStartsClean) {
    HostProcess& first = View(NewDesktop());
    HostProcess& second = View(NewDesktop());
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(second.Shows(Same(desktop_)));
    Open({&first, &second});
    Draw(first, "line 100 100 400 300");
    second.Send("laser 200 400");
    ASSERT_TRUE(Shows(sharer, Showing({Line(100, 100, 400, 300), Laser(200, 400)})));

    sharer.Ask("end", "annotation ended");
    for (HostProcess* viewer : {&first, &second}) {
        viewer->Await("annotation ended");
        EXPECT_TRUE(viewer->Shows(Same(desktop_)));
    }
    EXPECT_TRUE(ScreenShows(*sharer_desktop_, Same(desktop_)));
    desktop_ = sharer_desktop_->Paint(1);  // the live picture is back
    for (HostProcess* viewer : {&first, &second}) {
        EXPECT_TRUE(viewer->Shows(Same(desktop_)));
    }

    Open({&first, &second});
    for (HostProcess* node : {&sharer, &first, &second}) {
        EXPECT_TRUE(Shows(*node, Same(desktop_)));
    }
    Draw(second, "line 600 20 600 460");
    for (HostProcess* node : {&sharer, &first, &second}) {
        EXPECT_TRUE(Shows(*node, Showing({Line(600, 20, 600, 460)})));
    }
}

TEST_P(Annotation, StoppingTheShareEndsItAndTheNextShareHasNoMarks) {
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(viewer.Shows(Same(desktop_)));
    Open({&viewer});
    Draw(viewer, "line 10 10 300 10");
    ASSERT_TRUE(Shows(sharer, Showing({Line(10, 10, 300, 10)})));

    sharer.Ask("stop", "stopped");
    viewer.Await("stopped");
    EXPECT_TRUE(ScreenShows(*sharer_desktop_, Same(desktop_)));

    desktop_ = sharer_desktop_->Paint(1);
    sharer.Ask("start", "sharing");
    viewer.Await("viewing 640x480");
    EXPECT_TRUE(viewer.Shows(Same(desktop_)));
}

TEST_P(Annotation, LosingTheTokenEndsItAndTheNewShareHasNoMarks) {
    Desktop& taker_desktop = NewDesktop();
    const Picture taker_picture = taker_desktop.Paint(2);
    HostProcess& taker = View(taker_desktop);
    HostProcess& onlooker = View(NewDesktop());
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(onlooker.Shows(Same(desktop_)));
    Open({&taker, &onlooker});
    Draw(sharer, "line 10 400 600 400");
    ASSERT_TRUE(onlooker.Shows(Showing({Line(10, 400, 600, 400)})));

    taker.Ask("start", "sharing");
    sharer.Await("stopped");
    sharer.Await("viewing 640x480");
    EXPECT_TRUE(sharer.Shows(Same(taker_picture)));
    EXPECT_TRUE(onlooker.Shows(Same(taker_picture)));
}

// Over a still picture the capture pauses; over the live screen it goes on beneath the marks.
TEST_P(Annotation, TheScreenChangesBeneathTheMarksOnlyOnTheLiveScreen) {
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = ShareDesktop();
    ASSERT_TRUE(viewer.Shows(Same(desktop_)));
    Open({&viewer});
    const Picture before = desktop_;
    const Picture after = sharer_desktop_->Paint(1);
    Draw(sharer, "line 20 240 620 240");

    desktop_ = live() ? after : before;
    EXPECT_TRUE(viewer.Shows(Showing({Line(20, 240, 620, 240)})));
    EXPECT_TRUE(Shows(sharer, Showing({Line(20, 240, 620, 240)})));
    // Only the passing of time can show that something does not come.
    if (!live()) {
        EXPECT_FALSE(viewer.Shows(Like(after), HostProcess::kView, kWhileAPictureWouldCome));
    }
}

// Over the live screen only.
class LiveAnnotation : public CodecTest {
protected:
    // The marks' window lies over the shared screen.
    static Check ShowsMarks(std::vector<Mark> marks, const Picture& beneath) {
        return Marked(beneath, std::move(marks), [](const Picture&) { return testing::AssertionSuccess(); });
    }
};
RUN_WITH_BOTH_CODECS(LiveAnnotation);

// The probe takes a new background only when told, so a mark that the capture had taken in would stay in
// its picture after the mark is erased.
TEST_P(LiveAnnotation, TheMarksShowOnTheSharersScreenButAreNotCaptured) {
    Desktop& desktop = NewDesktop();
    const Picture first = desktop.Paint();
    HostProcess& probe = Probe(NewDesktop(), {"--external"});
    HostProcess& sharer = Share(desktop);
    ASSERT_TRUE(ProbeShows(probe, Same(first)));
    sharer.Ask("annotate live", "annotating");
    const std::uint32_t line = Draw(sharer, "line 100 100 500 100");
    ASSERT_TRUE(ScreenShows(desktop, Marked(first, {Line(100, 100, 500, 100)}, Same(first))));

    const Picture second = desktop.Paint(1);
    const Check marked_second = Marked(second, {Line(100, 100, 500, 100)}, Same(second));
    ASSERT_TRUE(ScreenShows(desktop, marked_second));
    ASSERT_TRUE(WaitUntil([&] {
        probe.Ask("background", "done background");
        return static_cast<bool>(marked_second(ProbePicture(probe)));
    }));

    sharer.Send("erase " + std::to_string(line));
    EXPECT_TRUE(ScreenShows(desktop, Marked(second, {}, Same(second))));
    EXPECT_TRUE(ProbeShows(probe, Marked(second, {}, Same(second))));
}

TEST_P(LiveAnnotation, ClicksOnTheMarksReachTheWindowBeneath) {
    Desktop& desktop = NewDesktop();
    InputObserver observer(desktop.xvfb.name());
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Share(desktop);
    viewer.Await("viewing 640x480");
    const Picture beneath = desktop.client.Read(observer.window());
    sharer.Ask("annotate live", "annotating");
    viewer.Await("annotating");
    Draw(viewer, "line 100 200 500 200");
    ASSERT_TRUE(ScreenShows(desktop, ShowsMarks({Line(100, 200, 500, 200)}, beneath)));

    desktop.xvfb.Run({"xdotool", "mousemove", "300", "200", "click", "1"});
    EXPECT_THAT(observer.Take(3), testing::IsSupersetOf({ButtonDown(1, 300, 200), ButtonUp(1, 300, 200)}));
}

// An older participant cannot follow a live background, so the sharer's picture stands still while the marks
// still show on its screen, until the annotation ends: whether it was there before the annotation began or
// came during it.
class OlderParticipant : public LiveAnnotation {
protected:
    // The probe says that it is older, and asks for control, which the sharer reports only after the hello
    // that came the same way.
    static void ClaimToBeOlder(HostProcess& elder, HostProcess& sharer) {
        elder.Ask("hello 4", "done hello 0");
        elder.Ask("request", "done request 0");
        sharer.Await("control requested " + elder.id());
    }

    void KeepsThePictureStill(bool during) {
        Desktop& desktop = NewDesktop();
        const Picture first = desktop.Paint();
        HostProcess& viewer = View(NewDesktop());
        HostProcess& elder = Probe(NewDesktop());
        HostProcess& sharer = Share(desktop);
        ASSERT_TRUE(viewer.Shows(Same(first)));
        if (!during) ClaimToBeOlder(elder, sharer);
        sharer.Ask("annotate live", "annotating");
        viewer.Await("annotating");
        if (during) ClaimToBeOlder(elder, sharer);

        const Picture second = desktop.Paint(1);
        Draw(sharer, "line 100 300 500 300");
        EXPECT_TRUE(ScreenShows(desktop, Marked(second, {Line(100, 300, 500, 300)}, Same(second))));
        EXPECT_TRUE(viewer.Shows(Marked(first, {Line(100, 300, 500, 300)}, Same(first))));
        EXPECT_FALSE(viewer.Shows(Like(second), HostProcess::kView, kWhileAPictureWouldCome));

        sharer.Ask("end", "annotation ended");
        viewer.Await("annotation ended");
        EXPECT_TRUE(ScreenShows(desktop, Same(second)));
        EXPECT_TRUE(viewer.Shows(Same(second)));
    }
};
RUN_WITH_BOTH_CODECS(OlderParticipant);

TEST_P(OlderParticipant, KeepsThePictureStillFromTheStart) {
    KeepsThePictureStill(/*during=*/false);
}

TEST_P(OlderParticipant, StopsThePictureWhenItComesDuringTheAnnotation) {
    KeepsThePictureStill(/*during=*/true);
}

}  // namespace
}  // namespace test
