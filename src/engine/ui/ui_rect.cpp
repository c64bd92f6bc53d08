/*
 * Offers ready-made anchor set-ups and resolves a UiRect to pixels. The builders only fill in
 * fields; layoutRect does the arithmetic, scaling position and size but not the distance between
 * the anchors, which is in pixels already.
 */
#include "engine/ui/ui_rect.h"

namespace bf::ui {

UiRect UiRect::stretch(float left, float bottom, float right, float top) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The anchors span the whole parent, so the margins count as negative size: left 10 and right
    // 30 give a width of -40 and move the middle by -10.
    r.size = {-(left + right), -(bottom + top)};
    r.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return r;
}

UiRect UiRect::anchored(Vec2 anchor, Vec2 position, Vec2 size) {
    UiRect r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.position = position;
    r.size = size;
    return r;
}

UiRect UiRect::row(float anchorY, float positionY, float height, float inset) {
    UiRect r;
    r.anchorMin = {0, anchorY};
    r.anchorMax = {1, anchorY};
    r.pivot = {0.5f, anchorY};
    r.position = {0, positionY};
    r.size = {-2 * inset, height};
    return r;
}

Rect layoutRect(const UiRect& r, Rect parent, float scale) {
    Vec2 ps = parent.size();
    Vec2 a0{parent.min.x + ps.x * r.anchorMin.x, parent.min.y + ps.y * r.anchorMin.y};
    Vec2 a1{parent.min.x + ps.x * r.anchorMax.x, parent.min.y + ps.y * r.anchorMax.y};
    Vec2 size = (a1 - a0) + r.size * scale;
    Vec2 pivotAt{a0.x + (a1.x - a0.x) * r.pivot.x + r.position.x * scale,
                 a0.y + (a1.y - a0.y) * r.pivot.y + r.position.y * scale};
    Vec2 min{pivotAt.x - size.x * r.pivot.x, pivotAt.y - size.y * r.pivot.y};
    return {min, min + size};
}

}  // namespace bf::ui
