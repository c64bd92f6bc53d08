#pragma once
// An on-screen stick. A press or a drag inside it pulls the knob towards the
// finger, no further than the edge; letting go springs it back to the middle.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace bf::ui {

class Joystick : public Behaviour<Joystick, Selectable> {
public:
    Joystick() { color = style::kIconButton; }

    // Moved with the stick (its rect's position, reference units); optional.
    Ref<GameObject> knob;
    // How far the knob's middle may go from the stick's, as a share of the stick's radius.
    float knobTravel = 0.5f;

    // Direction and reach of the stick: each axis -1..1, y up, length at most 1.
    Vec2 value() const { return value_; }
    Signal<Vec2> onValueChanged;

    bool dragsItself() const override { return true; }
    void pointerDown(const PointerEvent& e) override { follow(e); }
    void drag(const PointerEvent& e) override { follow(e); }
    void pointerUp(const PointerEvent&) override { set({0, 0}, 0); }
    void onDisable() override { set({0, 0}, 0); }

private:
    void follow(const PointerEvent& e);
    void set(Vec2 v, float radius);

    Vec2 value_;
};

}  // namespace bf::ui
