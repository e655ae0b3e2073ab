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

#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "bench/host_node.h"
#include "platform/x11/image.h"
#include "platform/x11/window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

constexpr auto kSettle = 10s;  // the video codec refines the first picture for some seconds at full rate
constexpr auto kStillTime = 15s;
constexpr auto kTypingTime = 12s;
constexpr int kScrollingSeconds = 12;
constexpr auto kLastLook = 500ms;  // how long the viewer is watched after the last change
constexpr auto kTypingPeriod = 125ms;
constexpr int kScrollsPerSecond = 60;
constexpr int kScrollStep = 4;

constexpr int kLinePitch = 17;
// A scrolling load's worth of page, beyond which it wraps.
constexpr int kScrollRows = kScrollStep * kScrollsPerSecond * kScrollingSeconds + kHeight;
constexpr int kTypedLineY = kLinePitch * 20;  // the row that typing writes into
constexpr int kLetterWidth = 9;
constexpr int kPageRows = kScrollRows + kLinePitch;  // the typed line's letters lie below the page

// The stamp.
constexpr int kBits = 16;
constexpr int kBlock = 16;
constexpr int kStampWidth = kBits * kBlock;
constexpr int kStampHeight = 2 * kBlock;
constexpr int kMinContrast = 64;  // of luma, between a block and its opposite

int Luma(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("cannot " + what);
}

// ---- The processes

using test::ReadFile;

// utime + stime.
double CpuSeconds(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stoll(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long long Field(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name);
    return at == std::string::npos ? 0 : std::stoll(text.substr(at + name.size()));
}

class Host : public bench::HostNode {
public:
    using HostNode::HostNode;

    double CpuSeconds() const { return ::CpuSeconds(pid()); }
    double PeakMegabytes() const {
        return static_cast<double>(Field(ReadFile("/proc/" + std::to_string(pid()) + "/status"), "VmHWM:")) /
               1024;
    }
};

// ---- The sharer's screen

// Random words, which compress worse than prose does, and below them the letters that typing shows.
std::vector<std::uint32_t> DrawPage() {
    std::vector<std::uint32_t> page(static_cast<std::size_t>(kWidth) * kPageRows, 0xFFFFFF);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(page.data()), CAIRO_FORMAT_RGB24, kWidth, kPageRows, kWidth * 4);
    cairo_t* cairo = cairo_create(surface);
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, 14);
    std::mt19937 random;
    std::string line(280, ' ');
    for (int y = 14; y < kScrollRows; y += kLinePitch) {
        for (char& letter : line) {
            letter = random() % 6 ? static_cast<char>('a' + random() % 26) : ' ';
        }
        cairo_move_to(cairo, 4, y);
        cairo_show_text(cairo, line.c_str());
    }
    for (int x = 4; x + kLetterWidth <= kWidth; x += kLetterWidth) {
        const char letter[] = {static_cast<char>('a' + random() % 26), 0};
        cairo_move_to(cairo, x, kScrollRows + 14);
        cairo_show_text(cairo, letter);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return page;
}

// Paints the sharer's root: the page at some scroll, letters typed over it, and the stamp.
class Painter {
public:
    explicit Painter(const test::XClient& client) : display_(client.display()) {
        const auto c = display_.get();
        const int depth = display_.screen().root_depth;
        page_ = display_.NewId();
        xcb_create_pixmap(c, depth, page_, display_.root(), kWidth, kPageRows);
        copy_ = NewGc(0);
        black_ = NewGc(0x000000);
        white_ = NewGc(0xFFFFFF);

        const std::vector<std::uint32_t> page = DrawPage();
        constexpr int kStrip = 64;
        x11::Image strip(display_);
        for (int y = 0; y < kPageRows; y += kStrip) {
            const int rows = std::min(kStrip, kPageRows - y);
            Require(strip.Resize(kWidth, rows), "make an image");
            std::copy_n(page.begin() + static_cast<std::ptrdiff_t>(y) * kWidth, rows * kWidth, strip.row(0));
            Require(strip.Put(page_, copy_, depth, 0, y), "upload the page");
        }
    }

