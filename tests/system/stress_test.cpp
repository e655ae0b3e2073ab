// Three nodes driven at random while the sharer's screen keeps changing: they share, stop, take the token
// from one another, grant and take back control and move the mouse, annotate, attach and detach a window,
// hold the picture locked, change properties, leave and join the session, lose their component, and end or
// are killed; some are slow in their sink. One seed gives the whole run:
//
//     SS_STRESS_SEED=N      the seed; it is printed, so that a failed run can be repeated
//     SS_STRESS_SECONDS=S   how long each codec's run lasts; a few seconds by default
//
// Every command must be answered, so a hang fails the run, as does a sanitizer's report or an exit that is
// not clean. At the end one node shares and the other two must show its screen.

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "screenshare/properties.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

constexpr unsigned kDefaultSeed = 1;
constexpr int kDefaultSeconds = 4;
constexpr int kNodes = 3;
constexpr int kPatterns = 4;              // the seeds of the screens painted during the run
constexpr int kFinalPattern = kPatterns;  // painted only at the end, so no earlier picture can pass for it
constexpr int kMaxPauseMs = 80;           // that frames flow between the steps
constexpr std::uint32_t kMaxMarkId = 40;
constexpr int kSlowSinkMs = 5;  // for each call of the sink: slow, yet not falling ever further behind

unsigned long EnvironmentNumber(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoul(value) : fallback;
}

// The properties that a host may change at any time, with the values that the run sets. The first value is
// the default, which the end restores.
struct Property {
    std::uint32_t id;
    std::vector<std::uint32_t> values;
};
const Property kProperties[] = {
    {SS_PROP_MAX_BIT_RATE, {1920, 256, 4000}},
    {SS_PROP_SHARE_STRATEGY, {SS_STRATEGY_CLARITY, SS_STRATEGY_SMOOTHNESS}},
    {SS_PROP_ANNO_DYNAMIC_BG, {0, 1}},
};

enum class Operation {
    kStart,  // takes the token from whoever holds it
    kStop,
    kRequest,
    kGrant,
    kRevoke,
    kRelease,
    kMove,
    kAnnotate,
    kEnd,
    kLine,
    kLaser,
    kErase,
    kAttach,
    kDetach,
    kProperty,
    kLock,  // the picture, held across the steps that follow
    kUnlock,
    kLeave,    // UnInitialize and destroy, as a host does
    kDestroy,  // without UnInitialize
    kJoin,     // a new component, in the session that the node is still in
    kQuit,     // the process ends cleanly, and a new one joins the conference
    kKill,     // the process is killed, and a new one joins
};

// What a node does, as its component last reported it (the probe's command `state`).
struct NodeState {
    enum Activity { kIdle = 0, kViewing = 1, kSharing = 2 };
    int activity = kIdle;
    bool annotating = false;
    std::string controller = "0";  // the node in control
    bool locked = false;           // the picture, by the command `lock`
};

// What an operation needs to do more than be refused.
enum class Needs { kNothing, kAnnotation, kControl, kLock };

struct Choice {
    Operation operation;
    const char* name;
    int weights[3];  // by NodeState::Activity; at most one where the need is not met
    Needs needs = Needs::kNothing;
};

