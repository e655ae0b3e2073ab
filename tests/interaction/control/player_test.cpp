#include "interaction/control/player.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Numbers = std::vector<int>;

class Players : public testing::Test, protected CSsPlayerCallback {
protected:
    void OnControlCursorPlay(const SsControlMouseEvent& event) override {
        last_mouse_ = event;
        mouse_played_.push_back(event.ucSequence);
    }
    void OnControlKeyPlay(const SsControlKeyEvent& event) override {
        keys_played_.push_back(event.ucSequence);
    }

    void Start() {
        mouse_.Start(this);
        keys_.Start(this);
    }

    // Gives both players a message with these numbers, and returns those that they play.
    Numbers Play(const Numbers& newest_first) {
        std::vector<SsMouseEvent> moves;
        std::vector<SsKeyEvent> presses;
        for (const std::uint8_t number : newest_first) {
            moves.push_back({.wX = 641, .wY = 360, .ucSequence = number});
            presses.push_back({.ucSequence = number});
        }
        CSsCoreMouseEventPDUSignal mouse_pdu;
        mouse_pdu.SetEntries(moves);
        mouse_.FeedMessage(mouse_pdu, 1.5, 2.0);
        CSsCoreKeyEventPDUSignal key_pdu;
        key_pdu.SetEntries(presses);
        keys_.FeedMessage(key_pdu);

        EXPECT_EQ(std::exchange(mouse_played_, {}), keys_played_);
        return std::exchange(keys_played_, {});
    }

    CSsControlCursorPlayer mouse_;
    CSsControlKeyPlayer keys_;
    SsControlMouseEvent last_mouse_;
    Numbers mouse_played_;
    Numbers keys_played_;
};

TEST_F(Players, TheNextMessageMakesUpForALostOne) {
    Start();
    EXPECT_EQ(Play({254}), Numbers{254});
    EXPECT_EQ(Play({254}), Numbers{});
    EXPECT_EQ(Play({0, 255, 254}), (Numbers{255, 0}));
    EXPECT_EQ(Play({255, 254}), Numbers{});
    EXPECT_EQ(last_mouse_.iX, 961);
    EXPECT_EQ(last_mouse_.iY, 720);
}

TEST_F(Players, HalfOfTheNumbersCountAsNewer) {
    const struct {
        int last, next;
        bool played;
    } cases[] = {{4, 131, true}, {4, 132, false}, {200, 72, true}, {200, 73, false}, {5, 4, false}};
    for (const auto& c : cases) {
        Start();
        EXPECT_EQ(Play({c.last}), Numbers{c.last});
        EXPECT_EQ(Play({c.next}).size(), c.played) << c.last << " then " << c.next;
    }
}

TEST_F(Players, PlayNothingOutsideControlOrFromAWrongRecord) {
    EXPECT_EQ(Play({1}), Numbers{});
    Start();
    const SsControlMouseEvent event;
    for (const SsPlayerRecord record : {SsPlayerRecord{3, &event, 16}, {3, nullptr, 20}, {4, &event, 20}}) {
        mouse_.Feed(&record);
        keys_.Feed(&record);
    }
    EXPECT_EQ(Play({2}), Numbers{2});
    mouse_.Stop();
    keys_.Stop();
    EXPECT_EQ(Play({3}), Numbers{});
}

}  // namespace
