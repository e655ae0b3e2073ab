#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/platform/conference/recording_node.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Frame headers: kind, code, key, 0; node; id; length.
const std::string kHello = "00010000 00000000 00000000 00000000";
const std::string kJoin = kHello + "01000000 00000000 01000000 00000000";
const std::string kRequestToken = "03000000 00000000 00000000 00000000";

// A socket that says what a test tells it to, and reads nothing unless told.
class RawSocket {
public:
    explicit RawSocket(const std::string& path) { path.copy(address_.sun_path, sizeof address_.sun_path); }
    ~RawSocket() { close(descriptor_); }

    bool Connect() { return connect(descriptor_, address(), sizeof address_) == 0; }
    bool Bind() { return bind(descriptor_, address(), sizeof address_) == 0; }

    void Write(const std::string& hex) {
        const auto bytes = FromHex(hex);
        send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    bool IsCutOff() {
        pollfd event{.fd = descriptor_, .events = POLLRDHUP};
        return poll(&event, 1, std::chrono::milliseconds(kPatience).count()) == 1;
    }

private:
    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&address_); }

    const int descriptor_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address_{.sun_family = AF_UNIX};
};

using Connection = ConferenceTest;

TEST_F(Connection, JoinsAndLeavesAreAnnouncedAndTheChannelPrecedesTheConfirmation) {
    auto &first = Join(), &second = Connect();
    EXPECT_EQ(second.conference().get_user_record(2), (_tag_vezo_user_record{2, 1002}));
    EXPECT_EQ(second.conference().request_token(), MC_ERR_INVALID_STATE);

    ASSERT_EQ(second.JoinSession(), MC_OK);
    EXPECT_THAT(Heard(second), ElementsAre("node 1 is user 1001", "node 2 is user 1002",
                                           "channel 255 adaptation_channel in 1", "joined 0", "rtp ready"));
    EXPECT_EQ(second.session().get_session_key()->get_key_id(), 1);
    EXPECT_THAT(Heard(first), ElementsAre("node 2 is user 1002"));
    EXPECT_TRUE(first.conference().get_user_record(2));

    second.Data(first.id(), {0x01});
    second.conference().disconnect();
    ASSERT_TRUE(Hears(first, "node 2 left"));
    EXPECT_THAT(Heard(first), ElementsAre("data 1 from 2 01", "node 2 left"));
    EXPECT_FALSE(first.conference().get_user_record(2));
    EXPECT_THAT(Heard(second), IsEmpty());
}

TEST_F(Connection, ANewSessionGetsNothingThatWasMeantForTheOneBefore) {
    auto &sender = Join(), &node = Join();
    node.conference().create_key("/ScreenShare/Stale", 2);
    Connect();  // holds the node back until it is pumped
    sender.Data(node.id(), {0x01});
    sender.Data(sender.id(), {0x02});
    ASSERT_TRUE(PumpUntil({&sender}, [&] { return sender.Peek().back() == "data 1 from 1 02"; }));
    nodes_.back().JoinSession();

    ASSERT_EQ(node.session().leave_request(), MC_OK);
    EXPECT_EQ(node.Data(sender.id(), {0x03}), MC_ERR_INVALID_STATE);
    ASSERT_EQ(node.JoinSession(), MC_OK);
    EXPECT_THAT(Heard(node), ElementsAre("node 3 is user 1003", "channel 255 adaptation_channel in 1",
                                         "joined 0", "rtp ready"));
    EXPECT_EQ(node.conference().get_key("/ScreenShare/Stale"), nullptr);
}

TEST_F(Connection, RequestsDoNotWaitForACallback) {
    auto& node = Connect();
    std::mutex component;
    std::atomic<bool> in_callback = false;
    node.on_signal = [&] {
        in_callback = true;
        const std::lock_guard lock(component);
    };
    node.JoinSession();
    {
        const std::lock_guard lock(component);
        node.Signal(3, "0c000100 0000 0000");
        ASSERT_TRUE(PumpUntil({&node}, [&] { return in_callback.load(); }));
        EXPECT_EQ(node.Media(MSP_DATA_AUX_RTCP, "01"), MC_OK);
        EXPECT_EQ(node.session().leave_request(), MC_OK);
        EXPECT_EQ(node.JoinSession(), MC_OK);  // drops the session that is inside its callback
    }
    node.conference().disconnect();
}

TEST_F(Connection, ServerDeathReachesTheSessionAndTheHost) {
    auto& node = Join();
    server_.Stop();
    ASSERT_TRUE(Hears(node, "lost"));
    EXPECT_THAT(node.Take(), ElementsAre("terminated 3", "lost"));
    EXPECT_EQ(node.Media(MSP_DATA_AUX_RTP, "01"), MC_ERR_DISCONNECTED);
    EXPECT_EQ(node.session().leave_request(), MC_OK);
    EXPECT_THROW(Connect(), std::system_error);
}

TEST_F(Connection, KilledHolderFreesTheTokenEvenInMidFrame) {
    auto& watcher = Join();
    {
        RawSocket holder(server_.socket());
        ASSERT_TRUE(holder.Connect());
        holder.Write(kJoin + kRequestToken + "09050000 00000000 00000000 00100000 0102");
    }
    ASSERT_TRUE(Hears(watcher, "node 2 left"));
    EXPECT_THAT(Heard(watcher), ElementsAre("node 2 is user 1002", testing::StartsWith("token 2"),
                                            testing::StartsWith("token 0"), "node 2 left"));
}