// For a node that has a component.
constexpr Choice kWithComponent[] = {
    {Operation::kStart, "start", {16, 12, 2}},
    {Operation::kStop, "stop", {2, 4, 6}},
    {Operation::kRequest, "request", {2, 6, 0}},
    {Operation::kGrant, "grant", {0, 2, 12}},
    {Operation::kRevoke, "revoke", {0, 0, 4}},
    {Operation::kRelease, "release", {0, 4, 0}, Needs::kControl},
    {Operation::kMove, "move", {0, 16, 0}, Needs::kControl},
    {Operation::kAnnotate, "annotate", {0, 2, 8}},
    {Operation::kEnd, "end", {0, 2, 4}, Needs::kAnnotation},
    {Operation::kLine, "line", {0, 8, 8}, Needs::kAnnotation},
    {Operation::kLaser, "laser", {0, 6, 6}, Needs::kAnnotation},
    {Operation::kErase, "erase", {0, 4, 4}, Needs::kAnnotation},
    {Operation::kAttach, "attach", {4, 8, 2}},
    {Operation::kDetach, "detach", {2, 4, 2}},
    {Operation::kProperty, "prop", {4, 6, 6}},
    {Operation::kLock, "lock", {1, 2, 1}},
    {Operation::kUnlock, "unlock", {2, 8, 2}, Needs::kLock},
    {Operation::kLeave, "leave", {1, 1, 1}},
    {Operation::kDestroy, "destroy", {1, 1, 1}},
    {Operation::kQuit, "quit", {1, 1, 1}},
    {Operation::kKill, "kill", {1, 1, 1}},
};
// For a node whose component is gone.
constexpr Choice kWithoutComponent[] = {
    {Operation::kJoin, "join", {6, 6, 6}},
    {Operation::kQuit, "quit", {1, 1, 1}},
    {Operation::kKill, "kill", {1, 1, 1}},
};

template <std::size_t kCount>
const Choice& Pick(const Choice (&choices)[kCount], const NodeState& state, bool in_control,
                   std::mt19937& random) {
    const auto weight = [&](const Choice& choice) {
        const bool met[] = {true, state.annotating, in_control, state.locked};
        const int full = choice.weights[state.activity];
        return met[static_cast<int>(choice.needs)] ? full : std::min(full, 1);
    };
    int total = 0;
    for (const Choice& choice : choices) {
        total += weight(choice);
    }
    int left = std::uniform_int_distribution(0, total - 1)(random);
    for (const Choice& choice : choices) {
        if ((left -= weight(choice)) < 0) return choice;
    }
    return choices[0];
}

class Stress : public CodecTest {
protected:
    struct Node {
        Desktop* desktop = nullptr;
        HostProcess* process = nullptr;
        bool external = true;  // reads the picture from the library's buffers, or has it drawn into a window
        bool has_component = true;
        NodeState state;  // at the beginning of the step
    };

    Stress()
        : seed_(static_cast<unsigned>(EnvironmentNumber("SS_STRESS_SEED", kDefaultSeed))),
          seconds_(static_cast<int>(EnvironmentNumber("SS_STRESS_SECONDS", kDefaultSeconds))),
          random_(seed_) {}

    // What the node's output says of the shares that it started and the views that it showed.
    void Tally(HostProcess& process) {
        const std::string output = process.process().Output();
        for (const auto& [event, name] : {std::pair{"\ndone share 0\n", "shares"}, {"\nsize ", "views"}}) {
            for (std::size_t at = output.find(event); at != std::string::npos;
                 at = output.find(event, at + 1)) {
                ++counts_[name];
            }
        }
    }

    // Says what the run did, however it ended.
    void TearDown() override {
        for (Node& node : nodes_) {
            if (node.process) Tally(*node.process);
        }
        std::cout << "counted (of the operations: how many, and how many succeeded):";
        for (const auto& [name, count] : counts_) {
            std::cout << ' ' << name << ' ' << count;
            if (const auto found = succeeded_.find(name + ' '); found != succeeded_.end())
                std::cout << '/' << found->second;
        }
        std::cout << std::endl;
    }

    // Some are slow in their sink, and hold the picture locked there.
    void Launch(Node& node) {
        node.external = std::bernoulli_distribution()(random_);
        Arguments arguments;
        if (node.external) arguments.push_back("--external");
        if (Number(0, 3) == 0) arguments.insert(arguments.end(), {"--slow", std::to_string(kSlowSinkMs)});
        node.process = &Probe(*node.desktop, arguments);
        node.has_component = true;
        node.state = {};
    }

    int Number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    Node& OtherThan(const Node& node) {
        Node* other = &nodes_[Number(0, kNodes - 1)];
        while (other == &node) {
            other = &nodes_[Number(0, kNodes - 1)];
        }
        return *other;
    }

