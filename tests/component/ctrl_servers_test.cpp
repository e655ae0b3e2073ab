// What the component takes from the conference's servers: the consultation answer is its own, media and the
// top media server's messages are sorted by their types.

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "component/ctrl.h"
#include "t120/communication/h/message_types.h"
#include "tests/session/wire_bytes.h"
#include "tests/support/conference_fixture.h"
#include "tests/support/quiet_sink.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Notes what reaches OnShareNotify.
class NotifySink final : public QuietSink {
public:
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(heard_, {});
    }

    std::uint32_t OnShareNotify(std::uint32_t type, std::uint32_t param1, std::uint32_t param2,
                                const void* data, std::uint32_t length, std::uint32_t reserved) override {
        const std::lock_guard lock(mutex_);
        heard_.push_back(std::to_string(type) + " " + std::to_string(param1) + " " + std::to_string(param2) +
                         (data ? " data " : " none ") + std::to_string(length) + " " +
                         std::to_string(reserved));
        return 0;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> heard_;  // guarded by mutex_
};

// A joined viewer. The node is never pumped, so what the real server says is held back and only what the
// test hands the component arrives.
class ServerMessages : public testing::Test {
protected:
    ServerMessages() {
        component.RegSink(&sink);
        const SsComParam parameters;
        component.Initialize(&parameters);
        component.AttachSessionInfo(&node.conference(), /*ucSessionID=*/2, 0, 0, nullptr);
    }

    SsErrorCode ReceiveMspMsg(std::uint8_t type, const std::string& hex) {
        const Bytes bytes = Hex(hex);
        return component.OnReceiveMspMsg(type, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    }
    SsDataCapInfo DataCapability() {
        SsDataCapInfo info;
        EXPECT_EQ(component.SH_GetProp(SS_PROP_DATA_CAPABILITY, &info, sizeof info), VC_OK);
        return info;
    }

    Xvfb display;
    ConferenceServer server;
    ConferenceNode node{server.socket()};
    NotifySink sink;
    CSsCtrl component;
};

// wSize 12, key request 1, one H.265 entry, the maximum bit rate, encryption.
std::string Answer(const std::string& count, const std::string& max_bit_rate) {
    return "0C00 01 " + count + " 1800 03000000 00003202 00006404 7C 04 0F 03 01 " + max_bit_rate + " 0100";
}

TEST_F(ServerMessages, TheConsultationAnswerIsKeptAtTheLowerRateAndTellsTheHost) {
    EXPECT_EQ(ReceiveMspMsg(SS_MSG_TYPE_CONSULT_DECODERS_CFM, Answer("01", "A00F")), VC_OK);  // 4000 kbit/s
    EXPECT_THAT(sink.Take(), ElementsAre("2 3 2 none 0 0"));
    const SsDataCapInfo info = DataCapability();
    EXPECT_EQ(info.ulDecodeVerType, 30u);
    EXPECT_EQ(info.ulMaxBitRate, 1920u) << "the lower of the peers' 4000 and this node's 1920";
    EXPECT_EQ(info.ulMaxDecodeBitRate, 1920u);
}

TEST_F(ServerMessages, AnAnswerThatClaimsMoreEntriesThanItHoldsIsRefusedWhole) {
    const SsDataCapInfo before = DataCapability();  // the settings are the process's
    EXPECT_NE(ReceiveMspMsg(SS_MSG_TYPE_CONSULT_DECODERS_CFM, Answer("FF", "E803")), VC_OK);  // 1000 kbit/s
    EXPECT_NE(ReceiveMspMsg(SS_MSG_TYPE_CONSULT_DECODERS_CFM, Answer("02", "E803")), VC_OK);
    EXPECT_THAT(sink.Take(), IsEmpty());
    const SsDataCapInfo after = DataCapability();
    EXPECT_EQ(after.ulDecodeVerType, before.ulDecodeVerType);
    EXPECT_EQ(after.ulMaxBitRate, before.ulMaxBitRate) << "nothing of the answers was kept";
}

TEST_F(ServerMessages, WhatNoHandlerTakesIsRefusedOrPassedOver) {
    const Bytes packet = Hex("80 60 0001 00000000 00000000");
    EXPECT_EQ(component.OnReceiveMspData(7, packet.data(), static_cast<std::uint16_t>(packet.size())),
              SS_ERR_INVALIDPARAM);
    EXPECT_EQ(component.OnReceiveMspData(SS_MSP_DATA_RTP, nullptr, 0), SS_ERR_INVALIDPARAM);

    // The top media server's messages of another type than 1, and peer messages of no known type.
    for (const char* hex : {"02 01000000 01000000 04000000 01000000", "00000000 00 04 06 00",
                            "00000000 65 04 06 00", "00000000 C8 04 06 00"}) {
        const Bytes bytes = Hex(hex);
        const std::uint8_t ucPacketType = bytes[0] == 0x02 ? SS_PACKET_TOP_MS : SS_PACKET_PEER;
        EXPECT_EQ(component.OnReceiveSessionData(9, bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0,
                                                 ucPacketType),
                  VC_OK)
            << hex;
    }
    EXPECT_EQ(component.OnReceiveSessionData(9, nullptr, 0, 0, SS_PACKET_PEER), SS_ERR_INVALIDPARAM);
    EXPECT_THAT(sink.Take(), IsEmpty());
}

}  // namespace
}  // namespace test
