/*
 * Lays out the rows of the settings panels from the engine's widgets. Slider, dropdown and check
 * box rows put a label in a fixed left column and the control beside it; button rows fill the
 * width. No row knows of another, so the caller keeps them apart by the tops it passes.
 */
#include "game/scene/settings_rows.h"

#include <string>

#include "engine/text/translated_text.h"

namespace bf::rows {
namespace {

constexpr float kInset = 40;
constexpr float kLabelWidth = 380;
// 40 + 380 + 20 = 440: the controls begin 20 past the label column.
constexpr float kControlLeft = kInset + kLabelWidth + 20;
constexpr float kValueWidth = 170;

}  // namespace

ui::Text& phrase(GameObject& parent, const char* name, const ui::UiRect& rect, const char* key,
                 float fontSize) {
    ui::Text& t = ui::createText(parent, name, rect, key, fontSize);
    t.gameObject().add<text::TranslatedText>(key);
    return t;
}

// Anchored to both ends of the parent's top edge, so size.x is an offset from the parent's width:
// insets of 40 and 40 give -80, which is 1100 wide in a parent of 1180. Downward is negative,
// hence -top.
ui::UiRect span(float left, float right, float top, float height) {
    ui::UiRect r;
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0, 1};
    r.position = {left, -top};
    r.size = {-(left + right), height};
    return r;
}

GameObject& window(GameObject& parent, Vec2 size, const char* titleKey, const char* closeName,
                   Ref<ui::Button>& close) {
    auto& w = ui::createPanel(parent, "Window", ui::UiRect::anchored({0.5f, 0.5f}, {0, 0}, size));
    GameObject& o = w.gameObject();
    // The right inset of 160 keeps the title clear of the close button, which takes up the last
    // 130.
    auto& title = phrase(o, "Title", span(kInset, 160, 30, 100), titleKey, 48);
    title.bold = true;
    title.align = ui::TextAlign::Left;
    close = ui::createButton(o, closeName, ui::UiRect::anchored({1, 1}, {-30, -30}, {100, 100}), "",
                             ui::Icon::Close);
    return o;
}

ui::Text& label(GameObject& parent, const char* key, float top) {
    ui::UiRect r = ui::UiRect::anchored({0, 1}, {kInset, -top}, {kLabelWidth, kHeight});
    ui::Text& t = phrase(parent, (std::string(key) + "Label").c_str(), r, key);
    t.align = ui::TextAlign::Left;
    t.autoSize = true;
    return t;
}

ui::Slider& slider(GameObject& parent, const char* name, const char* key, float top, Range range,
                   float value, ui::Text** valueText) {
    label(parent, key, top);
    // With a value text the slider stops 170 + 40 = 210 short of the right edge, which is where
    // the text's box begins.
    const float right = valueText ? kValueWidth + kInset : kInset;
    ui::Slider& s = ui::createSlider(parent, name, span(kControlLeft, right, top), range.min,
                                     range.max, value, range.step == 1);
    s.setStep(range.step);
    if (valueText) {
        // Starts empty; the caller fills it through the returned pointer.
        ui::UiRect r = ui::UiRect::anchored({1, 1}, {-kInset, -top}, {kValueWidth, kHeight});
        *valueText = &ui::createText(parent, std::string(name) + "Value", r, "");
        (*valueText)->align = ui::TextAlign::Right;
        (*valueText)->bold = true;
    }
    return s;
}

ui::Dropdown& dropdown(GameObject& parent, const char* name, const char* key, float top) {
    label(parent, key, top);
    return ui::createDropdown(parent, name, span(kControlLeft, kInset, top));
}

ui::Button& button(GameObject& parent, const char* name, const char* key, float top,
                   ui::Icon icon) {
    ui::Button& b = ui::createButton(parent, name, span(kInset, kInset, top), key, icon);
    if (GameObject* l = b.gameObject().findChild("Label")) l->add<text::TranslatedText>(key);
    return b;
}

ui::Button& checkBox(GameObject& parent, const char* name, const char* key, float top,
                     ui::Image** checkMark) {
    label(parent, key, top);
    // A square of 96 at the control column. The mark inside it ignores raycasts, so presses reach
    // the button.
    ui::UiRect r = ui::UiRect::anchored({0, 1}, {kControlLeft, -top}, {kHeight, kHeight});
    ui::Button& b = ui::createButton(parent, name, r, "");
    b.color = ui::style::kButtonSecondary;
    *checkMark = &ui::createImage(b.gameObject(), "CheckMark", ui::UiRect::stretch(12, 12, 12, 12),
                                  {ui::Icon::Check, ui::style::kLabelDark});
    (*checkMark)->raycastTarget = false;
    return b;
}

}  // namespace bf::rows