    // Mostly one that views, since only a viewer can be given control.
    const std::string& GrantedNode(const Node& sharer) {
        Node& other = OtherThan(sharer);
        if (other.state.activity == NodeState::kViewing || Number(0, 3) == 0) return other.process->id();
        return OtherThan(sharer).process->id();
    }

    // Mostly the one in control.
    std::string RevokedNode(const Node& sharer) {
        return sharer.state.controller != "0" && Number(0, 3) ? sharer.state.controller
                                                              : OtherThan(sharer).process->id();
    }

    // Mostly a mark that was made.
    std::string MarkId() {
        if (marks_.empty() || Number(0, 3) == 0) return std::to_string(Number(1, kMaxMarkId));
        return marks_[Number(0, static_cast<int>(marks_.size()) - 1)];
    }

    // Asks every node that has a component what it does.
    void ReadStates() {
        for (Node& node : nodes_) {
            if (node.has_component) node.process->Send("state");
        }
        for (Node& node : nodes_) {
            if (!node.has_component) continue;
            std::istringstream words(node.process->Await("state "));
            words >> node.state.activity >> node.state.annotating >> node.state.controller;
        }
    }

    std::string Point() { return std::to_string(Number(0, 639)) + ' ' + std::to_string(Number(0, 479)); }

    // Sends the command of an operation, and gives the beginning of the answer to wait for; empty when the
    // operation is over already.
    std::string Begin(Node& node, const Choice& choice) {
        HostProcess& process = *node.process;
        const std::string name = choice.name;
        switch (choice.operation) {
            case Operation::kGrant:
                process.Send(name + ' ' + GrantedNode(node));
                break;
            case Operation::kRevoke:
                process.Send(name + ' ' + RevokedNode(node));
                break;
            case Operation::kMove:
            case Operation::kLaser:
                process.Send(name + ' ' + Point());
                break;
            case Operation::kAnnotate:
                process.Send(name + (Number(0, 1) ? " live" : " still"));
                break;
            case Operation::kLine:
                process.Send(name + ' ' + Point() + ' ' + Point());
                break;
            case Operation::kErase:
                process.Send(name + ' ' + MarkId());
                break;
            case Operation::kProperty: {
                const Property& property = kProperties[Number(0, std::size(kProperties) - 1)];
                process.Send(
                    name + ' ' + std::to_string(property.id) + ' ' +
                    std::to_string(property.values[Number(0, static_cast<int>(property.values.size()) - 1)]));
                break;
            }
            case Operation::kUnlock:
                process.Send(name + " /dev/null");
                break;
            case Operation::kDestroy:
                node.has_component = false;
                process.Send(name);
                return "destroyed threads ";
            case Operation::kLeave:
                node.has_component = false;
                process.Send(name);
                break;
            case Operation::kJoin:
                node.external = std::bernoulli_distribution()(random_);
                node.has_component = true;
                process.Send(name + (node.external ? " external" : " window"));
                break;
            case Operation::kQuit:
                process.Send(name);
                EXPECT_EQ(process.ExitCode(), 0) << "a node that quits";
                Tally(process);
                Launch(node);
                return "";
            case Operation::kKill:
                process.Kill();
                Tally(process);
                Launch(node);
                return "";
            default:
                process.Send(name);
                break;
        }
        return "done " + name + ' ';
    }

    struct Answer {
        Node* node;
        std::string prefix;
    };

    // Waits for the answers of one node, or of all with null, in the order of the commands.
    void Await(std::vector<Answer>& answers, const Node* only = nullptr) {
        std::vector<Answer> left;
        for (const Answer& answer : answers) {
            if (only && answer.node != only) {
                left.push_back(answer);
                continue;
            }
            Node& node = *answer.node;
            const std::string& prefix = answer.prefix;
            const std::string result = node.process->Await(prefix);
            const bool succeeded = result == "0" || result.starts_with("0 ");
            if (succeeded) ++succeeded_[prefix.substr(prefix.find(' ') + 1)];
            if (prefix == "done line " && succeeded) marks_.push_back(result.substr(2));
            if (prefix == "done lock ") node.state.locked = succeeded;
            if (prefix == "done unlock " || prefix == "destroyed threads " || prefix == "done leave ")
                node.state.locked = false;
            if (prefix == "done join " || prefix == "done leave ") {
                EXPECT_EQ(result, "0") << prefix;
            }
        }
        answers = std::move(left);
    }

