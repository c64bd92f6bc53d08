#pragma once
// A vertical scroll view. Its own rect is the viewport, which clips what lies
// inside it; `content` is a direct child, normally pinned to the top and taller
// than the viewport. Position 1 shows the top of the content, 0 the bottom.
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace bf::ui {

class ScrollView : public Behaviour<ScrollView> {
public:
    Ref<GameObject> content;
    float scrollSensitivity = 60;  // reference units per wheel step
    bool showScrollbar = true;

    float verticalNormalizedPosition() const { return position_; }
    // Clamped to [0, 1]; notifies when it changes.
    void setVerticalNormalizedPosition(float v);
    Signal<float> onValueChanged;

    // Pixels the content can move, from the latest layout.
    float scrollRange() const { return *range_; }
    // Moves the content by a drag or wheel distance in pixels (positive moves it up).
    void scrollBy(float pixels);

private:
    friend struct LayoutPass;
    float position_ = 1;
    Transient<float> range_;
};

}  // namespace bf::ui
