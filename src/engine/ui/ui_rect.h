#pragma once
// Where a widget sits inside its parent. Anchors are fractions of the parent's
// rect (0,0 bottom-left, 1,1 top-right); `position` moves the pivot away from
// the anchors and `size` is added to the distance between them, both in
// reference units that the canvas scales to pixels.
#include "engine/core/component.h"
#include "engine/ui/geometry.h"

namespace bf::ui {

class UiRect : public Behaviour<UiRect> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};

    // Fills the parent, inset by margins (reference units).
    static UiRect stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size, pinned at one point of the parent with the same point of itself:
    // anchored({0, 1}, {20, -20}, {200, 80}) sits 20 units in from the top-left corner.
    static UiRect anchored(Vec2 anchor, Vec2 position, Vec2 size);
    // Full width of the parent, fixed height, pinned at a height fraction.
    static UiRect row(float anchorY, float positionY, float height, float inset = 0);
};

// The rect in pixels inside a parent rect in pixels, at `scale` pixels per reference unit.
Rect layoutRect(const UiRect& r, Rect parent, float scale);

}  // namespace bf::ui
