// What a role sends to its peers of its own accord or for the host.

#include <gmock/gmock.h>

#include <vector>

#include "roles/viewer.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/message_types.h"
#include "tests/support/fake_network.h"

namespace test {
namespace {

std::uint32_t IgnoreNotification(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, const void*,
                                 std::uint32_t) {
    return 0;
}

TEST(RolePeers, TheHostsUserDataGoesOutOnlyWhenItFitsOneMessage) {
    struct Case {
        const char* name;
        bool has_data;
        std::uint32_t length;
        SsErrorCode expected;
    };
    const Case cases[] = {
        {"nothing at all", false, 0, VC_OK},
        {"as much as a message holds", true, SS_MAX_USER_DATA, VC_OK},
        {"a byte more than a message holds", true, SS_MAX_USER_DATA + 1, SS_ERR_INVALIDPARAM},
        {"a length without the bytes", false, 5, SS_ERR_INVALIDPARAM},
    };
    const std::vector<std::uint8_t> data(SS_MAX_USER_DATA + 1, 0x5A);

    FakeNetwork network;
    CSsRoleViewer role(/*dwDevOs=*/0);
    ASSERT_EQ(role.Init(IgnoreNotification, FakeNetwork::kNodeId, &network), VC_OK);
    network.Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(role.SendUserDefineData(42, 0, c.has_data ? data.data() : nullptr, c.length), c.expected);
        const std::vector<Sent> sent = network.Take();
        if (c.expected != VC_OK) {
            EXPECT_THAT(sent, testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_GT(sent[0].bytes.size(), 4u);
        EXPECT_EQ(sent[0].bytes[4], SS_PDU_USER_DEFINE);
    }
}

}  // namespace
}  // namespace test