    // The picture that the stamp counts.
    int count() const { return count_; }

    void ShowPage() {
        Copy(0, 0, 0, 0, kWidth, kHeight);
        Stamp();
    }
    void Type() {
        const int x = 4 + (letters_++ % ((kWidth - 8) / kLetterWidth)) * kLetterWidth;
        Copy(x, kScrollRows, x, kTypedLineY, kLetterWidth, kLinePitch);
        Stamp();
    }
    void Scroll() {
        top_ = (top_ + kScrollStep) % (kScrollRows - kHeight);
        Copy(0, top_, 0, 0, kWidth, kHeight);
        Stamp();
    }

private:
    xcb_gcontext_t NewGc(std::uint32_t colour) const {
        const xcb_gcontext_t gc = display_.NewId();
        const std::uint32_t values[] = {colour, 0};
        xcb_create_gc(display_.get(), gc, display_.root(), XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                      values);
        return gc;
    }
    void Copy(int from_x, int from_y, int x, int y, int width, int height) const {
        xcb_copy_area(display_.get(), page_, display_.root(), copy_, static_cast<std::int16_t>(from_x),
                      static_cast<std::int16_t>(from_y), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height));
    }
    // Drawn after the change, so that a stamp seen means its change is seen.
    void Stamp() {
        ++count_;
        std::vector<xcb_rectangle_t> ones, zeros;
        for (int bit = 0; bit < kBits; ++bit) {
            const bool one = (count_ >> bit) & 1;
            const auto x = static_cast<std::int16_t>(bit * kBlock);
            (one ? ones : zeros).push_back({x, 0, kBlock, kBlock});
            (one ? zeros : ones).push_back({x, kBlock, kBlock, kBlock});
        }
        const auto c = display_.get();
        xcb_poly_fill_rectangle(c, display_.root(), white_, static_cast<std::uint32_t>(ones.size()),
                                ones.data());
        xcb_poly_fill_rectangle(c, display_.root(), black_, static_cast<std::uint32_t>(zeros.size()),
                                zeros.data());
        Require(display_.Sync(), "paint the sharer's screen");
    }

    const x11::Connection& display_;
    xcb_pixmap_t page_ = XCB_NONE;
    xcb_gcontext_t copy_ = XCB_NONE, black_ = XCB_NONE, white_ = XCB_NONE;
    int count_ = 0;
    int letters_ = 0;
    int top_ = 0;
};

// ---- The viewer's link

// Stands between the viewer and the server, passing all on and counting the bytes that reach the viewer.
class Tap {
public:
    Tap(const std::string& path, std::string server) : server_(std::move(server)) {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = AddressOf(path);
        Require(listener_ >= 0 &&
                    bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    listen(listener_, 4) == 0,
                "listen at " + path);
        Require(pipe2(wake_, O_CLOEXEC) == 0, "make a pipe");
        thread_ = std::thread([this] { Run(); });
    }
    ~Tap() {
        (void)!write(wake_[1], "", 1);
        thread_.join();
        for (const auto& [viewer, server] : links_) {
            close(viewer);
            close(server);
        }
        for (const int descriptor : {listener_, wake_[0], wake_[1]})
            close(descriptor);
    }

