/*
 * Turns a finger's offset from the middle of the stick into a vector no longer than 1, moves the
 * knob to match and notifies on change.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace bf::ui {

void Joystick::follow(const PointerEvent& e) {
    float radius = std::min(e.rect.width(), e.rect.height()) * 0.5f;
    if (radius <= 0) return;
    Vec2 v = (e.position - e.rect.center()) * (1 / radius);
    if (float len = v.length(); len > 1) v = v * (1 / len);
    set(v, radius / std::max(e.scale, 1e-6f));
}

void Joystick::set(Vec2 v, float radius) {
    // The knob moves before the change test because the radius may differ under an unchanged
    // value.
    if (GameObject* k = knob.get())
        if (auto* r = k->get<UiRect>()) r->position = v * (radius * knobTravel);
    if (v.x == value_.x && v.y == value_.y) return;
    value_ = v;
    onValueChanged.invoke(value_);
}

}  // namespace bf::ui
