// What the component takes from other nodes: a message is heard only from the node that may send it.

#include <gmock/gmock.h>

#include <cstring>
#include <iomanip>
#include <mutex>
#include <sstream>

#include "component/ctrl.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/message_types.h"
#include "tests/session/wire_bytes.h"
#include "tests/support/conference_fixture.h"
#include "tests/support/quiet_sink.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Notes the calls that tell the host of peers: user data, privileges and event-track records.
class RecordingSink final : public QuietSink {
public:
    // Hands over what was noted since the last call and leaves the list empty, so an expectation
    // sees just the calls of its own step.
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(heard_, {});
    }

    // Of the share notifications, those about privileges that carry one four-byte node id are
    // noted. Others return 0 without a trace, so unrelated notifications don't upset the exact
    // lists that the tests expect.
    std::uint32_t OnShareNotify(std::uint32_t type, std::uint32_t param1, std::uint32_t param2,
                                const void* data, std::uint32_t length, std::uint32_t) override {
        std::uint32_t node = 0;
        // The length must be settled before the copy below, which reads four bytes from data
        // whatever was passed.
        if (type != SS_NOTIFY_PRIVILEGE || length != sizeof node) return 0;
        std::memcpy(&node, data, sizeof node);
        return Note("privilege", param1, param2, node);
    }
    std::uint32_t OnUserDefineData(std::uint32_t, std::uint32_t type, std::uint32_t node, const void* data,
                                   std::uint32_t length) override {
        // The text is built from pointer and length, so it needs no terminating zero.
        return Note("user data", type, node, std::string(static_cast<const char*>(data), length));
    }
    std::uint32_t OnEventTrack(std::uint32_t id, const char*, std::uint32_t) override {
        return Note("track", id);
    }

private:
    // Joins the name and the values with single spaces, numbers in decimal: Note("track", 21119)
    // gives "track 21119". The line is put together before the lock is taken, which then guards
    // just the list.
    template <class... Values>
    std::uint32_t Note(const char* name, const Values&... values) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << values), ...);
        const std::lock_guard lock(mutex_);
        heard_.push_back(line.str());
        return 0;
    }

    std::mutex mutex_;
    std::vector<std::string> heard_;  // guarded by mutex_
};

// Little-endian, as the messages carry their numbers.
template <class Number>
std::string HexOf(Number value) {
    // Writes the lowest byte first, two digits a byte, so the type decides the length: a 32-bit 9
    // becomes "09000000 " and a 16-bit 1 becomes "0100 ". The width has to be set again in the
    // loop because a stream forgets it after one output.
    std::ostringstream hex;
    for (std::size_t byte = 0; byte < sizeof value; ++byte) {
        hex << std::hex << std::setw(2) << std::setfill('0') << ((value >> (8 * byte)) & 0xFF);
    }
    return hex.str() + ' ';
}

// The component as a viewer of node kHolder's share, with peers' messages handed to it as the session would.
class PeerMessages : public testing::Test {
protected:
    static constexpr std::uint32_t kHolder = 9;
    static constexpr std::uint32_t kOther = 5;

    // The sink is registered first and the token comes last, once the session is attached. The
    // closing Take() throws away whatever this setup made the component report, so a test starts
    // with an empty list.
    PeerMessages() {
        component.RegSink(&sink);
        const SsComParam parameters;
        component.Initialize(&parameters);
        component.AttachSessionInfo(&node.conference(), /*ucSessionID=*/2, 0, 0, nullptr);
        // Given by the server, to a node that holds it as a sharer.
        const Bytes token = Hex("02 01 00 " + HexOf(kHolder) + "00 00000000");
        // The parameter merely points at the bytes of token, which therefore has to live until the
        // call below returns.
        const SsTokenParameter parameter{1, static_cast<std::uint16_t>(token.size()), token.data()};
        component.SH_OnTokenParameterInd(&parameter, 0);
        sink.Take();
    }
    // The sender is given apart from the message bytes, so a test can let one node send a message
    // that names another.
    void Receive(std::uint32_t from, const std::string& hex) {
        const Bytes bytes = Hex(hex);
        component.OnReceiveSessionData(from, bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0,
                                       SS_PACKET_PEER);
    }

    // Major type 1, remote control.
    static std::string Command(std::uint16_t sub_type, std::uint32_t param1, std::uint32_t param2) {
        return "00000000 16 04 13 0100 " + HexOf(sub_type) + HexOf(param1) + HexOf(param2) + "00000000";
    }

    // Members are built in this order and destroyed in reverse: the node needs the server's
    // socket, and the component goes first, while the sink and conference it was given still
    // exist.
    Xvfb display;
    ConferenceServer server;
    ConferenceNode node{server.socket()};
    RecordingSink sink;
    CSsCtrl component;
};

// The same bytes are handed over twice and just the sender differs. The message names node 3 as
// its origin (03000000), has type 42 (2A000000) and carries two bytes, 6869, which are "hi".
TEST_F(PeerMessages, UserDataIsHeardOnlyFromTheNodeThatItNamesAsItsOrigin) {
    const std::string from_3 = "00000000 64 00 18000000 2A000000 00000000 03000000 02000000 6869";
    Receive(kOther, from_3);
    EXPECT_THAT(sink.Take(), IsEmpty());
    Receive(3, from_3);
    EXPECT_THAT(sink.Take(), ElementsAre("user data 42 3 hi"));
}

// The false release is sent while control is really granted; before the grant, silence would prove
// nothing. A grant is reported with 1 and a release with 0, both with this node's id, and the
// privilege call comes before the track record.
TEST_F(PeerMessages, OnlyTheTokenHolderGrantsAndReleasesControl) {
    const std::uint32_t me = node.id();
    const std::string grant = Command(SHCORE_CMDPDU_RCCMD_GRANTCONTROL, me, kHolder);
    const std::string release = Command(SHCORE_CMDPDU_RCCMD_RELEASECONTROL, me, kHolder);
    const std::string control = "privilege " + std::to_string(SS_PRIVILEGE_CONTROL);
    const std::string track = "track " + std::to_string(21101 + 18);

    Receive(kOther, grant);
    EXPECT_THAT(sink.Take(), IsEmpty()) << "a false grant would send this node's input to its sender";
    Receive(kHolder, grant);
    EXPECT_THAT(sink.Take(), ElementsAre(control + " 1 " + std::to_string(me), track));

    Receive(kOther, release);
    EXPECT_THAT(sink.Take(), IsEmpty());
    Receive(kHolder, release);
    EXPECT_THAT(sink.Take(), ElementsAre(control + " 0 " + std::to_string(me), track));
}

}  // namespace
}  // namespace test
