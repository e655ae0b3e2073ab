#include "interaction/control/privilege.h"

#include <gtest/gtest.h>

#include "screenshare/records.h"

namespace {

constexpr std::uint32_t kNobody = 0;
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kOther = 6;

TEST(Privilege, AllowsOnlyTheCommandsThatFitWhoIsInControl) {
    const struct {
        std::uint32_t controller, node, peer, action;
        std::uint16_t sub_type;  // 0: refused
    } cases[] = {
        {kMe, kMe, kOther, SS_CONTROL_RELEASE, 1},
        {kOther, kOther, kMe, SS_CONTROL_RELEASE, 4},
        {kOther, kOther, kOther, SS_CONTROL_RELEASE, 0},
        {kNobody, kOther, kMe, SS_CONTROL_RELEASE, 0},
        {kNobody, kMe, kOther, SS_CONTROL_REQUEST, 3},
        {kMe, kMe, kOther, SS_CONTROL_REQUEST, 0},
        {kNobody, kOther, kMe, SS_CONTROL_REQUEST, 0},
        {kNobody, kOther, kMe, SS_CONTROL_GRANT, 2},
        {kOther, kOther, kMe, SS_CONTROL_GRANT, 0},
        {kNobody, kMe, kOther, SS_CONTROL_GRANT, 0},
        {kOther, kOther, kMe, SS_CONTROL_NOTIFY, 11},
        {kNobody, kMe, kOther, SS_CONTROL_NOTIFY, 0},
        {kNobody, kMe, kMe, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        CSsPrivilege privilege(kMe);
        privilege.OnSetControlPrivilege(c.controller, SS_CONTROL_GRANT);
        std::uint16_t sub_type = 99;
        EXPECT_EQ(privilege.CheckControlAction(c.node, c.peer, c.action, sub_type), c.sub_type ? 0u : 1202u);
        EXPECT_EQ(sub_type, c.sub_type);
    }
}

TEST(Privilege, OnlyTheControllerCanBeReleased) {
    CSsPrivilege privilege(kMe);
    EXPECT_FALSE(privilege.IsController(kNobody));
    EXPECT_EQ(privilege.OnSetControlPrivilege(kMe, SS_CONTROL_GRANT), 0u);
    EXPECT_EQ(privilege.OnSetControlPrivilege(kOther, SS_CONTROL_RELEASE), 1203u);
    EXPECT_EQ(privilege.OnSetControlPrivilege(kMe, SS_CONTROL_REQUEST), 1202u);
    EXPECT_TRUE(privilege.HoldsControl());
    EXPECT_EQ(privilege.OnSetControlPrivilege(kMe, SS_CONTROL_RELEASE), 0u);
    EXPECT_FALSE(privilege.HoldsControl());
}

}  // namespace
