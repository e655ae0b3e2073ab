/*
 * Turns points and mouse messages into marks through the component's annotation calls, and prints
 * the id of each finished shape or text. A shape passes through StartShape, ExtendShape and
 * FinishShape; Line runs the three at once, while OnMouse spreads them over a drag. Both use the
 * one shape in progress, so dragging_ tells whether a mouse message still belongs to a drag. A
 * failed call throws from Check.
 */
#include "host/annotator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/console.h"
#include "platform/win32/message.h"

namespace host {
namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr SsAnnoPen kPen{.dwColor = kRed, .dwWidth = 4};
constexpr std::int32_t kLaserSize = 16;
constexpr std::uint32_t kLaserRim = 2;

}  // namespace

Annotator::Annotator(const Component& component, SsSize picture, SsSize source)
    : component_(component), picture_(picture), source_(source) {
    Check(component_->SH_SetPen(SS_PEN_NORMAL, &kPen, nullptr), "set the pen");
}

void Annotator::Line(SsAnnoPoint from, SsAnnoPoint to) {
    // A line drawn amid a drag ends that drag, or the next mouse move would extend a shape that
    // FinishShape has closed.
    dragging_ = false;
    StartShape(SS_SHAPE_LINE, from);
    ExtendShape(to);
    FinishShape();
}

void Annotator::Text(SsAnnoPoint origin, const std::string& words) {
    SsAnnoText text{.ptOrigin = origin, .dwColor = kRed};
    // One byte stays free for the terminating zero, which the initialiser above has already set.
    if (words.size() >= sizeof text.szText) throw std::runtime_error("the text is too long");
    words.copy(text.szText, words.size());
    std::uint32_t id = 0;
    Check(component_->SH_AnnotTextCreate(&text, &id), "write the text");
    Print("annotation ", id);
}

void Annotator::Laser(SsAnnoPoint position) {
    const SsAnnoPoint centre{kLaserSize / 2, kLaserSize / 2};
    Check(has_laser_ ? component_->SH_LaserPointerMove(&position)
                     : component_->SH_LaserPointerCreate(&position, /*dwPictureID=*/0, kLaserSize, kLaserSize,
                                                         kRed, kWhite, kLaserRim, /*bShowHere=*/1, &centre),
          "point the laser");
    // Set only after the call succeeds, so a failed creation is tried again on the next use.
    has_laser_ = true;
}

void Annotator::Erase(std::uint32_t id) {
    Check(component_->SH_DeleteAnnot(id), "erase mark " + std::to_string(id));
}

void Annotator::OnMouse(std::uint32_t message, SsAnnoPoint point) {
    if (message == WM_LBUTTONDOWN) {
        StartShape(SS_SHAPE_FREEHAND, point);
        dragging_ = true;
    } else if (message == WM_MOUSEMOVE && dragging_) {
        ExtendShape(point);
    } else if (message == WM_LBUTTONUP && std::exchange(dragging_, false)) {
        ExtendShape(point);
        FinishShape();
    }
}

void Annotator::StartShape(SsAnnoShape shape, SsAnnoPoint point) {
    point = ToSource(point);
    Check(component_->SH_CreateAnnotStart(SS_ANNO_TYPE_SHAPE, shape, &point), "draw");
}

void Annotator::ExtendShape(SsAnnoPoint point) {
    point = ToSource(point);
    Check(component_->SH_CreateAnnotUpdate(&point), "draw");
}

void Annotator::FinishShape() {
    std::uint32_t id = 0;
    Check(component_->SH_CreateAnnotDone(/*bCancel=*/0, &id), "draw");
    Print("annotation ", id);
}

// Rounded up, since the library rounds down on the way back.
SsAnnoPoint Annotator::ToSource(SsAnnoPoint point) const {
    const auto scale = [](std::int32_t value, double source, double picture) {
        value = std::clamp(value, -SS_ANNO_MAX_COORDINATE, SS_ANNO_MAX_COORDINATE);
        // With a source 1920 wide and a picture 1280 wide, 101 becomes 151.5 and then 152, which
        // maps back to 101.33 and so to 101; 151 would come back as 100.
        return static_cast<std::int32_t>(std::ceil(value * source / picture));
    };
    return {scale(point.x, source_.cx, picture_.cx), scale(point.y, source_.cy, picture_.cy)};
}

}  // namespace host
