/*
 * Tests what marks look like and how they are made, changed, saved and removed, by way of a Board.
 * A test draws or writes, reads single pixels or counts colours in the picture built from the
 * model's reports, and compares the ids that were reported. Refused input is checked along with
 * the rule that it leaves nothing behind. Expected colours follow from the board's grey paper, its
 * red pen and the blue used for brushes, text and pictures.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/platform/docformat/board.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Drawing, EachShapeCoversItsOwnPixels) {
    struct Case {
        SsAnnoShape shape;
        Colour corner, top_middle, centre, waypoint;
    };
    // The gesture goes from (40, 20) by way of (40, 180) to (200, 120). Freehand and paint keep
    // the waypoint, while the others span the first and last points: the line crosses the centre
    // at (120, 70), and the ellipse touches the top middle but not the corner. Paint is expected
    // in yellow, which is neither the pen's nor the brush's colour.
    for (const Case& expected : {Case{SS_SHAPE_FREEHAND, kRed, kPaper, kPaper, kRed},
                                 Case{SS_SHAPE_LINE, kRed, kPaper, kRed, kPaper},
                                 Case{SS_SHAPE_RECTANGLE, kRed, kRed, kBlue, kPaper},
                                 Case{SS_SHAPE_ELLIPSE, kPaper, kRed, kBlue, kPaper},
                                 Case{SS_SHAPE_PAINT, 0xFFFF00, kPaper, kPaper, 0xFFFF00}}) {
        SCOPED_TRACE(expected.shape);
        Board board;
        board->SetBrush({SS_BRUSH_SOLID, kBlueInk}, nullptr);
        const std::uint32_t id = board.Draw(expected.shape, {{40, 20}, {40, 180}, {200, 120}});

        EXPECT_THAT(board.added, ElementsAre(id));
        EXPECT_EQ(board.shown.at(40, 20), expected.corner);
        EXPECT_EQ(board.shown.at(120, 20), expected.top_middle);
        EXPECT_EQ(board.shown.at(120, 70), expected.centre);
        EXPECT_EQ(board.shown.at(40, 170), expected.waypoint);

        EXPECT_EQ(board->DeleteAnnot(board.doc, board.page, id, /*for_peer=*/false), VC_OK);
        EXPECT_THAT(board.deleted, ElementsAre(id));
        // Holds only if the model also reported the area that the deleted mark had covered.
        EXPECT_TRUE(IsBlank(board.shown));
    }
}

TEST(Drawing, APenHasItsWidthAndStyleAndARefusedOneChangesNothing) {
    Board board;
    SsAnnoPen old;
    EXPECT_EQ(board->SetPen(SS_PEN_NORMAL, {SS_PEN_DASHED, kBlueInk, 3}, &old), VC_OK);
    EXPECT_EQ(old, (SsAnnoPen{SS_PEN_SOLID, kRedInk, 4}));
    // Width 0, a width one above the limit, and a style that does not exist.
    for (const SsAnnoPen& bad : {SsAnnoPen{0, 0, 0}, {0, 0, SS_ANNO_MAX_PEN_WIDTH + 1}, {2, 0, 1}}) {
        EXPECT_EQ(board->SetPen(SS_PEN_NORMAL, bad, nullptr), DS_ERR_ARGUMENT);
    }
    EXPECT_EQ(board->SetPen(3, old, nullptr), DS_ERR_ARGUMENT);

    board.Draw(SS_SHAPE_LINE, {{10, 50}, {310, 50}});
    // A strip one pixel wide across the line, so the count of blue is the pen's width. x = 12 lies
    // within the first dash.
    EXPECT_EQ(board.shown.Crop({12, 40, 1, 20}).Count(kBlue), 3);
    // Along the line about 120 of 300 pixels are gaps, two fifths, with some room for the ends of
    // the dashes.
    EXPECT_NEAR(board.shown.Crop({10, 50, 300, 1}).Count(kPaper), 120, 25);
}

