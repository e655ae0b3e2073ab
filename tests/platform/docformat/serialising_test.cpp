/*
 * Checks the bytes that Save makes of a mark and what Load does with them on another board. Good
 * bytes must give the same mark at the same relative place, whatever the size of the receiving
 * picture. Damaged bytes must be refused and leave the board blank.
 */
#include <cstring>

#include "tests/platform/docformat/board.h"

namespace test {
namespace {

// The first four ids are in the order of the Victim enum below, which indexes them. The line
// starts outside the picture and the ellipse is given from its lower right corner, so both cases
// are covered.
Ids DrawOneOfEach(Board& board) {
    board->SetBrush({SS_BRUSH_SOLID, kBlueInk}, nullptr);
    return {board.Draw(SS_SHAPE_LINE, {{-20, 10}, {300, 30}}), board.Write({150, 140}, "Ωmega"),
            board.Stamp({{240, 40}, {60, 60}}),
            board.Draw(SS_SHAPE_FREEHAND, {{10, 190}, {40, 120}, {90, 180}}),
            board.Draw(SS_SHAPE_ELLIPSE, {{100, 110}, {20, 50}})};
}

TEST(Serialising, ALineHasThisLayout) {
    Board board(/*user=*/77);
    const std::uint32_t id = board.Draw(SS_SHAPE_LINE, {{-1, 2}, {3, 4}});
    // Coordinates and the pen width are stored in sixteenths: -1 becomes -16, or 0xFFFFFFF0, 3
    // becomes 48, and 64 is a pen of 4. The 320 and 200 are the size of the author's picture,
    // which lets a reader scale the mark.
    const std::uint32_t words[] = {1,          id, 77, 12, 2, 0,    320, 200, 2,
                                   0xFFFFFFF0, 32, 48, 64, 0, 0xFF, 64,  0,   0};
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(words);
    EXPECT_EQ(board.Save(id), Bytes(bytes, bytes + sizeof words));
}

TEST(Serialising, MarksLandOnTheSamePlaceOfAPictureOfAnySize) {
    Board author;
    Board same;
    // Three times the default 320 by 200 both ways, so positions and the pen width, 4 to 12, must
    // triple.
    Board larger(2, {960, 600});
    const Ids ids = DrawOneOfEach(author);
    for (const std::uint32_t id : ids) {
        EXPECT_EQ(same.Load(author.Save(id)), VC_OK);
        EXPECT_EQ(larger.Load(author.Save(id)), VC_OK);

        const SsRect small = author.Info(id).rcFrame;
        const SsRect large = larger.Info(id).rcFrame;
        EXPECT_EQ(large.left, 3 * small.left);
        EXPECT_EQ(large.top, 3 * small.top);
        EXPECT_NEAR(large.right, 3 * small.right, 2);
        EXPECT_NEAR(large.bottom, 3 * small.bottom, 2);
    }
    EXPECT_EQ(Difference(same.shown, author.shown, 8), "");
    EXPECT_EQ(larger.Info(ids[0]).stPen.dwWidth, 12u);

    larger.SetPaper({320, 200});
    EXPECT_EQ(Difference(larger.shown, author.shown, 8), "");
}

TEST(Serialising, AnEndlessStrokeStaysSmallAndKeepsItsEnds) {
    Board author(1, {8, 8});
    std::vector<SsAnnoPoint> points;
    // Gives 4301 points, or 34408 bytes at two words each, so the saved stroke has to drop points
    // yet keep x = 100 and x = 4400.
    for (int x = 100; x <= 4400; ++x) {
        points.push_back({x, 100});
    }
    const std::uint32_t id = author.Draw(SS_SHAPE_FREEHAND, points);
    EXPECT_LT(author.Save(id).size(), points.size() * 8);

    Board peer(2, {8, 8});
    EXPECT_EQ(peer.Load(author.Save(id)), VC_OK);
    EXPECT_EQ(peer.Info(id).rcFrame, (SsRect{100, 100, 4400, 100}));
}

TEST(Serialising, MalformedBytesChangeNothing) {
    Board author;
    Board victim;
    const Ids ids = DrawOneOfEach(author);
    for (const std::uint32_t id : ids) {
        Bytes bytes = author.Save(id);
        bytes.push_back(0);
        EXPECT_EQ(victim.Load(bytes), DS_ERR_BAD_DATA);
        // First takes off the extra byte, then loads every shorter length down to none at all.
        for (bytes.pop_back(); !bytes.empty();) {
            bytes.pop_back();
            EXPECT_EQ(victim.Load(bytes), DS_ERR_BAD_DATA) << bytes.size();
        }
    }

    enum Victim { kLine, kText, kPicture, kStroke };
    struct Case {
        const char* fault;
        Victim mark;
        std::size_t word;
        std::uint32_t value;
    };
    // Each case overwrites one word of an otherwise good mark; the word numbers follow the layout
    // tested above. In the last one, a width of 0x80000002 times 4 wraps to 8 in 32 bits, so a
    // check made after multiplying would take it for a width of 2.
    for (const Case& bad : {Case{"version", kLine, 0, 2},
                            {"id", kLine, 1, 0},
                            {"type", kLine, 3, 2},
                            {"shape", kLine, 4, 6},
                            {"image width", kLine, 6, 0},
                            {"image height", kLine, 7, 0x80000000},
                            {"three points for a line", kStroke, 4, SS_SHAPE_LINE},
                            {"point count", kStroke, 8, 0xFFFFFFFF},
                            {"coordinate", kLine, 9, 0x7FFFFFFF},
                            {"wide pen", kLine, 15, 129 * 16},
                            {"negative pen", kLine, 15, 0xFFFFFFFF},
                            {"font size", kText, 12, 257 * 16},
                            {"text length", kText, 13, 0xFFFFFFFF},
                            {"UTF-8", kText, 14, 0xFFFFFFFF},
                            {"picture width that wraps the size", kPicture, 13, 0x80000002}}) {
        Bytes bytes = author.Save(ids[bad.mark]);
        std::memcpy(&bytes.at(bad.word * 4), &bad.value, 4);
        EXPECT_EQ(victim.Load(bytes), DS_ERR_BAD_DATA) << bad.fault;
    }
    // The victim has loaded only bad bytes, so a single accepted mark would show here.
    EXPECT_TRUE(IsBlank(victim.shown));
}

}  // namespace
}  // namespace test
