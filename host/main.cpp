// The example host: the least that runs the screen-sharing library. Start reading at node.h.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "host/console.h"
#include "host/node.h"
#include "host/sources.h"
#include "platform/conference/server.h"

namespace host {
namespace {

constexpr const char* kFooter =
    R"(A server holds the conference; each `share` or `view` is a node in it. One node shares at a time.

Commands, one a line on the standard input of a node (its end does not end the node):
  start                   take the token and share; on a viewer too
  stop                    stop sharing or viewing
  save FILE               save what is shown (on a sharer: the screen) as a BMP file
  stats                   print the picture's size and rates
  quit                    end, as do SIGINT, SIGTERM and closing the window
  request | release       viewer: ask for the sharer's mouse and keyboard, or give them back. In control,
                          the keys and the mouse of its window drive the sharer's
  grant N | revoke N      sharer: give node N control, or take it back. A request is only reported
  annotate still | live   sharer: open an annotation over a still picture, or over the live screen
  end                     sharer: close it
  line X1 Y1 X2 Y2        during an annotation, in picture pixels; a left drag draws freehand
  text X Y WORDS
  laser X Y
  erase ID

Events, one a line on the standard output:
  node N | sharing | viewing WxH | stopped | saved FILE | stats ... | error: SENTENCE
  control requested N (on the sharer) | control granted N | control released N
  annotating | annotation ID | annotation ended)";

constexpr int kMaxWindowSide = 7680;

// True only if the whole text is a number that fits the type: "12x" in decimal, an empty text, a
// leading space and an overflow all fail.
template <class Number>
bool Parse(std::string_view text, Number& number, int base = 10) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number, base);
    return error == std::errc() && end == text.end();
}

SsSize ParseSize(std::string_view text) {
    // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not wholly a number. A missing side or a side of 0 fails as well.
    const std::size_t cross = text.find('x');
    SsSize size;
    if (cross == text.npos || !Parse(text.substr(0, cross), size.cx) ||
        !Parse(text.substr(cross + 1), size.cy) || std::min(size.cx, size.cy) < 1 ||
        std::max(size.cx, size.cy) > kMaxWindowSide) {
        throw CLI::ValidationError("--size takes a width and a height of 1 to 7680, such as 1280x720");
    }
    return size;
}

SsWindow ParseWindow(std::string_view text) {
    // "0x1a" loses its prefix, which from_chars would not accept, and reads as 26 in base 16; "1a"
    // alone is refused as decimal.
    const bool hex = text.starts_with("0x");
    std::uint32_t id = 0;
    if (!Parse(text.substr(hex ? 2 : 0), id, hex ? 16 : 10)) {
        throw CLI::ValidationError("--window takes an id as `screenshare list` prints it, or in decimal");
    }
    return id;
}

void Serve(const std::string& socket, bool screen_codec_only) {
    using conference::CodecOffer;
    conference::Server server({.codecs = screen_codec_only ? CodecOffer::kScreenOnly : CodecOffer::kCommon});
    if (const auto error = server.Listen(socket)) {
        throw std::runtime_error("cannot serve at " + socket + ": " + error.message());
    }
    Print("serving ", socket);
    // Keeps the server in scope until SIGINT or SIGTERM; it is destroyed on return.
    WaitForEndSignal();
}

// Declares the command line, parses it and runs the one subcommand given. Parsing writes the
// values into `options` and `codec`, so neither is read for a command before parse has returned.
// Bad input leaves as an exception that main prints.
int Run(int argc, char** argv) {
    CLI::App app("Shares a screen, windows or a camera with the other nodes of a conference.", "screenshare");
    app.require_subcommand(1);
    CLI::App* serve = app.add_subcommand("serve", "Run the conference server");
    CLI::App* share = app.add_subcommand("share", "Join, take the token and share");
    CLI::App* view = app.add_subcommand("view", "Join, and show the share in a window at 0,0");
    CLI::App* list = app.add_subcommand("list", "List the monitors, windows and cameras");
    for (CLI::App* command : {&app, share, view}) {
        command->footer(kFooter);
    }

    NodeOptions options;
    // The three commands can share one field because only one of them runs; `list` needs no
    // server.
    for (CLI::App* command : {serve, share, view}) {
        command->add_option("--socket", options.socket, "The server's Unix socket")
            ->type_name("PATH")
            ->required();
    }
    std::string codec = "video";
    serve->add_option("--codec", codec, "video: H.265 (the default); screen: lossless")
        ->check(CLI::IsMember({"video", "screen"}));
    share->add_option("--monitor", options.source.monitor, "The monitor to share; the primary by default")
        ->type_name("N");
    // take_all lets the option repeat, and the callback sees one value at a time: `--window 0x1a
    // --window 27` leaves 26 and 27 in the list. The pointer is kept so that --camera can exclude
    // this option.
    CLI::Option* windows =
        share->add_option("--window", "Share only this window; repeatable")
            ->type_name("ID")
            ->take_all()
            ->each([&](const std::string& id) { options.source.windows.push_back(ParseWindow(id)); });
    share->add_option("--camera", options.source.camera, "Share this camera, or a .y4m file played as one")
        ->type_name("ID")
        ->excludes(windows);
    view->add_option("--size", "The window's size; the picture's by default")
        ->type_name("WxH")
        ->each([&](const std::string& size) { options.window_size = ParseSize(size); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // This handler must stand before the next: CallForHelp derives from ParseError, so asking
        // for help would otherwise end as an error.
        std::cout << app.help("", CLI::AppFormatMode::All);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(std::string(error.what()) + " (see --help)");
    }

    // Handled before the signals are blocked, so Ctrl+C still ends a listing in the usual way.
    if (list->parsed()) {
        ListSources();
        return EXIT_SUCCESS;
    }
    // Threads started from here on inherit the mask. In one started earlier, a signal could still
    // take its default action and end the process without running the destructors.
    BlockEndSignals();
    if (serve->parsed()) {
        Serve(options.socket, codec == "screen");
    } else {
        // False for `view`, which shares only after a `start` command.
        options.share_at_once = share->parsed();
        Node(options).Run();
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    // Catching here also makes sure that the stack unwinds, so the server or node is destroyed
    // before the process ends; the language does not promise that for an uncaught exception.
    try {
        return host::Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
