/*
 * Exercises hit testing, selection, dragging and deletion on a board that holds the same three
 * marks at the start of each test. Marks are found by point, area or line, and the results are
 * checked through Info, the picture shown and the lists of added, updated and deleted ids.
 * Selecting and editing both run as start, update and done, and done can cancel instead of apply.
 */
#include "tests/platform/docformat/board.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// From the bottom up: a hollow rectangle, a line across it, and another user's solid ellipse.
class Editing : public testing::Test {
protected:
    void SetUp() override {
        box = board.Draw(SS_SHAPE_RECTANGLE, {{20, 20}, {120, 80}});
        line = board.Draw(SS_SHAPE_LINE, {{0, 50}, {150, 50}});
        // This board ends with SetUp; the tests use the loaded copy, which keeps its id and still
        // belongs to user 2.
        Board peer(/*user=*/2);
        peer->SetBrush({SS_BRUSH_SOLID, kBlueInk}, nullptr);
        disc = peer.Draw(SS_SHAPE_ELLIPSE, {{200, 100}, {300, 180}});
        board.Load(peer.Save(disc));
    }

    // Asks as user 1 and leaves the handle that was hit in grip, which each call overwrites, so a
    // test must use it before the next call.
    std::uint32_t At(SsAnnoPoint point, SsAnnoFilter filter = SS_MARKS_OF_ANYONE) {
        return board->HitTest(board.doc, board.page, point, filter, /*user=*/1, &grip.x, &grip.y);
    }

    template <class Search>
    Ids Find(Search search) {
        Ids ids(8);
        // The count goes in as the room in ids and comes out as the number found.
        std::uint32_t count = 8;
        EXPECT_EQ(search(ids.data(), &count), VC_OK);
        ids.resize(count);
        return ids;
    }
    Ids In(SsRect rect) {
        return Find(
            [&](auto... out) { return board->HitTestRect(board.doc, board.page, rect, 0, 0, out...); });
    }
    Ids Along(SsAnnoPoint a, SsAnnoPoint b) {
        return Find(
            [&](auto... out) { return board->HitTestLine(board.doc, board.page, a, b, 0, 0, out...); });
    }

    Ids Selected() {
        // The result follows this order, not the stacking or the order of selection.
        Ids ids{box, line, disc};
        std::erase_if(ids, [&](std::uint32_t id) { return !board.Info(id).bSelected; });
        return ids;
    }

    // Leaves the edit open: the caller must end it with EditAnnotDone. An empty list is passed as
    // null, which edits the selected marks.
    void Drag(const Ids& ids, SsAnnoPoint by_grip, SsAnnoPoint from, SsAnnoPoint to) {
        EXPECT_EQ(board->EditAnnotStart(board.doc, board.page, ids.empty() ? nullptr : ids.data(), ids.size(),
                                        by_grip.x, by_grip.y, from),
                  VC_OK);
        // The detour shows that an update is measured from the start point and does not add to the
        // one before.
        EXPECT_EQ(board->EditAnnotUpdate({0, 0}), VC_OK);
        EXPECT_EQ(board->EditAnnotUpdate(to), VC_OK);
    }

    Board board;
    std::uint32_t box = 0, line = 0, disc = 0;
    SsAnnoPoint grip;
};

TEST_F(Editing, HitTestsFindWhatIsDrawnAndNotItsFrame) {
    // The top edge lies at y = 20, so a hit may be 4 off, while y = 35 is 15 from both that edge
    // and the line.
    EXPECT_EQ(At({70, 24}), box);
    EXPECT_EQ(At({70, 35}), 0u);
    // The box's left edge passes through this point too, but the upper mark wins.
    EXPECT_EQ(At({20, 50}), line);
    EXPECT_EQ(At({250, 140}), disc);
    // Inside the frame but outside the ellipse: 47/50 squared plus 37/40 squared is about 1.74,
    // more than 1.
    EXPECT_EQ(At({203, 103}), 0u);
    EXPECT_EQ(At({250, 140}, SS_MARKS_OF_USER), 0u);
    EXPECT_EQ(At({250, 140}, SS_MARKS_OF_OTHERS), disc);
    EXPECT_EQ(At({20, 50}, SS_MARKS_OF_OTHERS), 0u);

    // The corners may come in reverse, and the ids run from the top mark down.
    EXPECT_THAT(In({319, 199, -9, -9}), ElementsAre(disc, line, box));
    EXPECT_THAT(In({40, 30, 100, 40}), IsEmpty());
    EXPECT_THAT(In({240, 130, 260, 150}), ElementsAre(disc));
    EXPECT_THAT(Along({70, 0}, {70, 65}), ElementsAre(line, box));
    // Cuts the corner of the disc's frame from (200, 105) to (205, 100) without reaching the
    // ellipse.
    EXPECT_THAT(Along({190, 115}, {215, 90}), IsEmpty());

    std::uint32_t ids[2] = {};
    // With room for one id the call still stores the topmost, leaves the second slot alone and
    // gives the full count.
    std::uint32_t count = 1;
    EXPECT_EQ(board->HitTestRect(board.doc, board.page, {0, 0, 320, 200}, 0, 0, ids, &count),
              DS_ERR_MORE_IDS);
    EXPECT_EQ(count, 3u);
    EXPECT_THAT(ids, ElementsAre(disc, 0));
}

