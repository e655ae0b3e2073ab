/*
 * Checks the library's binary interface and the example host as its user meets it. The first two
 * tests run a binary tool on the library file and read its output. The others start host processes
 * through the fixture and judge them by printed lines, error text and exit code. Listing needs no
 * server; the other host tests start one first, since viewers and sharers meet over its socket.
 */
#include <csignal>
#include <regex>

#include "tests/support/wait.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using testing::HasSubstr;

TEST(Library, ExportsOnlyItsTwoFunctions) {
    ChildProcess symbols({"nm", "--dynamic", "--defined-only", "--format=just-symbols", LIBRARY_FILE});
    ASSERT_EQ(symbols.Wait(), 0) << symbols.Errors();
    // nm sorts symbols by name, so the order of the two lines is fixed and one export more or
    // fewer fails the comparison.
    EXPECT_EQ(symbols.Output(), "CreateComponentSS\nDestroyComponentSS\n");
}

// Our layers, the C and C++ runtimes, and a sanitizer's.
TEST(Library, LinksOnlyOurLayersAndTheRuntimes) {
    ChildProcess dynamic({"readelf", "--dynamic", LIBRARY_FILE});
    ASSERT_EQ(dynamic.Wait(), 0) << dynamic.Errors();
    // Captures the name between the brackets: a line with (NEEDED) and [libm.so.6] yields
    // libm.so.6.
    const std::regex needed(R"(\(NEEDED\)[^\[]*\[([^\]]+)\])");
    const std::regex allowed(
        R"(lib(vok_vezo_\w+|QOR_Video)\.so|lib(stdc\+\+|m|c|gcc_s|asan|ubsan|tsan)\.so\.\d+|ld-linux.*)");
    const std::string output = dynamic.Output();
    int count = 0;
    for (std::sregex_iterator each(output.begin(), output.end(), needed), end; each != end; ++each, ++count) {
        EXPECT_TRUE(std::regex_match((*each)[1].str(), allowed)) << (*each)[1];
    }
    // If the pattern found no entry, the loop would check nothing and the test would pass, so at
    // least one is required.
    EXPECT_GT(count, 0) << output;
}

using ExampleHost = SystemTest;

TEST_F(ExampleHost, WhatCannotRunGivesOneClearLineAndFails) {
    Serve();
    // A pointer, so that a case can pass null to run without a display.
    Desktop* const desktop = &NewDesktop();
    const struct {
        Arguments arguments;
        Desktop* desktop;
        const char* complaint;
    } cases[] = {
        {{}, desktop, "--help"},
        {{"view"}, desktop, "--socket"},
        {{"view", "--socket", socket(), "--size", "0x10"}, desktop, "--size"},
        {{"view", "--socket", files_.File("absent")}, desktop, "server"},
        {{"view", "--socket", socket()}, nullptr, "display"},
        {{"serve", "--socket", socket()}, nullptr, "in use"},
        {{"share", "--socket", socket(), "--monitor", "1"}, desktop, "no monitor 1"},
        {{"share", "--socket", socket(), "--window", "0xbad"}, desktop, "no window 0xbad"},
        {{"share", "--socket", socket(), "--camera", "absent.y4m"}, desktop, "no camera absent.y4m"},
    };
    for (const auto& each : cases) {
        HostProcess& host = Launch(each.arguments, each.desktop);
        EXPECT_EQ(host.ExitCode(), 1) << each.complaint;
        // The pattern has to match the whole error output, so a second line or a missing newline
        // fails.
        EXPECT_THAT(host.process().Errors(), testing::MatchesRegex("error: [^\n]*\n"));
        EXPECT_THAT(host.process().Errors(), HasSubstr(each.complaint));
    }
}

TEST_F(ExampleHost, ListsMonitorsAndWindows) {
    Desktop& desktop = NewDesktop();
    // The second monitor starts where the first ends, at x 400, so monitor 1 reads 240x300+400+0.
    desktop.xvfb.SetMonitors({{0, 0, 400, 480}, {400, 0, 240, 300}});
    const xcb_window_t window = desktop.client.CreateWindow({.title = "Größe"});

    HostProcess& list = Launch({"list"}, &desktop);
    EXPECT_THAT(list.Await("monitor 1 "), testing::StartsWith("240x300+400+0"));
    EXPECT_EQ(list.Await("window "), (std::ostringstream() << "0x" << std::hex << window << " Größe").str());
    EXPECT_EQ(list.ExitCode(), 0);
}

TEST_F(ExampleHost, OutlivesBadCommandsAndTheEndOfItsInput) {
    Serve();
    HostProcess& viewer = View(NewDesktop());
    for (const char* command :
         {"dance", "grant", "grant 1 2", "save x.bmp", "line 1 2 3 4", "annotate live"}) {
        viewer.Ask(command, "error: ");
    }
    viewer.process().CloseInput();

    // The share starts only after the input is closed, so reaching the view shows that the viewer
    // still works without it.
    Share(NewDesktop());
    viewer.Await("viewing");
    viewer.process().Signal(SIGINT);
    EXPECT_EQ(viewer.ExitCode(), 0);
}

// As a window manager asks it to close, in mid-share.
TEST_F(ExampleHost, EndsCleanlyWhenItsWindowIsClosed) {
    Serve();
    Desktop& desktop = NewDesktop();
    HostProcess& viewer = View(desktop);
    Share(NewDesktop());
    viewer.Await("viewing ");
    const xcb_window_t window = viewer.Window();
    ASSERT_NE(window, XCB_NONE);

    const x11::Connection& display = desktop.client.display();
    xcb_client_message_event_t close{.response_type = XCB_CLIENT_MESSAGE,
                                     .format = 32,
                                     .window = window,
                                     .type = display.Atom("WM_PROTOCOLS")};
    close.data.data32[0] = display.Atom("WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the X server delivers the event to the client that created the
    // window.
    xcb_send_event(display.get(), /*propagate=*/0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&close));
    display.Sync();
    EXPECT_EQ(viewer.ExitCode(), 0);
}

TEST_F(ExampleHost, OnlyTheLastOfSeveralQuickCommandsCounts) {
    Serve();
    HostProcess& node = View(NewDesktop());
    // Sent together, since an Ask for each would wait for its answer and the commands would never
    // overlap.
    node.Send("start\nstop\nstart");
    // The first start may be answered before the stop is read; however they interleave, the last
    // command decides.
    EXPECT_TRUE(WaitUntil([&] { return node.Ask("stats", "stats ").starts_with("640x480,"); }));
    node.Send("quit");
    EXPECT_EQ(node.ExitCode(), 0);
    EXPECT_THAT(node.process().Output(), testing::Not(HasSubstr("error")));
}

}  // namespace
}  // namespace test
