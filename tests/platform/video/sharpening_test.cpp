#include "platform/video/codec/sharpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace video {
namespace {

// Four blocks across and two down, which must agree with kBlocks; block numbers run row by row, so
// block 5 is the second of the lower row.
constexpr Size kSize{4 * Sharpening::kBlockSide, 2 * Sharpening::kBlockSide};
constexpr int kBlocks = 8;
constexpr std::size_t kBlockBytes = 100;
constexpr std::size_t kOverhead = 200;  // of a pass, as the sharpening reckons

// A codec that shows what it is given, give or take `error` in the luma of each block that differs from what
// it showed before, at kBlockBytes for each; it skips the rest.
class Codec {
public:
    explicit Codec(int initial_error)
        : error(initial_error), shown_(AllocateFrame(kSize, AV_PIX_FMT_YUV420P)) {
        // It starts out plain grey, which differs from each striped block of the page, so all
        // eight are still to be coded.
        Fill(*shown_, 128);
    }

    std::size_t Code(const AVFrame& input) {
        // The changed blocks are gathered before the copy below, because afterwards the input and
        // the shown picture would be equal and nothing would count as coded.
        std::vector<int> coded;
        for (int block = 0; block < kBlocks; ++block) {
            if (!SameBlock(input, *shown_, block)) coded.push_back(block);
        }
        for (int plane = 0; plane < 3; ++plane) {
            const int height = plane == 0 ? kSize.height : kSize.height / 2;
            const int width = plane == 0 ? kSize.width : kSize.width / 2;
            for (int y = 0; y < height; ++y) {
                std::memcpy(shown_->data[plane] + y * shown_->linesize[plane],
                            input.data[plane] + y * input.linesize[plane], width);
            }
        }
        // The error goes only into coded blocks. A skipped block already equals what was shown, so
        // errors do not pile up over passes.
        for (const int block : coded)
            Offset(*shown_, block, error);
        return kOverhead + coded.size() * kBlockBytes;
    }
    // Gives pointers into the codec's own frame, not a copy, so a later Code changes what an
    // earlier result points to.
    Reconstruction shown() const {
        return {{shown_->data[0], shown_->data[1], shown_->data[2]},
                {shown_->linesize[0], shown_->linesize[1], shown_->linesize[2]}};
    }
    const AVFrame& frame() const { return *shown_; }

    int error;  // of luma, in each picture shown

    static void Fill(AVFrame& frame, int value) {
        for (int plane = 0; plane < 3; ++plane) {
            const int height = plane == 0 ? kSize.height : kSize.height / 2;
            std::memset(frame.data[plane], value, static_cast<std::size_t>(frame.linesize[plane]) * height);
        }
    }
    // Draws stripes into one block's luma.
    static void Draw(AVFrame& frame, int block, int phase) {
        const int side = Sharpening::kBlockSide, columns = kSize.width / side;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                RowOf(frame, block / columns * side + y)[block % columns * side + x] =
                    (x + phase) % 4 < 2 ? 16 : 235;
            }
        }
    }
    // Compares luma only; a difference in chroma goes unnoticed here and so costs nothing in Code.
    static bool SameBlock(const AVFrame& a, const AVFrame& b, int block) {
        const int side = Sharpening::kBlockSide, columns = kSize.width / side;
        for (int y = 0; y < side; ++y) {
            const int row = block / columns * side + y, x = block % columns * side;
            if (std::memcmp(RowOf(a, row) + x, RowOf(b, row) + x, side) != 0) return false;
        }
        return true;
    }

private:
    static void Offset(AVFrame& frame, int block, int by) {
        const int side = Sharpening::kBlockSide, columns = kSize.width / side;
        for (int y = 0; y < side; ++y) {
            std::uint8_t* row = RowOf(frame, block / columns * side + y) + block % columns * side;
            // The sum is an int and is clamped before the cast, as it would otherwise wrap round;
            // an error of 8 turns 16 and 235 into 24 and 243.
            for (int x = 0; x < side; ++x)
                row[x] = static_cast<std::uint8_t>(std::clamp(row[x] + by, 0, 255));
        }
    }

    Frame shown_;
};

Frame Page() {
    Frame page = AllocateFrame(kSize, AV_PIX_FMT_YUV420P);
    Codec::Fill(*page, 128);
    for (int block = 0; block < kBlocks; ++block)
        Codec::Draw(*page, block, block);
    return page;
}

