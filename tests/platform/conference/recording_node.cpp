/*
 * Turns what a conference node and its session are told into one-line strings that tests compare.
 * Callbacks format their arguments with Line, Describe and Hex and append the result through Note
 * to one list under a mutex; Peek copies that list and Take empties it. The ConferenceTest helpers
 * work out when a list is complete: nodes send themselves numbered echoes and wait for them, so
 * that Heard can hand over what came before. JoinSession has to come before Signal and Media,
 * which go through the session object it makes.
 */
#include "tests/platform/conference/recording_node.h"

#include <sstream>

namespace test {
namespace {

// Marks the messages of Settle. Describe gives them an "echo" line and Take drops those lines, so
// a test that sent data of this type would not find it in what Heard returns.
constexpr std::uint8_t kEchoPacket = 99;

// 100 bytes are still written out, as 200 digits, while 101 bytes become "101 bytes".
std::string Hex(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > 100) return std::to_string(bytes.size()) + " bytes";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // The braces append two characters, the high half first: 0x2a gives '2' and then 'a'.
        text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    }
    return text;
}

// Needs at least one word, because substr(1) throws on an empty string. A std::uint8_t would be
// streamed as a character, which is why callers put a + before such values to print them as
// numbers.
template <class... Words>
std::string Line(const Words&... words) {
    // Each word gets a blank before it and the first blank is cut off at the end: " edit 2 2a"
    // becomes "edit 2 2a".
    std::ostringstream text;
    ((text << ' ' << words), ...);
    return text.str().substr(1);
}

// The id alone decides which type the message is cast to, so a new case must name the struct that
// belongs to its id. Ids without a case still leave a line, "message" and the number, so that a
// test notices them.
std::string Describe(std::uint32_t id, const MC_Message& message) {
    switch (id) {
        case MC_MSG_CHANNEL_JOIN_CFM:
            return Line("on channel", +static_cast<const MC_Msg_Channel_Join&>(message).channel_id);
        case MC_MSG_USER_DATA_IND: {
            const auto& data = static_cast<const MC_Msg_User_Data&>(message);
            // Reads the first byte without looking at the size, so an echo must carry one, as
            // those of Settle do.
            if (data.packet_type == kEchoPacket) return Line("echo", +data.data[0]);
            return Line(data.key ? "key data" : "data", +data.packet_type, "from", data.src_node_id,
                        Hex(data.data));
        }
        case MC_MSG_REG_REGISTER_KEY_CFM:
        case MC_MSG_REG_REGISTER_KEY_IND: {
            const auto& key = static_cast<const MC_Msg_Reg_Key&>(message);
            const std::string line = Line("key", key.key_id, key.key_name);
            // Both ids share a struct, but the result is written for the confirmation alone: "key
            // 2 /ScreenShare/Marks result 0" for the node that asked, the same without the result
            // for an announcement.
            return id == MC_MSG_REG_REGISTER_KEY_IND ? line : Line(line, "result", key.result);
        }
        case MC_MSG_REG_REGISTER_OBJ_CFM:
        case MC_MSG_REG_REGISTER_OBJ_IND: {
            const auto& objects = static_cast<const MC_Msg_Reg_Objects&>(message);
            // Writes the first object only, and throws if there is none. The tests register their
            // objects one at a time, so nothing is lost.
            const auto& [object, result] = objects.objects.at(0);
            if (object.type == MC_REG_OBJECT_CHANNEL) {
                return Line("channel", +object.base_channel_id, object.name, "in", objects.key_id);
            }
            const std::string line = Line("object", object.id, object.name, "in", objects.key_id);
            return id == MC_MSG_REG_REGISTER_OBJ_IND ? line : Line(line, "result", result);
        }
        case MC_MSG_REG_DELETE_OBJ_IND:
            return Line("deleted", static_cast<const MC_Msg_Reg_Delete_Object&>(message).object_id);
        case MC_MSG_EDIT_UPDATE_IND: {
            const auto& edit = static_cast<const MC_Msg_Edit_Update&>(message);
            return Line("edit", edit.object_id, Hex(edit.data));
        }
        default:
            return Line("message", id);
    }
}

class RecordingSession : public MC_Session {
public:
    explicit RecordingSession(RecordingNode& node) : MC_Session(&node.conference()), node_(node) {}

