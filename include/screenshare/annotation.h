#pragma once

#include <cstdint>

#include "screenshare/error_codes.h"
#include "screenshare/records.h"

// The records and codes of the operations under "Annotating" in IComponentAS.
//
// Between the sharer's SH_BeginAnno and SH_EndAnno (SS_CAP_STATE_ANNOTATING) every node may make marks on
// the shared picture, and move, resize or delete anybody's. A mark has the same id, never 0, at every node.
// A gesture (Start, Update..., Done) shows at this node as it goes, and reaches the others when it is done.
// The selection is this node's alone.
//
// Positions count from the top-left corner of what is shared, in one of two units:
//   picture pixels  those of the transmitted picture. A point of the view window is
//                   (point - offset) / fScale of SsPaintInfo.
//   source pixels   on a viewer, picture pixels. On the sharer, pixels of the shared monitor: picture pixels
//                   times the monitor's size over the picture's (SS_PROP_VIEW_SIZE), for each axis. The two
//                   differ only when the capture is scaled down.
// Sizes and widths are picture pixels. Colours are 0x00BBGGRR. Texts are zero-terminated UTF-8.

struct SsAnnoPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const SsAnnoPoint&) const = default;
};

// ---- Results, beside VC_OK and SS_ERR_INVALIDSTATE (no share is running)

inline constexpr SsErrorCode SS_ERR_ANNO_ARGUMENT = 1251;    // a null pointer, or a value out of range
inline constexpr SsErrorCode SS_ERR_ANNO_NO_PAGE = 1252;     // no annotation is open
inline constexpr SsErrorCode SS_ERR_ANNO_NOT_FOUND = 1253;   // no such mark or registered picture
inline constexpr SsErrorCode SS_ERR_ANNO_NO_GESTURE = 1254;  // Update, Move or Done without its start
inline constexpr SsErrorCode SS_ERR_ANNO_FULL = 1255;        // there are SS_ANNO_MAX_MARKS already
inline constexpr SsErrorCode SS_ERR_ANNO_MORE_IDS = 1256;    // more marks were found than the array holds
inline constexpr SsErrorCode SS_ERR_ANNO_BAD_DATA = 1257;    // a peer's mark is malformed

// ---- Limits

inline constexpr std::uint32_t SS_ANNO_MAX_MARKS = 2048;
inline constexpr std::int32_t SS_ANNO_MAX_COORDINATE = 16384;  // a position beyond, either way, is pulled in
inline constexpr std::uint32_t SS_ANNO_MAX_PEN_WIDTH = 128;
inline constexpr std::uint32_t SS_ANNO_MAX_FONT_SIZE = 256;
inline constexpr std::uint32_t SS_ANNO_MAX_PICTURE_SIDE = 120;

// ---- Kinds of mark

enum SsAnnoType : std::uint32_t {
    SS_ANNO_TYPE_TEXT = 1,     // made by SH_AnnotTextCreate
    SS_ANNO_TYPE_PICTURE = 7,  // sub type: the id of a registered picture
    SS_ANNO_TYPE_SHAPE = 12,   // sub type: an SsAnnoShape
};

enum SsAnnoShape : std::uint32_t {
    SS_SHAPE_FREEHAND = 1,   // through every point given
    SS_SHAPE_LINE = 2,       // from the first point to the last
    SS_SHAPE_RECTANGLE = 3,  // the first and the last point are opposite corners; filled with the brush
    SS_SHAPE_ELLIPSE = 4,    // inside that rectangle; filled with the brush
    SS_SHAPE_PAINT = 5,      // freehand with SS_PEN_PAINT
};

// ---- Pens and the brush. A mark keeps those that were set when it was started.

enum SsAnnoPenType : std::uint32_t {
    SS_PEN_NORMAL = 1,  // at first solid, black, 2 wide
    SS_PEN_PAINT = 2,   // at first solid, yellow, 16 wide
};

enum SsAnnoPenStyle : std::uint32_t {
    SS_PEN_SOLID = 0,
    SS_PEN_DASHED = 1,  // a freehand stroke stays solid
};

struct SsAnnoPen {
    std::uint32_t dwStyle = SS_PEN_SOLID;
    std::uint32_t dwColor = 0;
    std::uint32_t dwWidth = 0;  // 1 to SS_ANNO_MAX_PEN_WIDTH

    bool operator==(const SsAnnoPen&) const = default;
};
static_assert(sizeof(SsAnnoPen) == 12);

enum SsAnnoBrushStyle : std::uint32_t { SS_BRUSH_HOLLOW = 0, SS_BRUSH_SOLID = 1 };

struct SsAnnoBrush {
    std::uint32_t dwStyle = SS_BRUSH_HOLLOW;
    std::uint32_t dwColor = 0;

    bool operator==(const SsAnnoBrush&) const = default;
};
static_assert(sizeof(SsAnnoBrush) == 8);

// ---- Pictures to stamp or to point with. They travel with the mark, so peers need not register them.

struct SsAnnoPicture {
    std::uint32_t dwPictureID = 0;  // the host's choice, not 0
    std::uint32_t dwWidth = 0;      // each side 1 to SS_ANNO_MAX_PICTURE_SIDE
    std::uint32_t dwHeight = 0;
    // Rows top-down without padding; each pixel blue, green, red and alpha, not premultiplied.
    const std::uint8_t* pPixels = nullptr;
};

// ---- Text

struct SsAnnoText {
    SsAnnoPoint ptOrigin;  // the top-left corner, in picture pixels
    std::uint32_t dwColor = 0;
    std::uint32_t dwFontSize = 24;  // the em, 1 to SS_ANNO_MAX_FONT_SIZE
    char szFontFamily[64] = {};     // empty: that of SH_InitResources
    char szText[1024] = {};         // not empty; any script; '\n' starts a line
};

// The members that SH_AnnotTextUpdate takes over.
enum SsAnnoTextField : std::uint32_t {
    SS_TEXT_ORIGIN = 1,
    SS_TEXT_COLOR = 2,
    SS_TEXT_FONT = 4,  // family and size
    SS_TEXT_WORDS = 8,
    SS_TEXT_ALL = 15,
};

// ---- Finding, selecting and editing

// Whose marks count, given a user id of the conference.
enum SsAnnoFilter : std::uint32_t {
    SS_MARKS_OF_ANYONE = 0,
    SS_MARKS_OF_USER = 1,
    SS_MARKS_OF_OTHERS = 2,
};

// Along one axis, the side of a mark's frame by which it is held. SS_GRIP_NONE on both axes is the mark
// itself.
enum SsAnnoGrip : std::int32_t {
    SS_GRIP_LOW = -1,  // left, or top
    SS_GRIP_NONE = 0,
    SS_GRIP_HIGH = 1,  // right, or bottom
};

struct SsAnnoInfo {
    std::uint32_t dwType = 0;     // SsAnnoType
    std::uint32_t dwSubType = 0;  // as given to SH_CreateAnnotStart; 0 for a text
    std::uint32_t dwUserID = 0;   // who made it
    SsRect rcFrame;               // around its points, without the pen's width; picture pixels
    SsAnnoPen stPen;              // of a shape
    SsAnnoBrush stBrush;
    std::uint32_t bSelected = 0;
};
