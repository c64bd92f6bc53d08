#pragma once
// Rows of the settings panels, placed by their distance from the top of the
// parent: a label showing a phrase on the left, the control on the right and,
// for sliders, the value text at the far right.
#include "engine/ui/build.h"

namespace bf::rows {

inline constexpr float kHeight = 96;  // reference units
inline constexpr float kPitch = 116;  // from one row's top to the next

struct Range {
    float min, max, step;  // step 0: continuous
};

// The panel in the middle of the screen with its title and close button at the top.
GameObject& window(GameObject& parent, Vec2 size, const char* titleKey, const char* closeName,
                   Ref<ui::Button>& close);
inline constexpr float kWindowTitle = 150;  // the title's share of the top

// A text that shows the phrase `key` in the current language.
ui::Text& phrase(GameObject& parent, const char* name, const ui::UiRect& rect, const char* key,
                 float fontSize = ui::style::kFontSize);
// The stretch of a row between `left` and `right` insets, `top` below the parent's top.
ui::UiRect span(float left, float right, float top, float height = kHeight);

ui::Text& label(GameObject& parent, const char* key, float top);
// The slider's value text is a sibling named `name` + "Value", when asked for.
ui::Slider& slider(GameObject& parent, const char* name, const char* key, float top, Range range,
                   float value, ui::Text** valueText = nullptr);
ui::Dropdown& dropdown(GameObject& parent, const char* name, const char* key, float top);
// A button across the row whose label is the phrase `key`.
ui::Button& button(GameObject& parent, const char* name, const char* key, float top,
                   ui::Icon icon = ui::Icon::None);
// A check box: a square button whose check mark is a child image, shown while on.
ui::Button& checkBox(GameObject& parent, const char* name, const char* key, float top,
                     ui::Image** checkMark);

}  // namespace bf::rows
