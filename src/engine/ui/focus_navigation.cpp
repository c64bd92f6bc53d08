/*
 * Picks the next button for the d-pad by scoring the centres of all focusable buttons in the
 * layout; the lowest score wins, and on a tie the earlier element stays.
 */
#include "engine/ui/focus_navigation.h"

#include <cmath>
#include <limits>

#include "engine/ui/button.h"

namespace bf::ui {

bool focusable(const UiLayout& layout, const UiElement& e) {
    Button* b = e.parts.button;
    if (!b || !b->enabled() || !b->isInteractable() || !e.object->activeInHierarchy()) return false;
    // Nothing of the button shows inside its clip.
    if (intersect(e.rect, e.clip).empty()) return false;
    // On top at its centre: the press there would reach this button.
    UiHit hit = hitTest(layout, e.rect.center());
    if (hit.blockedByList) return false;
    // The topmost element may be the button's own label or icon, so the climb through the parents
    // looks for the button's object.
    for (GameObject* o = hit.element ? hit.element->object : nullptr; o; o = o->parent())
        if (o == e.object) return true;
    return false;
}

const UiElement* nextFocus(const UiLayout& layout, const UiElement* from, FocusMove move) {
    const UiElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const UiElement& e : layout.elements) {
        if (&e == from || !focusable(layout, e)) continue;
        const Vec2 c = e.rect.center();
        float score;
        // The factor lets one pixel of height outweigh 10000 pixels of x.
        if (!from) {
            // Reading order: rows top down (y grows upwards), then left to right.
            score = -c.y * 1e4f + c.x;
        } else {
            const Vec2 d = c - from->rect.center();
            float along = 0, across = 0;
            switch (move) {
                case FocusMove::Left:
                    along = -d.x, across = d.y;
                    break;
                case FocusMove::Right:
                    along = d.x, across = d.y;
                    break;
                case FocusMove::Up:
                    along = d.y, across = d.x;
                    break;
                case FocusMove::Down:
                    along = -d.y, across = d.x;
                    break;
            }
            // Skips buttons behind or level with the start, such as one in the same column when
            // moving right.
            if (along <= 0.5f) continue;
            // Straight ahead at 100 scores 100 and beats 60 ahead with 30 aside, which scores 120.
            score = along + 2 * std::abs(across);
        }
        if (score < bestScore) bestScore = score, best = &e;
    }
    return best;
}

}  // namespace bf::ui
