#include <gtest/gtest.h>

#include <thread>

#include "interaction/cursor/cursor_shape.h"
#include "interaction/cursor/cursor_win.h"
#include "platform/win32/input.h"
#include "session/dispatcher.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_network.h"
#include "tests/support/input_observer.h"
#include "tests/support/wait.h"
#include "tests/support/xvfb.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class CursorSender : public testing::Test {
protected:
    CursorSender() { ShowNamed("left_ptr"); }

    void ShowNamed(const std::string& name) { desktop_.SetCursor(2, std::vector(4, 0xFF000000), 0, 0, name); }
    void Warp(int x, int y) { xvfb_.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}); }

    // Reads what has been sent into moves_ and shapes_.
    void Receive() {
        for (const test::Sent& sent : network_.Take()) {
            CSsSharerCursorMovePDUSignal move;
            CSsSharerCursorBitmapPDUSignal bitmap;
            if (CSsSessionSignal::ReadType(sent.bytes.data(), sent.bytes.size()) == move.GetType()) {
                ASSERT_EQ(move.Deserialize(sent.bytes.data(), sent.bytes.size()), VC_OK);
                moves_.emplace_back(move.GetEntries().begin(), move.GetEntries().end());
            } else {
                ASSERT_EQ(bitmap.Deserialize(sent.bytes.data(), sent.bytes.size()), VC_OK);
                shapes_.push_back(bitmap.GetShape());
            }
        }
    }

    std::size_t MoveCount() {
        Receive();
        return moves_.size();
    }

    bool WaitForPosition(int x, int y) {
        return test::WaitUntil(
            [&] { return MoveCount() && moves_.back()[0].wX == x && moves_.back()[0].wY == y; });
    }

    int SendType(bool force = false) {
        EXPECT_EQ(sender_.Send(force), VC_OK);
        return MoveCount() ? moves_.back()[0].ucType : -1;
    }

    test::Xvfb xvfb_;
    test::InputObserver desktop_;
    test::FakeNetwork network_;
    CSsDispatcher dispatcher_{&network_};
    CSsCursorWin sender_;
    std::vector<std::vector<SsCursorPos>> moves_;
    std::vector<SsCursorShape> shapes_;
};