    void on_session_join_cfm(int result) override { node_.Note(Line("joined", result)); }
    void on_rtp_ready_ind() override { node_.Note("rtp ready"); }
    void on_session_terminate_ind(int reason) override { node_.Note(Line("terminated", reason)); }
    void on_session_msg(std::uint32_t id, const MC_Message* message) override {
        node_.Note(Describe(id, *message));
    }
    void on_msp_message_ind(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override {
        // The hook runs before the line is noted. Once a test can see the signal's line, whatever
        // the hook asks for has already been asked.
        if (node_.on_signal) node_.on_signal();
        node_.Note(Line("signal", +type, Hex({data, length})));
    }
    void on_msp_data_ind(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override {
        node_.Note(Line("media", +type, Hex({data, length})));
    }

private:
    RecordingNode& node_;
};

}  // namespace

// Takes two digits for a byte, so "05 00000000" gives five bytes. An empty string gives none.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::string digits(hex);
    std::erase(digits, ' ');
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

RecordingNode::RecordingNode(const std::string& socket) : ConferenceNode(socket) {}

RecordingNode::~RecordingNode() {
    // Done in the destructor's body, while lines_, mutex_ and the overrides of this class still
    // exist for callbacks to use.
    conference().disconnect();
}

int RecordingNode::JoinSession() {
    session_.reset(new RecordingSession(*this));
    // Returns what the request itself gives back. The outcome of joining arrives later, as the
    // "joined" line.
    return session_->join_request(kSessionChannel, 5, 0, 0, nullptr, false);
}

int RecordingNode::Signal(std::uint8_t type, std::string_view hex) {
    const auto bytes = FromHex(hex);
    return session_->send_message_to_msp_req(type, bytes.data(), bytes.size());
}

int RecordingNode::Media(_MSP_Data_Type type, std::string_view hex) {
    const auto bytes = FromHex(hex);
    return session_->send_rtp_data_req(type, bytes.data(), bytes.size());
}

int RecordingNode::Data(std::uint32_t to, const std::vector<std::uint8_t>& bytes, std::uint8_t channel,
                        std::uint8_t packet_type, bool key) {
    return imcc_send_data_request_ex(handle(), to, channel, 2, 0, true, key, packet_type, 0, 0, 0,
                                     bytes.data(), bytes.size(), 0);
}

void RecordingNode::OnUserJoin(const _tag_vezo_user_record& user) {
    Note(Line("node", user.node_id, "is user", user.user_id));
}

void RecordingNode::OnUserLeave(const _tag_vezo_user_record& user) {
    Note(Line("node", user.node_id, "left"));
}

void RecordingNode::OnToken(std::uint32_t holder, std::span<const std::uint8_t> indication) {
    Note(Line("token", holder, Hex(indication)));
}

void RecordingNode::Note(std::string line) {
    // Signals are noted on the conference thread while the test reads the list on its own, so each
    // access to lines_ takes this lock.
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

// The copy keeps its echo lines, which Settle looks for through Hears.
Lines RecordingNode::Peek() {
    const std::lock_guard lock(mutex_);
    return lines_;
}

Lines RecordingNode::Take() {
    const std::lock_guard lock(mutex_);
    // Echoes are dropped here and not in Note, because Settle has to see them first.
    std::erase_if(lines_, [](const std::string& line) { return line.starts_with("echo"); });
    return std::exchange(lines_, {});
}

RecordingNode& ConferenceTest::Join() {
    RecordingNode& node = Connect();
    EXPECT_EQ(node.JoinSession(), MC_OK);
    ForgetAll();
    return node;
}

void ConferenceTest::GiveToken(RecordingNode& node) {
    EXPECT_EQ(node.conference().request_token(), MC_OK);
    // Also drops the token lines that the request caused, so the test that follows starts from
    // empty lists.
    ForgetAll();
}

// The whole line has to match, and it stays in the list for a later Heard. All nodes are pumped,
// not just the one asked about, since its line may depend on what the others do.
bool ConferenceTest::Hears(RecordingNode& node, const std::string& line) {
    std::vector<ConferenceNode*> all;
    for (RecordingNode& each : nodes_) {
        all.push_back(&each);
    }
    return PumpUntil(all, [&] { return testing::Value(node.Peek(), testing::Contains(line)); });
}

// A message to itself comes back behind all that the node sent before, and all that was sent to it.
void ConferenceTest::Settle(RecordingNode& node) {
    // A node that can no longer send, such as one that has disconnected, is passed over without a
    // failure, since Heard goes through all nodes. The growing number tells this echo from earlier
    // ones still in the list.
    if (node.Data(node.id(), {++last_echo_}, kSessionChannel, kEchoPacket) != MC_OK) return;
    EXPECT_TRUE(Hears(node, Line("echo", +last_echo_)));
}

Lines ConferenceTest::Heard(RecordingNode& node) {
    for (RecordingNode& each : nodes_) {
        Settle(each);
    }
    // The node's first echo may have come back before a later node's messages reached it. With
    // nodes 1 and 2, Heard(1) settles 1, then 2, then 1 again, and this last echo comes behind
    // what 2 sent.
    Settle(node);
    return node.Take();
}

void ConferenceTest::ForgetAll() {
    for (RecordingNode& node : nodes_) {
        Heard(node);
    }
}

}  // namespace test
