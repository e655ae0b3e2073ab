#include "session/token.h"

#include <gmock/gmock.h>

#include "tests/session/wire_bytes.h"

namespace test {
namespace {

struct Listener final : CSsTokenChangeRole {
    void HandleTokenChange(bool sharer, std::uint32_t user_type, std::uint32_t holder) override {
        heard.insert(heard.end(), {sharer, user_type, holder});
    }

    std::vector<std::uint32_t> heard;
};

SsErrorCode Indicate(CSsToken& token, const std::string& hex) {
    const Bytes bytes = Hex(hex);
    const SsTokenParameter parameter{1, static_cast<std::uint16_t>(bytes.size()), bytes.data()};
    return token.TokenInd(&parameter);
}

TEST(Token, TellsOfEachChangeOnceAndWhetherThisNodeShares) {
    const struct {
        const char* hex;
        std::vector<std::uint32_t> heard;
        SsErrorCode result = VC_OK;
    } steps[] = {
        {"03 01 00 07000000 00 00000000", {}},
        {"02 01 00 07000000 00 00000000", {1, 0, 7}},
        {"02 01 00 07000000 00 00000000", {}},
        {"02 01 01 07000000 00 08000000 0500000000000000", {0, 1, 7}},
        {"02 01 00 08010000 00 03000000 050000", {0, 0, 0x108}},
        {"02 00 00 07000000 00 00000000", {0, 0, SS_NODE_ANY}},
        {"02 02 00 07000000 00 00000000", {}},
        {"03 02 00 07000000 00 00000000", {}},
        {"04 01 00 07000000 00 00000000", {}},
        {"02 01 00 07000000 00 FFFFFFFF 05000000", {}, SS_ERR_INVALIDPARAM},
        {"", {}},
        {"03", {0, 0, 0}},
        {"02 01 00 07000000", {1, 0, 7}},
    };
    Listener listener;
    CSsToken token;
    token.Attach(7, &listener);
    for (const auto& step : steps) {
        EXPECT_EQ(Indicate(token, step.hex), step.result) << step.hex;
        EXPECT_EQ(std::exchange(listener.heard, {}), step.heard) << step.hex;
    }
    EXPECT_EQ(token.TokenInd(nullptr), SS_ERR_NO_RECORD);
    EXPECT_EQ(token.GetHolder(), (SsTokenHolder{0, 7}));
}

TEST(Token, RemembersNothingFromBeforeItKnewItsNode) {
    CSsToken token;
    Indicate(token, "02 01 00 07000000 00 00000000");
    Listener listener;
    token.Attach(7, &listener);
    Indicate(token, "02 01 00 07000000 00 00000000");
    EXPECT_THAT(listener.heard, testing::ElementsAre(1, 0, 7));
}

}  // namespace
}  // namespace test