    long long bytes() const { return bytes_; }

private:
    static sockaddr_un AddressOf(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Require(path.size() < sizeof address.sun_path, "use so long a socket path");
        std::copy(path.begin(), path.end(), address.sun_path);
        return address;
    }
    static bool Pass(int from, int to, std::vector<char>& buffer, long long* count) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got <= 0) return false;
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t now = write(to, buffer.data() + sent, static_cast<std::size_t>(got - sent));
            if (now <= 0) return false;
            sent += now;
        }
        if (count) *count += got;
        return true;
    }
    void Run() {
        std::vector<char> buffer(1 << 18);
        for (;;) {
            std::vector<pollfd> waits{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const auto& [viewer, server] : links_) {
                waits.push_back({viewer, POLLIN, 0});
                waits.push_back({server, POLLIN, 0});
            }
            if (poll(waits.data(), waits.size(), -1) < 0) continue;
            if (waits[0].revents) return;
            if (waits[1].revents) Accept();
            for (std::size_t i = 0; i < links_.size(); ++i) {
                auto& [viewer, server] = links_[i];
                const bool ok = (!waits[2 + 2 * i].revents || Pass(viewer, server, buffer, nullptr)) &&
                                (!waits[3 + 2 * i].revents || Pass(server, viewer, buffer, &counted_));
                bytes_ = counted_;
                if (!ok) {
                    close(viewer);
                    close(server);
                    viewer = server = -1;
                }
            }
            std::erase_if(links_, [](const auto& link) { return link.first < 0; });
        }
    }
    void Accept() {
        const int viewer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (viewer < 0) return;
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = AddressOf(server_);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(viewer);
            if (server >= 0) close(server);
            return;
        }
        links_.emplace_back(viewer, server);
    }

    const std::string server_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::vector<std::pair<int, int>> links_;
    long long counted_ = 0;
    std::atomic<long long> bytes_ = 0;
    std::thread thread_;
};

// ---- The viewer's window

xcb_window_t ViewOf(const x11::Connection& display, pid_t pid) {
    const std::vector<std::uint32_t> pids{static_cast<std::uint32_t>(pid)};
    for (const xcb_window_t top_level : x11::Children(display, display.root())) {
        const xcb_window_t window = x11::ClientOf(display, top_level);
        if (x11::GetWords(display, window, "_NET_WM_PID") == pids &&
            x11::GetText(display, window, "_NET_WM_NAME") == "screenshare" &&
            x11::IsViewable(display, window)) {
            return window;
        }
    }
    return XCB_NONE;
}

struct Sighting {
    int count;
    Clock::time_point at;
};

// Reads the stamp in the viewer's window, on its own thread, and notes each new count with its time.
class Watcher {
public:
    Watcher(const std::string& display_name, x11::Rect window)
        : client_(display_name), window_(window), thread_([this] { Run(); }) {}
    ~Watcher() {
        stop_ = true;
        thread_.join();
    }

    std::vector<Sighting> Sightings() const {
        const std::lock_guard lock(mutex_);
        return sightings_;
    }
    int last() const {
        const std::lock_guard lock(mutex_);
        return sightings_.empty() ? 0 : sightings_.back().count;
    }

private:
    void Run() {
        x11::Image image(client_.display());
        Require(image.Resize(kStampWidth, kStampHeight), "make an image");
        while (!stop_) {
            if (!image.Get(client_.root(), window_.x, window_.y)) break;
            const Clock::time_point now = Clock::now();
            if (const auto count = Decode(image); count && *count != last()) {
                const std::lock_guard lock(mutex_);
                sightings_.push_back({*count, now});
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    static int Mean(const x11::Image& image, int bit, int row) {
        int sum = 0;
        for (int y = row * kBlock + 5; y < row * kBlock + 11; ++y) {
            for (int x = bit * kBlock + 5; x < bit * kBlock + 11; ++x)
                sum += Luma(image.row(y)[x]);
        }
        return sum / 36;
    }
    static std::optional<int> Decode(const x11::Image& image) {
        int count = 0;
        for (int bit = 0; bit < kBits; ++bit) {
            const int top = Mean(image, bit, 0), bottom = Mean(image, bit, 1);
            if (std::abs(top - bottom) < kMinContrast) return std::nullopt;
            if (top > bottom) count |= 1 << bit;
        }
        return count;
    }

    test::XClient client_;
    const x11::Rect window_;
    mutable std::mutex mutex_;
    std::vector<Sighting> sightings_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// ---- One run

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

int main(int argc, char** argv) {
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
