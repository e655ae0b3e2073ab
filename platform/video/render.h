#pragma once

#include "platform/video/types.h"

// A render draws pictures into an X window. It has no thread: a window that has been uncovered or resized,
// and new parameters, are taken up with the next picture, so a picture at rest should be repeated now and
// then.

// Every type draws the same way.
enum QOR_V_RenderType : std::uint32_t {
    QOR_V_RENDER_DEFAULT = 0,
    QOR_V_RENDER_WINDOWS_BASIC = 10,
    QOR_V_RENDER_WINDOWS = 13,
    QOR_V_RENDER_MOBILE_A = 20,
    QOR_V_RENDER_MOBILE_B = 30,
};

enum QOR_V_DisplayMode : std::uint32_t {
    QOR_V_DISPLAY_FIT = 1,     // as large as fits, centred, with its aspect ratio kept and black bars
    QOR_V_DISPLAY_REGION = 3,  // unscaled, with the region's corner in the window's top left corner
};

struct QOR_V_RenderParams {
    QOR_V_DisplayMode display_mode = QOR_V_DISPLAY_FIT;
    std::uint32_t frame_rate = 0;  // accepted without effect: a picture is drawn when it comes
};

extern "C" {

// `window` is the id of a window on $DISPLAY. It stays its owner's, who may destroy it at any time: drawing
// then fails with QOR_V_ERR_DEVICE.
QOR_V_Result QOR_V_Render_Create(QOR_V_Handle* render, std::uintptr_t window, QOR_V_RenderType type);
QOR_V_Result QOR_V_Render_Delete(QOR_V_Handle render);

// The render's one stream: a capture, whose pictures it then shows, or a decoder channel, which only stands
// for the pictures of QOR_V_Render_DisplayImage.
QOR_V_Result QOR_V_Render_AddStream(QOR_V_Handle render, QOR_V_Handle stream);
QOR_V_Result QOR_V_Render_RemoveStream(QOR_V_Handle render);

QOR_V_Result QOR_V_Render_Start(QOR_V_Handle render);
QOR_V_Result QOR_V_Render_Stop(QOR_V_Handle render);

// The picture is in the window when the call returns. Only rows that have changed cost any drawing.
QOR_V_Result QOR_V_Render_DisplayImage(QOR_V_Handle render, const QOR_V_Image* image);

QOR_V_Result QOR_V_Render_SetParams(QOR_V_Handle render, const QOR_V_RenderParams* params);
QOR_V_Result QOR_V_Render_GetParams(QOR_V_Handle render, QOR_V_RenderParams* params);

// The corner, in picture pixels, for QOR_V_DISPLAY_REGION. The window gives the region its size, so `width`
// and `height` are not read.
QOR_V_Result QOR_V_Render_SetRegion(QOR_V_Handle render, std::int32_t x, std::int32_t y, std::uint32_t width,
                                    std::uint32_t height);

// Where the picture was last drawn: its point p lies at (x, y) + p x scale in the window. A region's corner
// therefore comes back negated. Before the first picture: 0, 0 and 1.
QOR_V_Result QOR_V_Render_GetRegion(QOR_V_Handle render, std::int32_t* x, std::int32_t* y, float* scale);
}
