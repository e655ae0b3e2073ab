// Starts and stops a share many times, and shows whether the sharer and the viewer keep what they hold flat:
// resident memory, threads, open descriptors, and the resources of their clients on their X displays. A
// server, a sharer and a viewer of the example host run on two virtual displays. Run it from the build
// folder:
//
//     bin/bench_share_cycles [video|screen]... [--cycles N] [--every N]   (both codecs, 500 cycles, every 50)
//
// A cycle is the sharer's `stop`, awaited as "stopped" at both nodes, a change on the sharer's screen, and
// its `start`, awaited as "sharing" and "viewing". Every so many cycles, once the threads and descriptors of
// both nodes have settled, it samples each node: VmRSS from /proc/PID/status, the entries of /proc/PID/task
// and /proc/PID/fd, and through the X-Resource extension the resources and pixmap bytes of every client that
// the node's process holds on its display.
//
// Threads, descriptors and X resources are flat when every sample equals the first one; memory when no sample
// after the warm-up lies more than kMemorySlack above the one that ends the warm-up. What grew is listed:
// the descriptors' targets, the threads' names and the X resource types that are new since the first sample.
// The trace file is left out of the descriptors: a process opens it once, when it first writes a line there.

#include <dirent.h>
#include <unistd.h>
#include <xcb/res.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/host_node.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDefaultCycles = 500;
constexpr int kDefaultEvery = 50;
constexpr int kWarmUpSamples = 2;           // memory is judged from the end of these on
constexpr long long kMemorySlackKb = 4096;  // kMemorySlack
constexpr auto kSettleStep = 100ms;         // between readings that must agree before a sample
constexpr int kSettledReadings = 3;
constexpr auto kSettleLimit = 5s;
constexpr std::string_view kTraceFile = "/screenshare.log";

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("cannot " + what);
}

// ---- What a process holds

using Counts = std::map<std::string, long long>;

