#pragma once
// The root of an interface tree. Its rect is the whole screen; everything
// below is laid out in reference units and scaled with the window, blending
// the width and height ratios in log space so that neither axis dominates.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace bf::ui {

class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortOrder = 0;                // higher draws on top

    void onEnable() override;
    void onDisable() override;

private:
    friend class CanvasList;
    Transient<uint64_t> serial_;  // first registration; keeps equal sort orders stable
};

// Pixels per reference unit on a screen of this size.
float canvasScale(const Canvas& canvas, Vec2 screenSize);

// The active canvases of a scene. Kept as a scene service so that laying out
// never walks the whole scene.
class CanvasList {
public:
    // Bottom first: by sort order, then by first registration.
    std::vector<Canvas*> sorted() const;
    void add(Canvas& c);
    void remove(Canvas& c);

private:
    std::vector<Canvas*> canvases_;
    uint64_t nextSerial_ = 0;
};

}  // namespace bf::ui
