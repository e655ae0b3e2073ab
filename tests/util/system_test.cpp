#include "util/system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win32/machine.h"
#include "util/display_metrics.h"

namespace {

class SystemFacts : public testing::Test {
protected:
    ~SystemFacts() override { win32::SetMachine(real_); }
    const win32::Machine real_ = win32::GetMachine();
};

TEST_F(SystemFacts, DescribeTheRealMachine) {
    const SsCpuInfo info = System::InitializeCpuInfo();
    EXPECT_EQ(info.iThreadCount, sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_GE(info.iCoreCount, 1);
    EXPECT_EQ(info.architecture, "X86_64");
    EXPECT_FALSE(info.name.empty());
    const System mine;
    { const System other; }
    EXPECT_EQ(mine.GetVersion(), SS_OS_10_0) << "another object's end leaves this one's version";
}

TEST_F(SystemFacts, TheCpuLevelFollowsCoresThreadsAndFamily) {
    const struct {
        std::size_t cores;
        std::uint64_t mask;
        const char* name;
        std::uint32_t level;
    } cases[] = {{2, 0b1, "i7", 0},  {2, 0b11, "i5", 0}, {2, 0b11, "Core i7", 1}, {4, 0b1, "i7", 1},
                 {4, 0b11, "i5", 1}, {4, 0b11, "i7", 2}, {6, 0b1, "", 2}};
    for (const auto& c : cases) {
        win32::SetMachine(
            {.megahertz = 1, .processor_name = c.name, .core_masks = std::vector(c.cores, c.mask)});
        EXPECT_EQ(System::InitializeCpuInfo().GetPerformanceLevel(), c.level) << c.cores << " " << c.name;
    }
}

TEST_F(SystemFacts, VersionNumbersMapToCodes) {
    const std::uint32_t cases[][3] = {{4, 9, 1}, {5, 0, 5},  {6, 1, 6},   {5, 2, 8}, {6, 3, 8},
                                      {6, 4, 7}, {10, 0, 9}, {10, 1, 10}, {7, 0, 0}};
    for (const auto& [major, minor, code] : cases) {
        win32::SetMachine({.major_version = major, .minor_version = minor});
        EXPECT_EQ(System::GetOsVersionCode(), code) << major << "." << minor;
    }
}

TEST_F(SystemFacts, OnlyThisProgramsDpiLayerCounts) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    win32::SetMachine({.compatibility_layers = {{program, "~ RUNASADMIN"}, {"/other", "DPIUNAWARE"}}});
    EXPECT_FALSE(CAsUtil::IsProcessDpiInfo());
    win32::SetMachine({.compatibility_layers = {{program, "~ GDIDPISCALING"}}});
    EXPECT_TRUE(CAsUtil::IsProcessDpiInfo());
    EXPECT_EQ(CAsUtil::GetDpiScale(), 1.0) << "without a display there is nothing to scale";
}

}  // namespace