std::string ProcPath(pid_t pid, const std::string& rest) {
    return "/proc/" + std::to_string(pid) + "/" + rest;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

long long ResidentKb(pid_t pid) {
    const std::string status = test::ReadFile(ProcPath(pid, "status"));
    const std::size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : std::stoll(status.substr(at + 6));
}

// Descriptors by what they lead to, with socket and pipe numbers left out, so that counts compare.
Counts DescriptorTargets(pid_t pid) {
    Counts targets;
    const std::string folder = ProcPath(pid, "fd");
    for (const std::string& fd : Entries(folder)) {
        char target[512];
        const ssize_t length = readlink((folder + "/" + fd).c_str(), target, sizeof target - 1);
        if (length < 0) continue;  // closed since the listing
        std::string text(target, static_cast<std::size_t>(length));
        if (const std::size_t colon = text.find(":["); colon != std::string::npos) text.resize(colon);
        if (text.ends_with(kTraceFile)) continue;  // opened when the first line is written to it
        ++targets[text];
    }
    return targets;
}

Counts ThreadNames(pid_t pid) {
    Counts names;
    const std::string folder = ProcPath(pid, "task");
    for (const std::string& task : Entries(folder)) {
        std::string name = test::ReadFile(folder + "/" + task + "/comm");
        if (name.empty()) continue;  // ended since the listing
        if (name.back() == '\n') name.pop_back();
        ++names[name];
    }
    return names;
}

long long Total(const Counts& counts) {
    long long total = 0;
    for (const auto& [name, count] : counts)
        total += count;
    return total;
}

// The resources of all the clients that a process holds on a display, by type.
class XResources {
public:
    explicit XResources(const std::string& display_name) : client_(display_name) {
        Require(display().Extension(xcb_res_id) != nullptr, "find the X-Resource extension");
    }

    struct Held {
        int clients = 0;
        Counts types;
        long long pixmap_bytes = 0;
    };

    Held Of(pid_t pid) const {
        const auto c = display().get();
        const xcb_res_client_id_spec_t everyone{XCB_NONE, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto ids =
            display().Await(xcb_res_query_client_ids_reply, xcb_res_query_client_ids(c, 1, &everyone));
        Require(ids != nullptr, "list the X clients");
        Held held;
        for (auto id = xcb_res_query_client_ids_ids_iterator(ids.get()); id.rem > 0;
             xcb_res_client_id_value_next(&id)) {
            // The id names the client by its resource base, and its value is the process id.
            const auto& [owner, length] = *id.data;
            if (length == 0 || *xcb_res_client_id_value_value(id.data) != static_cast<std::uint32_t>(pid))
                continue;
            ++held.clients;
            const std::uint32_t base = owner.client;
            const auto resources = display().Await(xcb_res_query_client_resources_reply,
                                                   xcb_res_query_client_resources(c, base));
            const auto pixmaps = display().Await(xcb_res_query_client_pixmap_bytes_reply,
                                                 xcb_res_query_client_pixmap_bytes(c, base));
            if (!resources || !pixmaps) continue;  // the client has gone since the listing
            for (auto type = xcb_res_query_client_resources_types_iterator(resources.get()); type.rem > 0;
                 xcb_res_type_next(&type)) {
                held.types[AtomName(type.data->resource_type)] += type.data->count;
            }
            held.pixmap_bytes += static_cast<long long>(pixmaps->bytes) +
                                 (static_cast<long long>(pixmaps->bytes_overflow) << 32);
        }
        return held;
    }

private:
    const x11::Connection& display() const { return client_.display(); }

    std::string AtomName(xcb_atom_t atom) const {
        const auto reply = display().Await(xcb_get_atom_name_reply, xcb_get_atom_name(display().get(), atom));
        if (!reply) return std::to_string(atom);
        return std::string(xcb_get_atom_name_name(reply.get()),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }

    test::XClient client_;
};

struct Sample {
    int cycle = 0;
    long long resident_kb = 0;
    Counts threads, descriptors;
    XResources::Held x;
};

// ---- The processes

using Host = bench::HostNode;

// ---- One run

struct Node {
    const char* name;
    std::vector<Sample> samples;
};

class Run {
public:
    explicit Run(const std::string& codec)
        : sharer_desktop_({.width = kWidth, .height = kHeight, .set_display = false}),
          viewer_desktop_({.width = kWidth, .height = kHeight, .set_display = false}),
          sharer_client_(sharer_desktop_.name()),
          sharer_x_(sharer_desktop_.name()),
          viewer_x_(viewer_desktop_.name()) {
        Paint(0);
        const std::string socket = files_.File("conference");
        server_.emplace(std::vector<std::string>{"serve", "--socket", socket, "--codec", codec}, "");
        server_->Await("serving");
        viewer_.emplace(std::vector<std::string>{"view", "--socket", socket}, viewer_desktop_.name());
        viewer_->Await("node ");
        sharer_.emplace(std::vector<std::string>{"share", "--socket", socket}, sharer_desktop_.name());
        sharer_->Await("sharing");
        viewer_->Await("viewing ");
    }

    // The sharer's samples, then the viewer's.
    std::pair<Node, Node> Cycle(int cycles, int every) {
        Node sharer{"sharer", {}}, viewer{"viewer", {}};
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            sharer_->Send("stop");
            sharer_->Await("stopped");
            viewer_->Await("stopped");
            Paint(cycle);
            sharer_->Send("start");
            sharer_->Await("sharing");
            viewer_->Await("viewing ");
            if (cycle == 1 || cycle % every == 0) {
                Settle();
                sharer.samples.push_back(Take(cycle, sharer_->pid(), sharer_x_));
                viewer.samples.push_back(Take(cycle, viewer_->pid(), viewer_x_));
                std::cerr << "  cycle " << cycle << '\n';
            }
        }
        return {std::move(sharer), std::move(viewer)};
    }

private:
    // A change for each cycle, so that the picture the share starts with is new.
    void Paint(int cycle) {
        const x11::Rect area{0, 0, kWidth, kHeight};
        sharer_client_.Fill(sharer_client_.root(), area, 0x102030u * static_cast<std::uint32_t>(cycle % 8));
        sharer_client_.Fill(sharer_client_.root(), {cycle % (kWidth - 64), kHeight / 2, 64, 64}, 0xFFFFFF);
    }

    // Until both nodes' threads and descriptors have stayed the same for a while: a stop's threads end and a
    // start's begin some time after its event.
    void Settle() const {
        const auto reading = [this] {
            return std::vector<long long>{
                Total(ThreadNames(sharer_->pid())), Total(DescriptorTargets(sharer_->pid())),
                Total(ThreadNames(viewer_->pid())), Total(DescriptorTargets(viewer_->pid()))};
        };
        auto last = reading();
        int same = 0;
        for (const auto limit = std::chrono::steady_clock::now() + kSettleLimit;
             same < kSettledReadings && std::chrono::steady_clock::now() < limit;) {
            std::this_thread::sleep_for(kSettleStep);
            auto now = reading();
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
    }

    static Sample Take(int cycle, pid_t pid, const XResources& x) {
        return {cycle, ResidentKb(pid), ThreadNames(pid), DescriptorTargets(pid), x.Of(pid)};
    }

    test::TempDir files_;
    test::Xvfb sharer_desktop_, viewer_desktop_;
    test::XClient sharer_client_;
    XResources sharer_x_, viewer_x_;
    std::optional<Host> server_, viewer_, sharer_;
};

// ---- The table

// What there is more of in `now` than in `then`, as "name +n".
std::string Growth(const Counts& then, const Counts& now) {
    std::string text;
    for (const auto& [name, count] : now) {
        const auto before = then.find(name);
        const long long more = count - (before == then.end() ? 0 : before->second);
        if (more > 0) text += (text.empty() ? "" : ", ") + name + " +" + std::to_string(more);
    }
    return text.empty() ? "nothing" : text;
}

// Prints the node's table and says whether it stayed flat; true if it did.
bool Report(const std::string& codec, const Node& node) {
    std::printf("\n%s codec, %s\n", codec.c_str(), node.name);
    std::printf("%8s | %10s | %7s | %11s | %9s | %11s | %12s\n", "cycle", "VmRSS MB", "threads",
                "descriptors", "X clients", "X resources", "X pixmap KB");
    for (const Sample& s : node.samples) {
        std::printf("%8d | %10.1f | %7lld | %11lld | %9d | %11lld | %12.0f\n", s.cycle,
                    static_cast<double>(s.resident_kb) / 1024, Total(s.threads), Total(s.descriptors),
                    s.x.clients, Total(s.x.types), static_cast<double>(s.x.pixmap_bytes) / 1024);
    }

    // The first sample is taken after cycle 1; the comparison starts at the first of the regular ones.
    const std::vector<Sample>& all = node.samples;
    const Sample& first = all.size() > 1 ? all[1] : all.front();
    const Sample& warm = all[std::min<std::size_t>(kWarmUpSamples, all.size() - 1)];
    bool threads = true, descriptors = true, x = true;
    long long highest_kb = warm.resident_kb;
    for (std::size_t i = &first - all.data(); i < all.size(); ++i) {
        threads = threads && Total(all[i].threads) == Total(first.threads);
        descriptors = descriptors && Total(all[i].descriptors) == Total(first.descriptors);
        x = x && all[i].x.types == first.x.types && all[i].x.clients == first.x.clients &&
            all[i].x.pixmap_bytes == first.x.pixmap_bytes;
        if (&all[i] >= &warm) highest_kb = std::max(highest_kb, all[i].resident_kb);
    }
    const long long memory_growth_kb = highest_kb - warm.resident_kb;
    const bool memory = memory_growth_kb <= kMemorySlackKb;

    const Sample& last = all.back();
    const auto verdict = [](bool flat) { return flat ? "flat" : "GROWS"; };
    std::printf("memory: %s, at most %.1f MB above cycle %d (allowed %.0f MB)\n", verdict(memory),
                static_cast<double>(memory_growth_kb) / 1024, warm.cycle,
                static_cast<double>(kMemorySlackKb) / 1024);
    std::printf("threads: %s", verdict(threads));
    if (!threads)
        std::printf(", new since cycle %d: %s", first.cycle, Growth(first.threads, last.threads).c_str());
    std::printf("\ndescriptors: %s", verdict(descriptors));
    if (!descriptors) {
        std::printf(", new since cycle %d: %s", first.cycle,
                    Growth(first.descriptors, last.descriptors).c_str());
    }
    std::printf("\nX resources: %s", verdict(x));
    if (!x) {
        std::printf(", since cycle %d: clients %d to %d, pixmap bytes %lld to %lld, new: %s", first.cycle,
                    first.x.clients, last.x.clients, first.x.pixmap_bytes, last.x.pixmap_bytes,
                    Growth(first.x.types, last.x.types).c_str());
    }
    std::printf("\n");
    return memory && threads && descriptors && x;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> codecs;
    int cycles = kDefaultCycles, every = kDefaultEvery;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            if ((argument == "--cycles" || argument == "--every") && i + 1 < argc) {
                (argument == "--cycles" ? cycles : every) = std::stoi(argv[++i]);
            } else if (argument == "video" || argument == "screen") {
                codecs.push_back(argument);
            } else {
                throw std::runtime_error("unknown argument " + argument);
            }
        }
        Require(cycles > 0 && every > 0, "run fewer than one cycle");
        if (codecs.empty()) codecs = {"video", "screen"};

        bool flat = true;
        for (const std::string& codec : codecs) {
            std::cerr << cycles << " cycles with the " << codec << " codec\n";
            const auto [sharer, viewer] = Run(codec).Cycle(cycles, every);
            flat = Report(codec, sharer) && flat;
            flat = Report(codec, viewer) && flat;
        }
        std::printf("\n%s\n", flat ? "all flat" : "something grows");
        return flat ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