TEST(Drawing, AGestureShowsAtOnceAndLeavesNothingUnlessItIsFinished) {
    Board board;
    EXPECT_EQ(board->CreateAnnotUpdate({1, 1}), DS_ERR_NO_GESTURE);
    // An unknown shape is a wrong argument, whereas a picture that was not registered is reported
    // as not found.
    EXPECT_EQ(board->CreateAnnotStart(board.doc, board.page, SS_ANNO_TYPE_SHAPE, 6, {}), DS_ERR_ARGUMENT);
    EXPECT_EQ(board->CreateAnnotStart(board.doc, board.page, SS_ANNO_TYPE_PICTURE, 6, {}), DS_ERR_NOT_FOUND);

    board->CreateAnnotStart(board.doc, board.page, SS_ANNO_TYPE_SHAPE, SS_SHAPE_LINE, {10, 10});
    board->CreateAnnotUpdate({100, 10});
    EXPECT_EQ(board.shown.at(50, 10), kRed);
    EXPECT_EQ(board->CreateAnnotDone(/*cancel=*/true), 0u);
    // A rectangle of one point has no extent and makes no mark. A freehand stroke of one point
    // does, as the test of full pages relies on.
    EXPECT_EQ(board.Draw(SS_SHAPE_RECTANGLE, {{10, 10}}), 0u);

    EXPECT_THAT(board.added, IsEmpty());
    EXPECT_TRUE(IsBlank(board.shown));
}

TEST(Drawing, APictureIsStretchedAndBlended) {
    Board board;
    // Right and bottom lie just outside the picture: 2 x 2 pixels from (5, 5) end at 7.
    EXPECT_EQ(board.Info(board.Stamp({{5, 5}})).rcFrame, (SsRect{5, 5, 7, 7}));
    // Stretched to 80 x 40, the picture covers 100 to 179 across and 100 to 139 down, so each
    // source pixel becomes a block of 40 x 20.
    board.Stamp({{100, 100}, {80, 40}});

    EXPECT_EQ(board.shown.at(100, 100), kBlue);
    EXPECT_EQ(board.shown.at(99, 100), kPaper);
    EXPECT_EQ(board.shown.at(179, 100), kPaper);
    // The half clear pixel is 128/255 blue over 0x404040. Red and green keep about 64 x 127/255 =
    // 32, or 0x20, and blue gets 128 + 32 = 160, or 0xA0. The 2 allows for rounding.
    EXPECT_EQ(board.shown.Crop({179, 139, 1, 1}).Count(0x2020A0, 2), 1);
}

TEST(Drawing, TextInAnyScriptStaysInItsFrameAndCanBeChanged) {
    Board board;
    const std::uint32_t id = board.Write({20, 30}, "Grüße Привет\nمرحبا שלום 你好");
    const SsRect frame = board.Info(id).rcFrame;
    EXPECT_EQ(frame.left, 20);
    // Two lines of about 30 pixels each below the origin at 30.
    EXPECT_NEAR(frame.bottom, 30 + 2 * 30, 10);
    EXPECT_GT(board.shown.Count(kBlue), 200);
    // Covers the frame with paper in a copy of the picture. Ink that is left would lie outside the
    // frame.
    EXPECT_TRUE(IsBlank(Picture(board.shown)
                            .Paste(Picture::Solid(frame.right - frame.left, frame.bottom - frame.top, kPaper),
                                   frame.left, frame.top)));

    // The flags name colour and words only, so the origin (0, 0) and the size 99 given here must
    // be ignored. The checks below find the old values (20, 30) and 24.
    SsAnnoText text{{0, 0}, kRedInk, 99, "", "new"};
    EXPECT_EQ(board->AnnotTextUpdate(board.doc, board.page, id, &text, SS_TEXT_COLOR | SS_TEXT_WORDS), VC_OK);
    EXPECT_THAT(board.updated, ElementsAre(id));
    EXPECT_EQ(board.shown.Count(kBlue), 0);
    EXPECT_GT(board.shown.Count(kRed), 30);

    EXPECT_EQ(board->AnnotTextGetInfo(board.doc, board.page, id, &text), VC_OK);
    EXPECT_EQ(text.ptOrigin, (SsAnnoPoint{20, 30}));
    EXPECT_EQ(text.dwFontSize, 24u);
    EXPECT_STREQ(text.szText, "new");

    // Empty text, a byte that never occurs in UTF-8, and text that leaves no room for its ending
    // null.
    for (const std::string& bad :
         {std::string(), std::string("\xFF"), std::string(sizeof text.szText, 'x')}) {
        EXPECT_EQ(board.Write({}, bad), 0u);
    }
}

