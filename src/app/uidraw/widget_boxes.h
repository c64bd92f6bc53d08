#pragma once
// Where each widget puts its text, shared by the font preparation and the
// drawing so both pick the same sizes. Boxes are in ImGui coordinates.
#include <algorithm>
#include <cmath>

#include "app/uidraw/text_layout.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

namespace bf::uidraw {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Box inset(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
};

// A rect of the interface (y up) in ImGui's frame (y down).
inline Box toBox(ui::Rect r, float screenHeight) {
    return {r.min.x, screenHeight - r.max.y, r.max.x, screenHeight - r.min.y};
}

inline constexpr float kTextPadding = 16;  // reference units

// The caption of a dropdown leaves room for its arrow on the right.
inline Box dropdownCaptionBox(Box b, float scale) {
    return {b.x0 + kTextPadding * scale, b.y0, b.x1 - b.height() * 0.8f, b.y1};
}
inline Box listItemTextBox(Box b, float scale) {
    return {b.x0 + kTextPadding * scale, b.y0, b.x1 - b.height() * 0.9f, b.y1};
}
inline Box inputTextBox(Box b, float scale) { return b.inset(kTextPadding * scale, 0); }

inline TextStyle dropdownTextStyle(const ui::Dropdown& d, float scale) {
    TextStyle s;
    s.px = d.fontSize * scale;
    s.minPx = s.px * 0.5f;
    s.wrap = false;
    s.autoSize = true;
    s.align = ui::TextAlign::Left;
    return s;
}

inline FontSize inputFontSize(const ui::InputField& f, float scale) {
    return {false, int(std::max(1.0f, std::round(f.fontSize * scale)))};
}

}  // namespace bf::uidraw
