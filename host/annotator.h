#pragma once

#include "host/component.h"

namespace host {

// Makes this node's marks during one annotation, in red. Every point is in picture pixels.
class Annotator {
public:
    // `source` over `picture` is the scale of the source pixels (see screenshare/annotation.h).
    explicit Annotator(const Component& component, SsSize picture = {1, 1}, SsSize source = {1, 1});

    void Line(SsAnnoPoint from, SsAnnoPoint to);
    void Text(SsAnnoPoint origin, const std::string& words);
    void Laser(SsAnnoPoint position);
    void Erase(std::uint32_t id);

    // A left drag draws freehand.
    void OnMouse(std::uint32_t message, SsAnnoPoint point);

private:
    void StartShape(SsAnnoShape shape, SsAnnoPoint point);
    void ExtendShape(SsAnnoPoint point);
    void FinishShape();
    SsAnnoPoint ToSource(SsAnnoPoint point) const;

    const Component& component_;
    const SsSize picture_;
    const SsSize source_;
    bool dragging_ = false;
    bool has_laser_ = false;
};

}  // namespace host
