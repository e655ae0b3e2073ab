/*
 * Gives drawing tests a ready model with one page, paper and pen, and helpers that carry out whole
 * gestures. The model calls back into Board, which collects the ids of added, updated and deleted
 * marks and copies the reported parts of the surface into a picture. Tests therefore check what a
 * viewer who trusts the reports would see, so a change the model fails to report shows up as a
 * wrong pixel. The lists grow for the life of the board.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/docformat/ds_format.h"
#include "platform/win32/gdi_pixels.h"
#include "tests/support/picture.h"

namespace test {

using Ids = std::vector<std::uint32_t>;
using Bytes = std::vector<std::uint8_t>;

inline constexpr Colour kPaper = 0x404040;
inline constexpr Colour kRed = 0xFF0000;
inline constexpr Colour kBlue = 0x0000FF;
// COLORREF keeps red in the lowest byte, so this ink is 0x0000FF as a number while the same colour
// is 0xFF0000 in a Picture. Don't mix the two kinds.
inline constexpr COLORREF kRedInk = RGB(255, 0, 0);
inline constexpr COLORREF kBlueInk = RGB(0, 0, 255);

// A model with a page of plain paper and a red pen 4 wide. It notes what the model reports.
class Board : private IDsFormatCB {
public:
    explicit Board(std::uint32_t user = 1, SsSize size = {320, 200})
        : model_(CreateDsFormat(this, user), DestroyDsFormat) {
        doc = model_->CreateDoc();
        page = model_->CreatePage(doc, {1000, 1000});
        SetPaper(size);
        model_->SetCurrentPage(doc, page);
        model_->SetPen(SS_PEN_NORMAL, {SS_PEN_SOLID, kRedInk, 4}, nullptr);
    }

    // Reaches the model itself, so board->SetPen calls the model while board.Draw calls the
    // helper.
    IDsFormat* operator->() { return model_.get(); }

    void SetPaper(SsSize size) {
        const Picture paper = Picture::Solid(size.cx, size.cy, kPaper);
        // The negative height says that the first row is the top one. A positive height would mean
        // rows from the bottom up.
        const BITMAPINFO info{{.biWidth = size.cx, .biHeight = -size.cy, .biBitCount = 32}};
        const DsBitmap image{&info, reinterpret_cast<const std::uint8_t*>(paper.pixels.data())};
        // 0 stands for no paper yet: the constructor's call creates the background, and later
        // calls replace its image.
        if (background_) {
            EXPECT_EQ(model_->UpdatePageDe(doc, page, background_, image, DS_IMAGE_BITMAP), VC_OK);
        } else {
            background_ = model_->CreatePageDe(doc, page, image, DS_IMAGE_BITMAP);
        }
    }

    // Runs a whole gesture. The first point starts it, so points must not be empty, and a single
    // point makes a gesture without updates. Returns the id of the new mark, or 0 if none came of
    // it.
    std::uint32_t Draw(std::uint32_t sub_type, const std::vector<SsAnnoPoint>& points,
                       std::uint32_t type = SS_ANNO_TYPE_SHAPE) {
        EXPECT_EQ(model_->CreateAnnotStart(doc, page, type, sub_type, points[0]), VC_OK);
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_EQ(model_->CreateAnnotUpdate(points[i]), VC_OK);
        }
        return model_->CreateAnnotDone(/*cancel=*/false);
    }

    std::uint32_t Write(SsAnnoPoint origin, const std::string& words) {
        SsAnnoText text{origin, kBlueInk};
        // copy adds no ending null. Words that fill szText completely leave no room for one, which
        // a test uses as bad input.
        words.copy(text.szText, sizeof text.szText);
        std::uint32_t id = 0;
        // The result is not checked, because tests also write text that is refused. The id then
        // stays 0.
        model_->AnnotTextCreate(doc, page, &text, &id);
        return id;
    }

    // 2 x 2: blue, but for a clear pixel at the top right and a half clear one below it.
    std::uint32_t Stamp(const std::vector<SsAnnoPoint>& corner_and_size) {
        // Written as alpha, red, green, blue from the highest byte down, row by row from the top
        // left.
        const std::uint32_t pixels[] = {0xFF0000FF, 0x00FFFFFF, 0xFF0000FF, 0x800000FF};
        const SsAnnoPicture picture{9, 2, 2, reinterpret_cast<const std::uint8_t*>(pixels)};
        EXPECT_EQ(model_->RegCustomerAnnot(&picture, 1), VC_OK);
        // One point places the picture in its own size. A second one gives the size to stretch it
        // to, not the opposite corner.
        return Draw(picture.dwPictureID, corner_and_size, SS_ANNO_TYPE_PICTURE);
    }

    SsAnnoInfo Info(std::uint32_t id) {
        SsAnnoInfo info;
        EXPECT_EQ(model_->GetAnnotInfo(doc, page, id, &info), VC_OK);
        return info;
    }

    Bytes Save(std::uint32_t id) {
        Bytes bytes;
        EXPECT_EQ(model_->SaveAnnot(doc, page, id, bytes), VC_OK);
        return bytes;
    }
    // Takes bytes saved by another board as well and puts the mark on this board's page.
    DsResult Load(const Bytes& bytes) { return model_->LoadAnnot(bytes, doc, page, nullptr); }

    std::uint32_t doc = 0;
    std::uint32_t page = 0;
    Picture shown;  // put together from the parts that were reported as changed
    Ids added;
    Ids updated;
    Ids deleted;

private:
    void OnSurfaceDataNotify(std::uint32_t, std::uint32_t, const RECT& changed) override {
        const win32::Pixels pixels = win32::PixelsOf(model_->GetSurfaceDC());
        // The first report starts a black picture of the surface's size, and so does a change of
        // its width.
        if (shown.width != pixels.width) shown = Picture::Solid(pixels.width, pixels.height, 0);
        // Copies the changed rectangle alone. The source starts at its top left pixel, and the
        // stride leads from there to the next row.
        shown.Paste(Picture::FromBgrx(pixels.Row(changed.top) + changed.left, changed.right - changed.left,
                                      changed.bottom - changed.top, pixels.stride),
                    changed.left, changed.top);
        // Released after the last use of the pixels, which belong to the surface.
        model_->ReleaseSurfaceDC();
    }
    void OnAnnotAddNotify(std::uint32_t, std::uint32_t, const std::uint32_t* ids,
                          std::int32_t count) override {
        added.insert(added.end(), ids, ids + count);
    }
    void OnAnnotUpdateNotify(std::uint32_t, std::uint32_t, const std::uint32_t* ids, std::int32_t count,
                             bool) override {
        updated.insert(updated.end(), ids, ids + count);
    }
    void OnAnnotDeleteNotify(std::uint32_t, std::uint32_t, const std::uint32_t* ids,
                             std::int32_t count) override {
        deleted.insert(deleted.end(), ids, ids + count);
    }

    // Declared after the picture and the lists, so these exist before the model can call back and
    // are destroyed after it.
    std::unique_ptr<IDsFormat, decltype(&DestroyDsFormat)> model_;
    std::uint32_t background_ = 0;
};

inline bool IsBlank(const Picture& picture) {
    return picture.Count(kPaper) == picture.width * picture.height;
}

}  // namespace test
