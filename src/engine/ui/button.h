#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace bf::ui {

// Clicks, and the press and release of a hold control (the camera buttons
// turn while held: pointer down starts, pointer up stops).
class Button : public Behaviour<Button, Selectable> {
public:
    Signal<> onClick;
    Signal<> onPointerDown;
    Signal<> onPointerUp;

    void pointerDown(const PointerEvent&) override { onPointerDown.invoke(); }
    void pointerUp(const PointerEvent&) override { onPointerUp.invoke(); }
    void click(const PointerEvent&) override { onClick.invoke(); }
};

class Toggle : public Behaviour<Toggle, Selectable> {
public:
    Toggle() { color = style::kCheck; }

    bool isOn() const { return isOn_; }
    // Notifies when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    Signal<bool> onValueChanged;

    void click(const PointerEvent&) override { setIsOn(!isOn_); }

private:
    bool isOn_ = false;
};

}  // namespace bf::ui
