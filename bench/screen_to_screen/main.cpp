// The whole system from screen to screen: a server, a sharer and a viewer of the example host, each display a
// 1920 x 1080 virtual one, at the default bit rate, with both codecs. Run it from the build folder:
//
//     bin/bench_screen_to_screen [--viewers N] [video|screen]...      (both codecs when none is named)
//
// The sharer's screen shows a page of 14-pixel text, with a stamp in its top left corner: a row of black and
// white blocks for the bits of a counter, over a row of their opposites, so that a blurred reading is
// refused rather than misread. Each painted change counts the stamp up. A thread reads the stamp from the
// viewer's window as often as it can, and the delay of a change is the time from its painting until it, or a
// later one, is first seen there.
//
// Three loads, in this order: the still page; typing, one letter eight times a second; and scrolling, by
// 4 pixels 60 times a second. CPU is that of the three processes together, from /proc/PID/stat. The bit rate
// is counted on the viewer's link, which passes through this program on its way to the server, and is also
// given as the viewer's `stats` line has it. Memory is the sum of the three peaks (VmHWM). The text at rest
// is compared with the sharer's screen after the still load: luma PSNR, or whether it is exact.
//
// With --viewers N, N - 1 more viewers join, each straight to the server, on a display of their own. They are
// not measured, nor counted among the three processes; the table gives their CPU apart, so that the sharer's
// own can be compared with that of a run with one viewer.
//
// It prints the load average with its table, since the figures depend on what else the machine runs.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/screen_to_screen/host.h"
#include "bench/screen_to_screen/measure.h"
#include "bench/screen_to_screen/painter.h"
#include "bench/screen_to_screen/tap.h"
#include "bench/screen_to_screen/watcher.h"
#include "platform/x11/window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace bench::screen_to_screen {
namespace {

struct Load {
    double cpu_cores = 0;
    double cpu[3] = {};      // of the server, the sharer and the viewer
    double others_cpu = 0;   // of the viewers beyond the first, together
    double kbit = 0;         // to the viewer, as counted on its link
    double stated_kbit = 0;  // as the viewer's `stats` line gives it
    double pictures = 0;     // new stamps seen at the viewer, per second
    double median_ms = 0, p95_ms = 0;
    int changes = 0, unseen = 0;
};

struct Result {
    std::string codec;
    int viewers = 1;
    Load still, typing, scrolling;
    std::string rest;        // the text at rest
    double peak_mb[3] = {};  // of the server, the sharer and the viewer
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)))];
}

class Run {
public:
    Run(const std::string& codec, int viewers)
        : sharer_desktop_({.width = kWidth, .height = kHeight, .set_display = false}),
          viewer_desktop_({.width = kWidth, .height = kHeight, .set_display = false}),
          sharer_client_(sharer_desktop_.name()),
          viewer_client_(viewer_desktop_.name()),
          painter_(sharer_client_) {
        result_.codec = codec;
        result_.viewers = viewers;
        sharer_client_.HidePointer();
        viewer_client_.HidePointer();
        painter_.ShowPage();

        const std::string socket = files_.File("conference");
        server_.emplace(std::vector<std::string>{"serve", "--socket", socket, "--codec", codec}, "");
        server_->Await("serving");
        sharer_.emplace(std::vector<std::string>{"share", "--socket", socket}, sharer_desktop_.name());
        sharer_->Await("sharing");
        tap_.emplace(files_.File("tap"), socket);
        viewer_.emplace(std::vector<std::string>{"view", "--socket", files_.File("tap")},
                        viewer_desktop_.name());
        viewer_->Await("viewing");

        if (viewers > 1) {
            others_desktop_.emplace(
                test::XvfbOptions{.width = kWidth, .height = kHeight, .set_display = false});
            for (int i = 1; i < viewers; ++i) {
                others_.emplace_back(std::vector<std::string>{"view", "--socket", socket},
                                     others_desktop_->name());
            }
            for (Host& other : others_)
                other.Await("viewing");
        }
    }

