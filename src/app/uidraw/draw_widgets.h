#pragma once
// One widget each, into its box (ImGui coordinates, pixels).
#include "app/uidraw/widget_boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

struct ImDrawList;

namespace bf::uidraw {

struct Painter {
    ImDrawList* dl;
    float screenHeight;
    double time;  // seconds, for the caret's blink
};

void drawPanel(const Painter& p, const ui::Panel& panel, Box b, float scale);
void drawImage(const Painter& p, const ui::Image& image, Box b, float scale);
void drawTextWidget(const Painter& p, const ui::Text& text, Box b, float scale);
void drawButton(const Painter& p, const ui::Button& button, Box b, float scale);
void drawToggle(const Painter& p, const ui::Toggle& toggle, Box b, float scale);
void drawSlider(const Painter& p, const ui::Slider& slider, ui::Rect r, float scale);
void drawDropdown(const Painter& p, const ui::Dropdown& dropdown, Box b, float scale);
void drawInputField(const Painter& p, const ui::InputField& field, Box b, float scale);
void drawScrollbar(const Painter& p, const ui::ScrollView& view, Box b, float scale);
// `highlight` is the option under a finger or the cursor, or -1.
void drawDropdownList(const Painter& p, const ui::DropdownList& list, int highlight);

}  // namespace bf::uidraw
