#pragma once
// Shorthands for assembling an interface in code: each makes a child object
// with a rect and the widget (plus the label and icon children a button or
// toggle shows) and returns the widget.
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace bf::ui {

Canvas& createCanvas(Scene& scene, std::string name, int sortOrder = 0);
// An object with only a rect, to group widgets.
GameObject& createElement(GameObject& parent, std::string name, const UiRect& rect);
Panel& createPanel(GameObject& parent, std::string name, const UiRect& rect);
Text& createText(GameObject& parent, std::string name, const UiRect& rect, std::string text,
                 float fontSize = style::kFontSize);
Image& createImage(GameObject& parent, std::string name, const UiRect& rect, Sprite sprite);
// The label is a child named "Label", the icon a child named "Icon".
Button& createButton(GameObject& parent, std::string name, const UiRect& rect, std::string label,
                     Icon icon = Icon::None);
Toggle& createToggle(GameObject& parent, std::string name, const UiRect& rect, std::string label,
                     bool isOn = false);
Slider& createSlider(GameObject& parent, std::string name, const UiRect& rect, float minValue,
                     float maxValue, float value, bool wholeNumbers = false);
Dropdown& createDropdown(GameObject& parent, std::string name, const UiRect& rect,
                         const std::vector<std::string>& options = {});
InputField& createInputField(GameObject& parent, std::string name, const UiRect& rect,
                             std::string placeholder = {});
// The content is a child named "Content", pinned to the top, `contentHeight` tall.
ScrollView& createScrollView(GameObject& parent, std::string name, const UiRect& rect,
                             float contentHeight);

// Padding between a control's edge and its label or icon, in reference units.
inline constexpr float kControlPadding = 14;

}  // namespace bf::ui