TEST_F(Connection, MalformedFrameEndsThatConnectionOnly) {
    auto& bystander = Join();
    const std::pair<const char*, std::string> cases[] = {
        {"no hello", kRequestToken},
        {"another version", "00020000 00000000 00000000 00000000"},
        {"no session", kHello + kRequestToken},
        {"unknown kind", kJoin + "ff000000 00000000 00000000 00000000"},
        {"the server's own kind", kJoin + "13000000 01000000 00000000 00000000"},
        {"oversized packet", kJoin + "09050000 00000000 00000000 00000100"},
        {"oversized picture", kJoin + "0b000000 00000000 00000000 ffffffff"},
        {"short object", kJoin + "06000000 00000000 00000000 01000000 07"},
        {"unterminated name", kJoin + "06000000 00000000 00000000 2c000000" + std::string(88, '4')},
    };
    for (const auto& [name, bytes] : cases) {
        RawSocket raw(server_.socket());
        ASSERT_TRUE(raw.Connect());
        raw.Write(bytes);
        EXPECT_TRUE(raw.IsCutOff()) << name;
    }
    EXPECT_THAT(Heard(bystander), testing::Each(testing::StartsWith("node ")));
}

class SlowNode : public ConferenceTest {
protected:
    SlowNode() : ConferenceTest({.stall_limit = std::chrono::hours(1)}) {}

    // Each is sent once the viewer has the one before, so that only a third node can lag.
    void Send(RecordingNode& sender, RecordingNode& viewer, std::uint8_t channel, int megabytes) {
        const std::vector<std::uint8_t> megabyte(1'000'000);
        for (int i = 0; i < megabytes; ++i) {
            ASSERT_EQ(sender.Data(MC_NODE_ALL, megabyte, channel), MC_OK);
            ASSERT_TRUE(PumpUntil({&sender, &viewer}, [&] {
                return testing::Value(viewer.Take(), testing::Contains("data 1 from 1 1000000 bytes"));
            }));
        }
    }
};

TEST_F(SlowNode, LosesMediaButNothingElseAndDelaysNobody) {
    auto &sender = Join(), &viewer = Join(), &slow = Join();
    for (auto& node : nodes_) {
        imcc_channel_join_request(node.handle(), kPrivateChannel);
    }
    ForgetAll();
    sender.conference().request_token();  // the slow node reads no further until it is pumped
    Send(sender, viewer, kPrivateChannel, 20);
    sender.Data(slow.id(), {0x01});

    const Lines heard = Heard(slow);
    EXPECT_THAT(heard, testing::Contains("data 1 from 1 1000000 bytes").Times(testing::Le(8)));
    EXPECT_EQ(heard.back(), "data 1 from 1 01");
}

TEST_F(SlowNode, IsDroppedBeforeItsBacklogGrowsWithoutBound) {
    auto &sender = Join(), &viewer = Join(), &slow = Join();
    sender.conference().request_token();
    Send(sender, viewer, kSessionChannel, 72);
    EXPECT_TRUE(Hears(slow, "lost"));
}

struct StalledNode : ConferenceTest {
    StalledNode() : ConferenceTest({.stall_limit = std::chrono::seconds(2)}) {}
};

TEST_F(StalledNode, IsDroppedInTheEnd) {
    auto& sender = Join();
    RawSocket stalled(server_.socket());
    ASSERT_TRUE(stalled.Connect());
    stalled.Write(kJoin + kRequestToken);
    ASSERT_TRUE(Hears(sender, "token 2 020100020000000000000000"));

    sender.Data(MC_NODE_ALL, std::vector<std::uint8_t>(2'000'000));
    EXPECT_TRUE(Hears(sender, "node 2 left"));
}

TEST(ServerSocket, IsPrivateAndReplacesOnlyADeadSocket) {
    const TempDir dir;
    const std::string path = dir.File("socket");
    std::ofstream(path) << "precious";
    EXPECT_EQ(conference::Server().Listen(path), std::errc::address_in_use);
    EXPECT_EQ(ReadFile(path), "precious");
    EXPECT_EQ(conference::Server().Listen(dir.File(std::string(200, 'x'))), std::errc::filename_too_long);

    fs::remove(path);
    ASSERT_TRUE(RawSocket(path).Bind());
    EXPECT_THROW(ConferenceNode{path}, std::system_error);
    {
        conference::Server server;
        ASSERT_FALSE(server.Listen(path));
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(conference::Server().Listen(path), std::errc::address_in_use);
        EXPECT_NO_THROW(ConferenceNode{path});
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(Connection, AnotherUserIsRefusedEvenThroughAnOpenSocket) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can pose as another user";
    const fs::path socket = server_.socket();
    for (const fs::path& path : {socket, socket.parent_path()}) {
        fs::permissions(path, fs::perms::all, fs::perm_options::add);
    }
    RawSocket stranger(socket.filename());
    const fs::path folder = socket.parent_path();
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) _exit(chdir(folder.c_str()) == 0 && setuid(kNobody) == 0 && stranger.Connect() ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);

    stranger.Write(kJoin);
    EXPECT_TRUE(stranger.IsCutOff());
}

}  // namespace
}  // namespace test