TEST(Drawing, NoThreadOutlivesTheModel) {
    const auto count_font_threads = [] {
        int count = 0;
        // On Linux this directory has an entry for each thread of the process, with the thread's
        // name in "comm".
        for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
            std::string name;
            std::getline(std::ifstream(thread.path() / "comm"), name);
            count += name.starts_with("[pango]");
        }
        return count;
    };
    // The temporary board is destroyed at the end of this statement, so the model is gone before
    // the threads are counted.
    Board().Write({}, "text");
    EXPECT_EQ(count_font_threads(), 0);
}

TEST(Drawing, TheLaserPointerMovesAboveTheMarksAndIsNeverHit) {
    Board board;
    EXPECT_EQ(board->LaserPointerMove({}), DS_ERR_NO_GESTURE);
    EXPECT_EQ(board->LaserPointerCreate({50, 50}, 0, 10, 10, kBlueInk, 0, 0, true, {5, 5}), VC_OK);
    // Drawn after the pointer, yet the pointer must still cover it when it moves there.
    const std::uint32_t line = board.Draw(SS_SHAPE_LINE, {{0, 100}, {300, 100}});
    EXPECT_EQ(board.shown.at(50, 50), kBlue);

    EXPECT_EQ(board->LaserPointerMove({200, 100}), VC_OK);
    // Moving has to restore and report the old place as well as the new one.
    EXPECT_EQ(board.shown.at(50, 50), kPaper);
    EXPECT_EQ(board.shown.at(200, 100), kBlue);
    // The pointer covers this spot, but the hit goes to the line beneath it.
    EXPECT_EQ(board->HitTest(board.doc, board.page, {200, 100}, SS_MARKS_OF_ANYONE, 0, nullptr, nullptr),
              line);

    // The next one takes its place, and shows at the peers only.
    EXPECT_EQ(board->LaserPointerCreate({50, 50}, 0, 10, 10, kBlueInk, 0, 0, false, {5, 5}), VC_OK);
    // The first id added was that of the old pointer, which the new one replaces.
    EXPECT_THAT(board.deleted, ElementsAre(board.added[0]));
    EXPECT_EQ(board.shown.Count(kBlue), 0);
    Bytes bytes;
    // The pointer is saved under document and page 0 instead of the board's own, so Board::Save
    // would not do here.
    EXPECT_EQ(board->SaveAnnot(0, 0, board.added.back(), bytes), VC_OK);
    Board peer;
    peer.Load(bytes);
    EXPECT_EQ(peer.shown.at(50, 50), kBlue);
}

TEST(Drawing, IdsDifferBetweenNodesOfOneUserAndAFullPageTakesNoMore) {
    // Both boards have user 0, so the user alone cannot keep their ids apart.
    Board first(0, {8, 8});
    Board second(0, {8, 8});
    std::set<std::uint32_t> ids;
    for (int i = 0; i < 20; ++i) {
        ids.insert({first.Draw(SS_SHAPE_FREEHAND, {{}}), second.Draw(SS_SHAPE_FREEHAND, {{}})});
    }
    // 20 rounds of two marks, none of which share an id.
    EXPECT_EQ(ids.size(), 40u);

    // Ends when the page is full and Draw returns 0. The point lies off the 8 x 8 paper, which
    // does not keep the mark from being counted.
    while (first.Draw(SS_SHAPE_FREEHAND, {{100, 100}}) != 0) {
    }
    EXPECT_EQ(first.added.size(), SS_ANNO_MAX_MARKS);
    EXPECT_EQ(first.Load(second.Save(second.added[0])), DS_ERR_FULL);
    // This mark is already on the page and takes no further place, so it can be loaded even when
    // the page is full.
    EXPECT_EQ(first.Load(first.Save(first.added[0])), VC_OK);
}

}  // namespace
}  // namespace test
