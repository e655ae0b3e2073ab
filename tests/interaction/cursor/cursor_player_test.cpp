#include "interaction/cursor/cursor_player.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/fake_clock.h"

namespace {

class CursorPlayer : public testing::Test {
protected:
    CursorPlayer() { Start(); }

    // As the viewer does.
    void Start() {
        player_.Start(&redraws_,
                      [](void* count, std::uint32_t) { return ++*static_cast<std::uint32_t*>(count); });
        player_.InputPosition(SS_CURSOR_HIDDEN, 0, 0, 255, 0, false, true);
    }

    bool Passes(std::uint8_t sequence, std::uint16_t time, bool sequenced = true) {
        player_.InputPosition(SS_CURSOR_ARROW, ++x_, 7, sequence, time, false, sequenced);
        return player_.GetPosition() == MAKELONG(x_, 7);
    }

    // The cursor at the corner of a grey 64 x 64 frame.
    std::vector<std::uint8_t> Drawn() {
        std::vector<std::uint8_t> frame(64 * 64 * 4, 0x80);
        player_.GetBitmap()->DrawCursor(frame.data(), 64, 64, 64 * 4, 0, 0);
        return frame;
    }

    test::FakeClock clock_{1000};
    std::uint32_t redraws_ = 0;
    std::uint16_t x_ = 0;
    CSsCursorPlayer player_;
};

TEST_F(CursorPlayer, TakesTheSharersFirstPositionAndThenOnlyNewerOnes) {
    const struct {
        std::uint8_t last_sequence;
        std::uint16_t last_time;
        std::uint8_t sequence;
        std::uint16_t time;
        bool passes;
    } kCases[] = {
        {10, 0, 11, 0, true},        {10, 0, 10, 0, false},      {10, 0, 9, 0, false},
        {10, 0, 137, 0, true},       {10, 0, 138, 0, false},     {255, 0, 0, 0, true},
        {200, 0, 199, 0, false},     {0, 0, 1, 0, true},         {10, 1000, 16, 3151, false},
        {10, 1000, 16, 3150, true},  {10, 1000, 15, 9000, true}, {10, 0, 20, 9000, true},
        {10, 65000, 20, 1000, true},
    };
    for (const auto& c : kCases) {
        Start();
        ASSERT_TRUE(Passes(c.last_sequence, c.last_time)) << +c.last_sequence;
        EXPECT_EQ(Passes(c.sequence, c.time), c.passes) << +c.last_sequence << " then " << +c.sequence;
        EXPECT_TRUE(Passes(c.sequence, c.time, /*sequenced=*/false));
    }
}

TEST_F(CursorPlayer, AsksForARedrawAtMostEvery11MsUntilStopped) {
    clock_.Advance(500);
    redraws_ = 0;
    for (std::uint8_t ms = 0; ms < 33; ++ms) {
        Passes(ms, 0);
        clock_.Advance(1);
    }
    EXPECT_EQ(redraws_, 3U);
    player_.Stop();
    Passes(40, 0);
    EXPECT_EQ(redraws_, 3U);
}

TEST_F(CursorPlayer, IgnoresABitmapThatIsTooLargeOrIncomplete) {
    constexpr std::uint32_t kNoColour = 0;
    const struct {
        std::uint32_t width, height, mask_length, mask_stride, colour_length, colour_stride;
        bool taken;
    } kCases[] = {
        {64, 64, 1024, 8, kNoColour, 0, true},  {64, 64, 512, 8, 16384, 256, true},
        {65, 32, 640, 10, kNoColour, 0, false}, {32, 65, 520, 4, kNoColour, 0, false},
        {32, 32, 255, 4, kNoColour, 0, false},  {32, 32, 256, 3, kNoColour, 0, false},
        {32, 32, 1025, 4, kNoColour, 0, false}, {32, 32, 256, 1U << 31, kNoColour, 0, false},
        {32, 32, 127, 4, 4096, 128, false},     {32, 32, 128, 4, 4095, 128, false},
        {32, 32, 128, 4, 4096, 127, false},     {32, 32, 128, 4, 16385, 128, false},
        {8, 8, 8, 1, 256, 32, false},  // a colour cursor's mask is read in lines of whole words
    };
    for (const auto& c : kCases) {
        Passes(0, 0, /*sequenced=*/false);
        const auto arrow = Drawn();
        const std::vector<std::uint8_t> mask(c.mask_length);
        const std::vector<std::uint8_t> colour(c.colour_length);
        EXPECT_EQ(
            player_.InputBitmap(c.width, c.height, 0, 0, mask.data(), c.mask_length, c.mask_stride,
                                colour.empty() ? nullptr : colour.data(), c.colour_length, c.colour_stride),
            VC_OK);
        EXPECT_EQ(Drawn() != arrow, c.taken) << "case " << &c - kCases;
    }
}

TEST_F(CursorPlayer, NeverDrawsABitmapThatIsHalfReplaced) {
    const auto input = [&](std::uint32_t side, std::uint8_t bits) {
        const std::vector<std::uint8_t> mask(2 * side * side / 8, bits);
        player_.InputBitmap(side, side, 0, 0, mask.data(), mask.size(), side / 8, nullptr, 0, 0);
    };
    input(64, 0x00);
    const auto large = Drawn();
    input(16, 0xFF);
    const auto small = Drawn();
    const std::jthread conference([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            input(64, 0x00);
            input(16, 0xFF);
        }
    });
    for (int draws = 0; draws < 200; ++draws) {
        const auto drawn = Drawn();
        ASSERT_TRUE(drawn == large || drawn == small);
    }
}

}  // namespace