    Result Measure() {
        const x11::Connection& display = viewer_client_.display();
        xcb_window_t view = XCB_NONE;
        for (auto limit = Clock::now() + 20s; view == XCB_NONE; std::this_thread::sleep_for(50ms)) {
            Require(Clock::now() < limit, "find the viewer's window");
            view = ViewOf(display, viewer_->pid());
        }
        const x11::Rect bounds = x11::BoundsOf(display, view).value();
        if (bounds.width != kWidth || bounds.height != kHeight) {
            std::cerr << "the viewer's window is " << bounds.width << 'x' << bounds.height << '\n';
        }
        Watcher watcher(viewer_desktop_.name(), bounds);
        for (auto limit = Clock::now() + 30s; watcher.last() != painter_.count();
             std::this_thread::sleep_for(10ms)) {
            Require(Clock::now() < limit, "see the first picture at the viewer");
        }
        std::this_thread::sleep_for(kSettle);

        result_.still = Still();
        result_.rest = Rest(view);
        result_.typing = Changing(watcher, kTypingTime, kTypingPeriod, [this] { painter_.Type(); });
        result_.scrolling =
            Changing(watcher, std::chrono::seconds(kScrollingSeconds),
                     std::chrono::microseconds(1'000'000 / kScrollsPerSecond), [this] { painter_.Scroll(); });
        const Host* hosts[] = {&*server_, &*sharer_, &*viewer_};
        for (int i = 0; i < 3; ++i)
            result_.peak_mb[i] = hosts[i]->PeakMegabytes();
        return result_;
    }

private:
    struct Mark {
        Clock::time_point at;
        double cpu_seconds[3];
        double others_cpu_seconds;
        long long bytes;  // to the viewer
    };
    Mark Now() const {
        double others = 0;
        for (const Host& other : others_)
            others += other.CpuSeconds();
        return {Clock::now(),
                {server_->CpuSeconds(), sharer_->CpuSeconds(), viewer_->CpuSeconds()},
                others,
                tap_->bytes()};
    }
    void Account(const Mark& start, Load& load) {
        const Mark end = Now();
        const double seconds = std::chrono::duration<double>(end.at - start.at).count();
        for (int i = 0; i < 3; ++i) {
            load.cpu[i] = (end.cpu_seconds[i] - start.cpu_seconds[i]) / seconds;
            load.cpu_cores += load.cpu[i];
        }
        load.others_cpu = (end.others_cpu_seconds - start.others_cpu_seconds) / seconds;
        load.kbit = static_cast<double>(end.bytes - start.bytes) * 8 / 1000 / seconds;
        load.stated_kbit = BitRate(*viewer_);
    }
    // From "stats WxH, F pictures/s, R kbit/s, round trip D ms".
    static double BitRate(Host& node) {
        const std::string stats = node.Ask("stats", "stats ");
        const std::size_t rate = stats.find(" pictures/s, ");
        return rate == std::string::npos ? NAN : std::stod(stats.substr(rate + 13));
    }

    Load Still() {
        Load load;
        const Mark start = Now();
        std::this_thread::sleep_for(kStillTime);
        Account(start, load);
        return load;
    }

    std::string Rest(xcb_window_t view) const {
        const test::Picture shown = viewer_client_.Read(view);
        const test::Picture screen = sharer_client_.Read(sharer_client_.root());
        if (shown.width != screen.width || shown.height != screen.height) return "size differs";
        double error = 0;
        int differing = 0;
        for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
            const double d = Luma(shown.pixels[i]) - Luma(screen.pixels[i]);
            error += d * d;
            differing += shown.pixels[i] != screen.pixels[i];
        }
        char text[80];
        if (differing == 0) {
            (void)std::snprintf(text, sizeof text, "exact");
        } else {
            const double mse = error / static_cast<double>(shown.pixels.size());
            (void)std::snprintf(text, sizeof text, "%.1f dB, %d px differ",
                                10 * std::log10(255.0 * 255.0 / mse), differing);
        }
        return text;
    }

    template <class Change>
    Load Changing(const Watcher& watcher, Clock::duration length, Clock::duration period, Change change) {
        Load load;
        std::vector<std::pair<int, Clock::time_point>> painted;
        const Mark start = Now();
        const int first = painter_.count() + 1;
        for (Clock::time_point next = start.at; next < start.at + length; next += period) {
            std::this_thread::sleep_until(next);
            const Clock::time_point at = Clock::now();
            change();
            painted.emplace_back(painter_.count(), at);
        }
        Account(start, load);
        std::this_thread::sleep_for(kLastLook);

        std::vector<Sighting> seen = watcher.Sightings();
        std::erase_if(seen, [&](const Sighting& sighting) { return sighting.count < first; });
        std::vector<double> delays;
        auto sighting = seen.begin();
        for (const auto& [count, at] : painted) {
            while (sighting != seen.end() && (sighting->count < count || sighting->at < at))
                ++sighting;
            if (sighting == seen.end()) {
                ++load.unseen;
            } else {
                delays.push_back(std::chrono::duration<double, std::milli>(sighting->at - at).count());
            }
        }
        load.changes = static_cast<int>(painted.size());
        load.median_ms = Percentile(delays, 0.5);
        load.p95_ms = Percentile(delays, 0.95);
        const auto in_run = std::count_if(seen.begin(), seen.end(),
                                          [&](const Sighting& s) { return s.at < start.at + length; });
        load.pictures = static_cast<double>(in_run) / std::chrono::duration<double>(length).count();
        return load;
    }

    test::TempDir files_;
    test::Xvfb sharer_desktop_, viewer_desktop_;
    test::XClient sharer_client_, viewer_client_;
    Painter painter_;
    std::optional<Host> server_, sharer_;
    std::optional<Tap> tap_;
    std::optional<Host> viewer_;
    std::optional<test::Xvfb> others_desktop_;
    std::deque<Host> others_;  // a deque, as a node cannot move
    Result result_;
};