TEST(Sharpening, ARestingPictureComesSharpWithinTheBudgetOfEachPassAndThenCostsNothing) {
    const Frame page = Page();
    Codec codec(0);
    Sharpening sharpening(kSize);
    // An ordinary picture coded unsharp comes first; it is what leaves the blocks due for passes.
    sharpening.OnCoded(*page, codec.shown(), /*pass=*/false, /*sharp=*/false, kOverhead);
    ASSERT_FALSE(sharpening.IsDone());

    // The first guess at a block's cost is far off; the passes learn it from what they cost.
    int passes = 0;
    std::size_t bytes = 0;
    // The bound of 16 passes ends the loop if the sharpening never finishes; the real limit, at
    // most one pass for each block, is checked after it.
    for (; !sharpening.IsDone() && passes < 2 * kBlocks; ++passes) {
        const Frame before = AllocateFrame(kSize, AV_PIX_FMT_YUV420P);
        av_frame_copy(before.get(), &codec.frame());
        AVFrame& input = sharpening.Pass(*page, kOverhead + 3 * kBlockBytes);
        // A block of the input is either the page's, to be coded, or just what the codec already
        // shows, to be skipped. A mixture would cost bytes without bringing the block to the page.
        for (int block = 0; block < kBlocks; ++block) {
            EXPECT_TRUE(Codec::SameBlock(input, *page, block) || Codec::SameBlock(input, *before, block))
                << "block " << block << " of pass " << passes;
        }
        bytes = codec.Code(input);
        // The budget of 200 + 3 * 100 = 500 bytes has room for three blocks. The first pass is
        // exempt because no pass has yet taught the sharpening what a block costs.
        if (passes > 0) {
            EXPECT_LE(bytes, kOverhead + 3 * kBlockBytes) << "pass " << passes;
        }
        sharpening.OnCoded(*page, codec.shown(), /*pass=*/true, /*sharp=*/true, bytes);
    }
    EXPECT_TRUE(sharpening.IsDone());
    EXPECT_LE(passes, kBlocks);
    for (int block = 0; block < kBlocks; ++block)
        EXPECT_TRUE(Codec::SameBlock(codec.frame(), *page, block)) << "block " << block;

    // With nothing left due, the input must match the shown picture in each block, so no block is
    // coded and just the overhead of 200 bytes remains.
    EXPECT_EQ(codec.Code(sharpening.Pass(*page, kOverhead + 3 * kBlockBytes)), kOverhead)
        << "a pass of skips";
}

TEST(Sharpening, ABlockIsLeftOnceCodedSharpTwiceAndTakenUpAgainOnlyWhenItChanges) {
    Frame page = Page();
    Codec codec(/*error=*/8);  // beyond what counts as sharp
    Sharpening sharpening(kSize);
    sharpening.OnCoded(*page, codec.shown(), /*pass=*/false, /*sharp=*/false, kOverhead);

    // Passes that the budget forced above the sharp quantiser leave their blocks blurred.
    for (int pass = 0; pass < 3; ++pass) {
        // The order in which the arguments are evaluated does not matter: shown() gives pointers,
        // and Code has filled the frame behind them by the time OnCoded runs. The budget of 1 <<
        // 20 is far above the 1000 bytes that all eight blocks cost, so it holds none back.
        sharpening.OnCoded(*page, codec.shown(), true, false, codec.Code(sharpening.Pass(*page, 1 << 20)));
        EXPECT_FALSE(sharpening.IsDone());
    }
    sharpening.OnCoded(*page, codec.shown(), true, true, codec.Code(sharpening.Pass(*page, 1 << 20)));
    EXPECT_FALSE(sharpening.IsDone()) << "a pass from a sharper picture may get closer";
    sharpening.OnCoded(*page, codec.shown(), true, true, codec.Code(sharpening.Pass(*page, 1 << 20)));
    EXPECT_TRUE(sharpening.IsDone()) << "the codec gets no closer";

    // Block 5 was drawn with phase 5, which equals phase 1, so phase 2 really changes it.
    Codec::Draw(*page, 5, 2);
    codec.Code(*page);
    sharpening.OnCoded(*page, codec.shown(), /*pass=*/false, /*sharp=*/false, kOverhead + kBlockBytes);
    ASSERT_FALSE(sharpening.IsDone());
    const AVFrame& input = sharpening.Pass(*page, 1 << 20);
    for (int block = 0; block < kBlocks; ++block) {
        // The other blocks are shown 8 off the page. Their input must repeat that shown picture,
        // so they differ from the page although they are finished.
        EXPECT_EQ(Codec::SameBlock(input, *page, block), block == 5) << "block " << block;
    }
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(sharpening.IsDone());
        // The first round codes the input already taken above; calling Pass again there would ask
        // for a second input before the first was reported.
        sharpening.OnCoded(*page, codec.shown(), true, true,
                           codec.Code(pass == 0 ? input : sharpening.Pass(*page, 1 << 20)));
    }
    EXPECT_TRUE(sharpening.IsDone());

    // A change coded sharp needs no pass.
    Codec::Draw(*page, 2, 3);
    codec.Code(*page);
    sharpening.OnCoded(*page, codec.shown(), /*pass=*/false, /*sharp=*/true, kOverhead + kBlockBytes);
    EXPECT_TRUE(sharpening.IsDone());

    // A key frame of the same picture, under a budget that blurs it.
    codec.error = 12;
    codec.Code(*page);
    sharpening.OnCoded(*page, codec.shown(), /*pass=*/false, /*sharp=*/false, kOverhead);
    EXPECT_FALSE(sharpening.IsDone());
}

}  // namespace
}  // namespace video
