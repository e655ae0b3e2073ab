/*
 * Turns the C calls for renders into calls on a Render that is found by its handle. Streams take
 * the longest path: adding, removing and deleting go through SetStream, which swaps the stream
 * held by the render and then moves the capture connections to match. A decoder channel is just
 * handed to the render, while a capture also has to be told of it. The other functions pass a
 * member function or a lambda to the shared handle helpers.
 */
#include "platform/video/api/handles.h"
#include "platform/video/core/channel.h"
#include "platform/video/display/render.h"
#include "platform/video/render.h"
#include "platform/video/source/capture.h"

using namespace video;

namespace {

// Captures are called without the render's lock, which they take while they hold their own.
QOR_V_Result SetStream(QOR_V_Handle handle, const std::shared_ptr<Object>& stream) {
    const auto render = Find<Render>(handle);
    if (!render) return QOR_V_ERR_HANDLE;
    return Guarded([&] {
        // Both casts give null for a decoder channel and for no stream, so these need no
        // connection. When the same capture is added again, it is disconnected and then connected;
        // in the other order the Disconnect would undo the Connect.
        const auto previous = std::dynamic_pointer_cast<Capture>(render->ExchangeStream(stream));
        if (previous) previous->Disconnect(*render);
        if (const auto capture = std::dynamic_pointer_cast<Capture>(stream)) capture->Connect(render);
    });
}

}  // namespace

QOR_V_Result QOR_V_Render_Create(QOR_V_Handle* render, std::uintptr_t window, QOR_V_RenderType /*type*/) {
    return Create(render, [window] {
        auto surface = WindowSurface::Open(window);
        return surface ? std::make_shared<Render>(std::move(surface)) : nullptr;
    });
}

QOR_V_Result QOR_V_Render_Delete(QOR_V_Handle render) {
    // Takes the stream off first, so that a capture is disconnected from the render before its
    // handle goes.
    SetStream(render, nullptr);
    return Delete<Render>(render);
}

QOR_V_Result QOR_V_Render_AddStream(QOR_V_Handle render, QOR_V_Handle stream) {
    if (!Find<Capture>(stream) && !Find<DecoderChannel>(stream)) return QOR_V_ERR_HANDLE;
    return SetStream(render, FindObject(stream));
}

QOR_V_Result QOR_V_Render_RemoveStream(QOR_V_Handle render) {
    return SetStream(render, nullptr);
}

QOR_V_Result QOR_V_Render_Start(QOR_V_Handle render) {
    return Call<Render>(render, &Object::Start);
}

QOR_V_Result QOR_V_Render_Stop(QOR_V_Handle render) {
    return Call<Render>(render, &Object::Stop);
}

QOR_V_Result QOR_V_Render_DisplayImage(QOR_V_Handle render, const QOR_V_Image* image) {
    // The null test comes first because the picture is dereferenced for IsValid.
    return image && IsValid(*image) ? Call<Render>(render, &Render::Consume, *image) : QOR_V_ERR_PARAM;
}

QOR_V_Result QOR_V_Render_SetParams(QOR_V_Handle render, const QOR_V_RenderParams* params) {
    return CallWith<Render>(render, &Render::SetParams, params);
}

QOR_V_Result QOR_V_Render_GetParams(QOR_V_Handle render, QOR_V_RenderParams* params) {
    return Query<Render>(render, &Render::params, params);
}

QOR_V_Result QOR_V_Render_SetRegion(QOR_V_Handle render, std::int32_t x, std::int32_t y,
                                    std::uint32_t /*width*/, std::uint32_t /*height*/) {
    return Call<Render>(render, &Render::SetCorner, x, y);
}

QOR_V_Result QOR_V_Render_GetRegion(QOR_V_Handle render, std::int32_t* x, std::int32_t* y, float* scale) {
    if (!x || !y || !scale) return QOR_V_ERR_PARAM;
    return Call<Render>(render, [&](const Render& object) {
        // One call fetches the region, so x, y and scale come from the same reading.
        const Render::Region region = object.region();
        *x = region.x;
        *y = region.y;
        *scale = region.scale;
    });
}
