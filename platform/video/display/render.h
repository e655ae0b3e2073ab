#pragma once

#include "platform/video/core/object.h"
#include "platform/video/display/window_surface.h"
#include "platform/video/picture/last_picture.h"
#include "platform/video/picture/picture_sink.h"
#include "platform/video/picture/scaler.h"
#include "platform/video/render.h"

namespace video {

// Places pictures in a window, and draws of each only what differs from the one before.
class Render : public Object, public PictureSink {
public:
    struct Region {
        int x = 0;
        int y = 0;
        float scale = 1;
    };

    explicit Render(std::unique_ptr<WindowSurface> surface) : surface_(std::move(surface)) {}

    QOR_V_Result Consume(const QOR_V_Image& image) override;

    // Gives the stream that it had before.
    std::shared_ptr<Object> ExchangeStream(const std::shared_ptr<Object>& stream);

    QOR_V_Result SetParams(const QOR_V_RenderParams& params);
    QOR_V_RenderParams params() const;
    void SetCorner(int x, int y);
    Region region() const;

private:
    struct Layout {
        Size window;
        Size picture;
        Placement place;

        bool operator==(const Layout&) const = default;
    };

    Layout LayOut(Size picture, Size window) const;
    bool DrawAll();
    bool DrawChanges(const std::vector<Rows>& changes);
    std::optional<Rows> Draw(Rows picture_rows);

    // All guarded by mutex_.
    const std::unique_ptr<WindowSurface> surface_;
    std::weak_ptr<Object> stream_;
    QOR_V_RenderParams params_;
    int corner_x_ = 0;
    int corner_y_ = 0;
    LastPicture last_;
    Layout layout_;
    bool window_is_current_ = false;  // it shows last_ in layout_
    Frame scaled_;                    // null at equal size
    Scaler scaler_;
};

}  // namespace video