TEST_F(CursorSender, FollowsWarpsAndInjectedMovesInPictureCoordinates) {
    sender_.SetOrigin(100, 0);
    sender_.SetScale(1.5, 2.0);
    sender_.Start(&dispatcher_, 1);
    for (const int step : {1, 2, 3}) {
        Warp(100 + 30 * step, 40);
        ASSERT_TRUE(WaitForPosition(20 * step, 20));
    }
    mouse_event(MOUSEEVENTF_MOVE, 0, 10, 0, 0);
    ASSERT_TRUE(WaitForPosition(60, 25));
    Warp(190, 51);  // inside the same pixel of the picture
    sender_.Send(false);

    ASSERT_EQ(MoveCount(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(moves_[2 * i].size(), std::min<std::size_t>(i + 1, 3));
        EXPECT_EQ(moves_[2 * i], moves_[2 * i + 1]);
    }
    EXPECT_EQ(moves_[6][1], moves_[4][0]);
    EXPECT_EQ(moves_[6][2], moves_[2][0]);
    EXPECT_EQ(std::uint8_t(moves_[6][0].ucSequence - moves_[0][0].ucSequence), 3);
}

TEST_F(CursorSender, NamesStandardCursorsAndABlankOneAsHidden) {
    sender_.Start(&dispatcher_, 0);
    const std::pair<const char*, int> cases[] = {{"default", 0},      {"xterm", 2},
                                                 {"crosshair", 3},    {"watch", 4},
                                                 {"fleur", 5},        {"pointer", 6},
                                                 {"progress", 7},     {"nwse-resize", 8},
                                                 {"ne-resize", 9},    {"sb_h_double_arrow", 10},
                                                 {"ns-resize", 11},   {"question_arrow", 12},
                                                 {"not-allowed", 13}, {"sb_up_arrow", 14},
                                                 {"left", 255}};
    for (const auto& [name, type] : cases) {
        ShowNamed(name);
        EXPECT_EQ(SendType(), type) << name;
    }
    desktop_.SetCursor(1, {0}, 0, 0, "xterm");
    EXPECT_EQ(SendType(), SS_CURSOR_HIDDEN);
    EXPECT_EQ(shapes_.size(), 1u);
}

TEST_F(CursorSender, SendsACustomCursorOnceUnlessForced) {
    desktop_.SetCursor(2, {0xFF102030, 0, 0, 0x80400000}, 1, 0);
    sender_.Start(&dispatcher_, 0);
    EXPECT_EQ(SendType(), SS_CURSOR_CUSTOM);
    Warp(7, 8);
    ASSERT_TRUE(WaitForPosition(7, 8));
    const SsCursorShape expected{2,
                                 2,
                                 1,
                                 0,
                                 true,
                                 2,
                                 8,
                                 {0x40, 0, 0x80, 0},
                                 {0x30, 0x20, 0x10, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0x80}};
    EXPECT_EQ(shapes_, std::vector{expected});
    SendType(/*force=*/true);
    EXPECT_EQ(shapes_.size(), 2u);
}

TEST_F(CursorSender, ScalesALargeCursorDownToWhatAMessageCarries) {
    std::vector<std::uint32_t> upper_half(48 * 48);
    std::fill_n(upper_half.begin(), 48 * 24, 0xFF0000FF);
    desktop_.SetCursor(48, upper_half, 24, 47);
    sender_.Start(&dispatcher_, 0);
    SendType();

    ASSERT_EQ(shapes_.size(), 1u);
    const SsCursorShape& shape = shapes_[0];
    EXPECT_EQ((Bytes{shape.ucWidth, shape.ucHeight, shape.ucHotSpotX, shape.ucHotSpotY}),
              (Bytes{32, 32, 16, 31}));
    Bytes mask(128, 0xFF);
    std::fill_n(mask.begin(), 64, 0);
    EXPECT_EQ(shape.aMask, mask);
    EXPECT_EQ(shape.aColor.size(), 4096u);
}

TEST_F(CursorSender, PollsForANewShapeOnceASecond) {
    test::FakeClock clock(0xFFFFFF00);
    sender_.Start(&dispatcher_, 0);
    SendType(/*force=*/true);
    ShowNamed("xterm");
    for (const auto& [advance, count] : {std::pair(1000, 1u), {1, 2u}, {5000, 2u}}) {
        clock.Advance(advance);
        sender_.CheckResend();
        EXPECT_EQ(MoveCount(), count);
    }
}

TEST_F(CursorSender, SendsFromSeveralThreadsOneAtATime) {
    sender_.Start(&dispatcher_, 0);
    constexpr int kThreads = 3;  // the hook's, the encode pass's and the role's
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 50; ++j) {
                sender_.Send(/*bForce=*/true);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    ASSERT_EQ(MoveCount(), 150u);
    for (std::size_t i = 1; i < moves_.size(); ++i) {
        ASSERT_EQ(moves_[i][1], moves_[i - 1][0]) << i;
        ASSERT_EQ(std::uint8_t(moves_[i][0].ucSequence - moves_[i - 1][0].ucSequence), 1) << i;
    }
}

TEST_F(CursorSender, StopsAtOnceAndThenSendsNothing) {
    for (int i = 0; i < 50; ++i) {
        sender_.Start(&dispatcher_, 0);
        sender_.Stop();
    }
    EXPECT_EQ(sender_.Send(true), VC_OK);
    sender_.CheckResend();
    EXPECT_EQ(MoveCount(), 0u);
}

TEST_F(CursorSender, ReportsACursorThatCannotBeRead) {
    sender_.Start(&dispatcher_, 0);
    xvfb_.Kill();
    EXPECT_EQ(sender_.Send(true), SS_ERR_FAILED);
    EXPECT_EQ(MoveCount(), 0u);
}

TEST(CursorShape, TakesAMonochromeCursorAndRefusesOneThatIsTooLarge) {
    const Bytes and_above_xor = {0xF0, 0, 0x0F, 0};
    const ICONINFO monochrome{.hbmMask = CreateBitmap(8, 2, 1, 1, and_above_xor.data())};
    CSsSharerCursorBitmapPDUSignal pdu;
    ASSERT_EQ(SsTakeCursorBitmap(monochrome, pdu), VC_OK);
    EXPECT_EQ(pdu.GetShape(), (SsCursorShape{8, 1, 0, 0, false, 2, 0, and_above_xor}));

    const ICONINFO large{.hbmMask = CreateBitmap(48, 48, 1, 1, nullptr),
                         .hbmColor = CreateBitmap(48, 48, 1, 32, nullptr)};
    EXPECT_EQ(SsTakeCursorBitmap(large, pdu), SS_ERR_FAILED);
    for (const HBITMAP bitmap : {monochrome.hbmMask, large.hbmMask, large.hbmColor}) {
        EXPECT_FALSE(DeleteObject(bitmap));  // it has been deleted
    }
}

}  // namespace
