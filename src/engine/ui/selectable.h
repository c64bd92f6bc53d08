#pragma once
// Widgets the player presses: buttons, toggles, sliders, dropdowns and input
// fields. The event system calls the hooks below; game code listens to each
// widget's own signals.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/geometry.h"
#include "engine/ui/style.h"

namespace bf::ui {

struct PointerEvent {
    int64_t fingerId = 0;
    Vec2 position;       // pixels, bottom-left origin
    Vec2 pressPosition;  // where the press began
    Rect rect;           // the widget's rect this frame
    float scale = 1;     // pixels per reference unit
};

class Selectable : public Component {
public:
    bool interactable = true;
    Color32 color = style::kButton;  // background
    float cornerRadius = style::kCornerRadius;

    // Enabled and interactable: only then does it take presses.
    bool isInteractable() const { return interactable && enabled(); }
    // Held by at least one finger.
    bool isPressed() const { return *pressCount_ > 0; }
    // Under the mouse cursor (desktop only).
    bool isHovered() const { return *hovered_; }

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    // A press and a release over the same widget.
    virtual void click(const PointerEvent&) {}
    // Sliders follow the finger from the press on; the others hand drags to
    // the scroll view they sit in.
    virtual bool dragsItself() const { return false; }
    virtual void drag(const PointerEvent&) {}
    virtual void select() {}
    virtual void deselect() {}

private:
    friend class EventSystem;
    Transient<int> pressCount_;
    Transient<bool> hovered_;
};

}  // namespace bf::ui
