#pragma once
// Turns this frame's touches into interface events: presses, clicks, drags,
// hold and release. It keeps the selected element: a press on a widget selects
// it, a press on anything else (a panel, or nothing at all) clears it. The
// shot and camera controllers leave a frame alone while something is selected,
// so presses on widgets never reach the 3D view.
//
// Frame order: it runs in SceneSystem::beginFrame and reads the Input service's
// touches of the same frame, so it must be set as a service after Input. Every
// behaviour's onUpdate of the frame then sees the selection this frame's
// presses made.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace bf {
class Input;
}  // namespace bf

namespace bf::ui {

class ScrollView;

class EventSystem : public SceneSystem {
public:
    // Distance a finger travels before a press turns into a scroll, in reference units.
    float dragThreshold = 12;

    Selectable* currentSelected() const;
    GameObject* currentSelectedObject() const;
    // Null clears the selection. The old element hears deselect, the new one select.
    void setSelected(Selectable* s);

    // The finger's latest position lies on a widget (or the open dropdown list).
    bool isPointerOverUi(int64_t fingerId) const;
    bool anyPointerOverUi() const;

    // Desktop extras, fed by the window: the cursor position (for hover and the
    // wheel) and typed text and editing keys for the focused input field.
    void setHoverPosition(std::optional<Vec2> position) { hover_ = position; }
    void typeText(std::string utf8);
    void pressKey(EditKey key);
    // The wheel turned this frame with the cursor over the interface (a scroll
    // view takes it); the camera should not zoom with it.
    bool wheelOverUi() const { return wheelOverUi_; }

    // What the platform keyboard should do: shown while an input field is being edited.
    bool wantsTextInput() const;
    KeyboardType keyboardType() const;

    // The button the gamepad's d-pad moved to, pressed by Confirm; null until
    // the d-pad is used, and again after a touch or a click elsewhere.
    Selectable* focused() const;
    void setFocused(Selectable* s) { focused_ = Ref<Selectable>(s); }

    // The layout hit-tested this frame.
    const UiLayout& layout() const { return layout_; }
    // The option of the open dropdown list under a finger or the cursor, or -1.
    int highlightedListItem() const;

    void beginFrame(Scene& scene) override;

private:
    struct Pointer {
        int64_t fingerId = 0;
        Vec2 pressPosition;
        Vec2 position;
        Ref<Selectable> pressed;   // gets pointer up, and the click if released on it
        Ref<Selectable> dragger;   // a slider following the finger
        Ref<ScrollView> scroller;  // a scroll view that takes the drag past the threshold
        bool scrolling = false;
        bool onList = false;       // the press fell while a dropdown list was open
        int listItem = -1;
    };

    void press(Pointer& p);
    void move(Pointer& p, Vec2 to);
    void release(Pointer& p, bool canceled);
    PointerEvent eventFor(const Pointer& p, const Selectable& target) const;
    void releasePress(Pointer& p, bool click);
    void applyKeyboard();
    void applyWheel(Input& input);
    void applyPadFocus(Input& input);
    void updateHover();
    Pointer* pointer(int64_t id);

    Scene* scene_ = nullptr;
    UiLayout layout_;
    std::vector<Pointer> pointers_;
    std::vector<int64_t> overUi_;
    Ref<Selectable> selected_;
    Ref<Selectable> focused_;
    std::optional<Vec2> hover_;
    Ref<Selectable> hovered_;
    struct Typed {
        bool isKey;
        std::string text;
        EditKey key;
    };
    std::vector<Typed> typed_;
    bool wheelOverUi_ = false;
    int hoveredListItem_ = -1;
};

}  // namespace bf::ui