    // One step: a few operations at once, up to two for a node, and each must be answered. A process ends
    // only once it has answered.
    void Step() {
        ReadStates();
        std::vector<Answer> answers;
        std::map<const Node*, int> operations;
        for (int count = Number(1, 2 * kNodes); count > 0; --count) {
            Node& node = nodes_[Number(0, kNodes - 1)];
            if (++operations[&node] > 2) continue;
            const bool in_control = node.state.controller == node.process->id();
            const Choice& choice = node.has_component
                                       ? Pick(kWithComponent, node.state, in_control, random_)
                                       : Pick(kWithoutComponent, node.state, in_control, random_);
            ++counts_[choice.name];
            if (choice.operation == Operation::kQuit || choice.operation == Operation::kKill)
                Await(answers, &node);
            if (std::string prefix = Begin(node, choice); !prefix.empty()) answers.push_back({&node, prefix});
        }
        Await(answers);
        nodes_[Number(0, kNodes - 1)].desktop->Paint(Number(0, kPatterns - 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(Number(0, kMaxPauseMs)));
    }

    // Every node answers, has a component and the default properties, holds no picture, and shares or views
    // nothing.
    void Settle() {
        for (Node& node : nodes_) {
            if (node.state.locked) {
                EXPECT_EQ(node.process->Ask("unlock /dev/null", "done unlock "), "0");
            }
            if (!node.has_component) {
                EXPECT_EQ(node.process->Ask(node.external ? "join external" : "join window", "done join "),
                          "0");
                node.has_component = true;
            }
            for (const Property& property : kProperties) {
                node.process->Ask(
                    "prop " + std::to_string(property.id) + ' ' + std::to_string(property.values.front()),
                    "done prop ");
            }
            node.process->Ask("stop", "done stop ");
        }
    }

    // In a window that the probe gives each view that starts, since the one that runs may be about to end.
    testing::AssertionResult ShowsInWindow(HostProcess& viewer, const Check& check) {
        viewer.Ask("attach", "done attach ");
        return viewer.Shows(check);
    }

    const unsigned seed_;
    const int seconds_;
    std::mt19937 random_;
    Node nodes_[kNodes];
    std::vector<std::string> marks_;        // the ids that lines were given
    std::map<std::string, int> counts_;     // of the operations, by name
    std::map<std::string, int> succeeded_;  // by the answer's name and a space
};
RUN_WITH_BOTH_CODECS(Stress);

TEST_P(Stress, ThreeNodesSurviveRandomOperationsAndEndShowingTheShare) {
    std::cout << "SS_STRESS_SEED=" << seed_ << " SS_STRESS_SECONDS=" << seconds_ << std::endl;
    SCOPED_TRACE("repeat with SS_STRESS_SEED=" + std::to_string(seed_));
    for (Node& node : nodes_) {
        node.desktop = &NewDesktop();
        Launch(node);
    }

    int steps = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
    while (std::chrono::steady_clock::now() < end && !HasFailure()) {
        Step();
        ++steps;
    }
    counts_["steps"] = steps;
    ASSERT_FALSE(HasFailure());

    Settle();
    Node& sharer = nodes_[Number(0, kNodes - 1)];
    const Picture last = sharer.desktop->Paint(kFinalPattern);
    EXPECT_EQ(sharer.process->Ask("start", "done share "), "0");
    for (Node& viewer : nodes_) {
        if (&viewer == &sharer) continue;
        EXPECT_TRUE(viewer.external ? ProbeShows(*viewer.process, Same(last))
                                    : ShowsInWindow(*viewer.process, Same(last)))
            << (viewer.external ? "an external render" : "a window");
    }
}

}  // namespace
}  // namespace test