void PrintTable(const std::vector<Result>& results) {
    const auto row = [&](const char* name, auto cell) {
        std::printf("%-40s", name);
        for (const Result& result : results)
            std::printf(" | %-28s", cell(result).c_str());
        std::printf("\n");
    };
    const auto number = [](const char* format, double value) {
        char text[64];
        (void)std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    row("", [](const Result& r) {
        return r.codec + " codec" + (r.viewers > 1 ? ", " + std::to_string(r.viewers) + " viewers" : "");
    });
    row("pictures a second, scrolling",
        [&](const Result& r) { return number("%.1f", r.scrolling.pictures); });
    row("median delay, typing / scrolling", [&](const Result& r) {
        return number("%.0f ms", r.typing.median_ms) + number(" / %.0f ms", r.scrolling.median_ms);
    });
    row("95th percentile, typing / scrolling", [&](const Result& r) {
        return number("%.0f ms", r.typing.p95_ms) + number(" / %.0f ms", r.scrolling.p95_ms);
    });
    row("changes never seen, typing / scrolling", [&](const Result& r) {
        return std::to_string(r.typing.unseen) + '/' + std::to_string(r.typing.changes) + " / " +
               std::to_string(r.scrolling.unseen) + '/' + std::to_string(r.scrolling.changes);
    });
    row("text at rest", [](const Result& r) { return r.rest; });
    row("bit rate scrolling, link / stats", [&](const Result& r) {
        return number("%.0f", r.scrolling.kbit) + number(" / %.0f kbit/s", r.scrolling.stated_kbit);
    });
    row("bit rate typing, link / stats", [&](const Result& r) {
        return number("%.0f", r.typing.kbit) + number(" / %.0f kbit/s", r.typing.stated_kbit);
    });
    row("bit rate still, link / stats", [&](const Result& r) {
        return number("%.0f", r.still.kbit) + number(" / %.0f kbit/s", r.still.stated_kbit);
    });
    row("CPU scrolling / typing / still, cores", [&](const Result& r) {
        return number("%.2f", r.scrolling.cpu_cores) + number(" / %.2f", r.typing.cpu_cores) +
               number(" / %.2f", r.still.cpu_cores);
    });
    for (const auto& [name, load] : {std::pair{"  server / sharer / viewer, scrolling", &Result::scrolling},
                                     std::pair{"  server / sharer / viewer, still", &Result::still}}) {
        row(name, [&, member = load](const Result& r) {
            const Load& l = r.*member;
            return number("%.3f", l.cpu[0]) + number(" / %.3f", l.cpu[1]) + number(" / %.3f", l.cpu[2]);
        });
    }
    if (std::any_of(results.begin(), results.end(), [](const Result& r) { return r.viewers > 1; })) {
        row("  the other viewers, scrolling / still", [&](const Result& r) {
            return number("%.2f", r.scrolling.others_cpu) + number(" / %.2f", r.still.others_cpu);
        });
    }
    row("peak memory, three processes",
        [&](const Result& r) { return number("%.0f MB", r.peak_mb[0] + r.peak_mb[1] + r.peak_mb[2]); });
    row("  server / sharer / viewer", [&](const Result& r) {
        return number("%.0f", r.peak_mb[0]) + number(" / %.0f", r.peak_mb[1]) +
               number(" / %.0f MB", r.peak_mb[2]);
    });
}

}  // namespace
}  // namespace bench::screen_to_screen

int main(int argc, char** argv) {
    using bench::screen_to_screen::PrintTable;
    using bench::screen_to_screen::Result;
    using bench::screen_to_screen::Run;
    using test::ReadFile;
    try {
        std::vector<std::string> codecs;
        int viewers = 1;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "--viewers" && i + 1 < argc) {
                viewers = std::stoi(argv[++i]);
                if (viewers < 1) throw std::runtime_error("there must be a viewer");
            } else if (argument == "video" || argument == "screen") {
                codecs.push_back(argument);
            } else {
                throw std::runtime_error("no codec named " + argument);
            }
        }
        if (codecs.empty()) codecs = {"video", "screen"};
        std::vector<Result> results;
        for (const std::string& codec : codecs) {
            std::cerr << "measuring the " << codec << " codec with " << viewers << " viewers\n";
            results.push_back(Run(codec, viewers).Measure());
        }
        std::printf("load average: %s", ReadFile("/proc/loadavg").c_str());
        PrintTable(results);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