TEST_F(Editing, TheSelectionShowsHereAndIsNotReported) {
    const Picture plain = board.shown;
    board->SelectAnnot(board.doc, board.page, disc);
    board->SelectStart(board.doc, board.page, {160, 5});
    // Spans x from 110 to 160, which meets the box's right edge at 120 and the line but not the
    // disc, whose earlier selection is replaced.
    board->SelectUpdate({110, 60});
    EXPECT_THAT(Find([&](auto... out) { return board->SelectDone(false, SS_MARKS_OF_ANYONE, 0, out...); }),
                ElementsAre(line, box));
    EXPECT_THAT(Selected(), ElementsAre(box, line));
    EXPECT_NE(board.shown, plain);

    board->SelectStart(board.doc, board.page, {250, 140});
    board->SelectDone(/*cancel=*/true, SS_MARKS_OF_ANYONE, 0, nullptr, nullptr);
    board->UnSelectAnnot(board.doc, board.page, box);
    EXPECT_THAT(Selected(), ElementsAre(line));

    // Without a list the filter picks the marks, here those of user 2, and they join the line.
    board->SelectAnnots(board.doc, board.page, nullptr, 0, SS_MARKS_OF_USER, 2, /*add=*/true);
    EXPECT_THAT(Selected(), ElementsAre(line, disc));
    board->SelectAnnots(board.doc, board.page, &box, 1, SS_MARKS_OF_ANYONE, 0, /*add=*/false);
    EXPECT_THAT(Selected(), ElementsAre(box));

    board->UnSelectAnnots(board.doc, board.page, nullptr, 0, /*all=*/true);
    EXPECT_EQ(Difference(board.shown, plain, 8), "");
    EXPECT_THAT(board.updated, IsEmpty());
}

TEST_F(Editing, MarksMoveAndAreResizedByTheirHandles) {
    // Moves by (10, -5), and nothing is reported until the edit is done.
    Drag({line, disc}, {}, {10, 50}, {20, 45});
    EXPECT_THAT(board.updated, IsEmpty());
    EXPECT_EQ(board->EditAnnotDone(/*cancel=*/false), VC_OK);
    EXPECT_THAT(board.updated, UnorderedElementsAre(line, disc));
    EXPECT_EQ(board.Info(line).rcFrame, (SsRect{10, 45, 160, 45}));
    EXPECT_EQ(board.Info(disc).rcFrame, (SsRect{210, 95, 310, 175}));

    EXPECT_EQ(At({21, 81}), box);
    EXPECT_EQ(grip, (SsAnnoPoint{SS_GRIP_NONE, SS_GRIP_NONE}));
    board->SelectAnnot(board.doc, board.page, box);
    EXPECT_EQ(At({21, 81}), box);
    EXPECT_EQ(grip, (SsAnnoPoint{SS_GRIP_LOW, SS_GRIP_HIGH}));
    // The corner handle moves by (40, 70), so left goes from 20 to 60 and bottom from 80 to 150
    // while top and right stay.
    Drag({}, grip, {21, 81}, {61, 151});
    board->EditAnnotDone(/*cancel=*/false);
    EXPECT_EQ(board.Info(box).rcFrame, (SsRect{60, 20, 120, 150}));

    // Drawing only what changed has left no trail.
    const Picture piecewise = board.shown;
    board->RenderCalc();
    EXPECT_EQ(Difference(piecewise, board.shown, 8), "");
}

TEST_F(Editing, ACancelledDragPutsBackAllButWhatAPeerChangedMeanwhile) {
    Board peer;
    peer.Load(board.Save(line));
    peer->EditAnnotStart(peer.doc, peer.page, &line, 1, SS_GRIP_NONE, SS_GRIP_NONE, {});
    peer->EditAnnotUpdate({0, 100});
    peer->EditAnnotDone(/*cancel=*/false);

    Drag({box, line, disc}, {}, {0, 0}, {7, 7});
    // The peer's line, moved down by 100, arrives in the middle of the drag, so cancelling must
    // keep it at y = 150 and not restore y = 50.
    board.Load(peer.Save(line));
    board->DeleteAnnot(board.doc, board.page, disc, /*for_peer=*/true);
    board->EditAnnotUpdate({9, 9});
    EXPECT_EQ(board->EditAnnotDone(/*cancel=*/true), VC_OK);

    EXPECT_EQ(board.Info(box).rcFrame, (SsRect{20, 20, 120, 80}));
    EXPECT_EQ(board.Info(line).rcFrame, (SsRect{0, 150, 150, 150}));
    // The disc is absent because loaded marks are not reported as added; its deletion for the peer
    // is not reported either.
    EXPECT_THAT(board.added, ElementsAre(box, line));
    EXPECT_THAT(board.updated, IsEmpty());
    EXPECT_THAT(board.deleted, IsEmpty());
}

TEST_F(Editing, MarksAreDeletedByListBySelectionOrAll) {
    // A repeated id and a zero do no harm, and the box is reported as deleted once.
    const Ids listed{box, box, 0};
    EXPECT_EQ(board->DeleteAnnots(board.doc, board.page, listed.data(), 3), VC_OK);
    EXPECT_EQ(board->DeleteAnnot(board.doc, board.page, box, false), DS_ERR_NOT_FOUND);
    board->SelectAnnot(board.doc, board.page, disc);
    board->DeleteAnnots(board.doc, board.page, nullptr, 0);
    EXPECT_THAT(board.deleted, ElementsAre(box, disc));

    board->LaserPointerCreate({50, 50}, 0, 10, 10, kBlueInk, 0, 0, true, {});
    board->DeleteAllAnnots(board.doc, board.page);
    EXPECT_THAT(board.deleted, ElementsAre(box, disc, line, board.added.back()));
    EXPECT_TRUE(IsBlank(board.shown));
}

}  // namespace
}  // namespace test
