/*
 * Paints single widgets into pixel boxes with ImGui shapes, icons and text. Nothing is kept
 * between calls: looks come from the widget's own state, and the caret's blink from the painter's
 * time. Interactive widgets take their colour from stateColor, and buttons and dropdowns share one
 * raised face. Within a widget the order of calls is the stacking order, so shadows come first and
 * marks and text last. Style lengths are multiplied by the scale, while the boxes are already in
 * pixels.
 */
#include "app/uidraw/draw_widgets.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/uidraw/icons.h"

namespace bf::uidraw {

namespace {

using ui::Color32;

ImU32 col(Color32 c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// k below 1 darkens, above 1 moves towards white.
Color32 shade(Color32 c, float k) {
    // A channel of 200 becomes 160 at k = 0.8 and 205 at k = 1.1, a tenth of the way to 255. The
    // clamp keeps the conversion to a byte in range.
    auto ch = [&](uint8_t v) {
        float f = k <= 1 ? float(v) * k : float(v) + (255 - float(v)) * (k - 1);
        return uint8_t(std::clamp(f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// k must stay within 0 to 1, or the product may not fit in a byte. Alpha 255 at 0.5 gives 127.
Color32 fade(Color32 c, float k) { return c.withAlpha(uint8_t(float(c.a) * k)); }

ImVec2 tl(Box b) { return {b.x0, b.y0}; }
ImVec2 br(Box b) { return {b.x1, b.y1}; }

// Limited to half the shorter side: a 100 by 20 box that asks for 30 gets 10.
float rounding(Box b, float radius) { return std::min(radius, std::min(b.width(), b.height()) * 0.5f); }

// A soft shadow under raised shapes.
void shadow(const Painter& p, Box b, float radius, float scale) {
    // Two faint layers, the larger first. At scale 1 they reach 8 and 4 pixels out, both moved 4
    // down, and the overlap makes the shadow denser near the shape.
    for (int i = 2; i >= 1; --i) {
        float grow = float(i) * 4 * scale;
        Box s{b.x0 - grow, b.y0 - grow + 4 * scale, b.x1 + grow, b.y1 + grow + 4 * scale};
        p.dl->AddRectFilled(tl(s), br(s), IM_COL32(0, 0, 0, 22), radius + grow);
    }
}

Color32 stateColor(const ui::Selectable& s) {
    Color32 c = s.color;
    // The tests run in order of precedence: disabled beats pressed, and pressed beats hovered.
    if (!s.isInteractable()) return fade(shade(c, 0.8f), 0.5f);
    if (s.isPressed()) return shade(c, 0.85f);
    if (s.isHovered()) return shade(c, 1.1f);
    return c;
}

// A raised, rounded face: a darker lip below that the face sinks into when pressed.
void raisedFace(const Painter& p, const ui::Selectable& s, Box b, float scale) {
    float r = rounding(b, s.cornerRadius * scale);
    Color32 face = stateColor(s);
    float lip = 5 * scale;
    // A disabled or see-through face is drawn flat, since the lip and shadow would show through
    // it.
    bool raised = s.color.a == 255 && s.isInteractable();
    if (raised) {
        shadow(p, b, r, scale);
        Box under{b.x0, b.y0 + lip, b.x1, b.y1};
        p.dl->AddRectFilled(tl(under), br(under), col(shade(s.color, 0.7f)), r);
        // At scale 1 in a box 60 high, the face covers 0 to 55 at rest and 3 to 58 when pressed,
        // so 2 pixels of lip remain.
        float sink = s.isPressed() ? lip * 0.6f : 0;
        Box top{b.x0, b.y0 + sink, b.x1, b.y1 - lip + sink};
        p.dl->AddRectFilled(tl(top), br(top), col(face), r);
    } else {
        p.dl->AddRectFilled(tl(b), br(b), col(face), r);
    }
}

}  // namespace

void drawPanel(const Painter& p, const ui::Panel& panel, Box b, float scale) {
    float r = rounding(b, panel.cornerRadius * scale);
    // A clearly translucent panel gets no shadow, as it would darken the panel from behind.
    if (panel.color.a > 200) shadow(p, b, r, scale);
    p.dl->AddRectFilled(tl(b), br(b), col(panel.color), r);
    if (panel.outlineWidth > 0 && panel.outlineColor.a > 0)
        p.dl->AddRect(tl(b), br(b), col(panel.outlineColor), r, 0, panel.outlineWidth * scale);
}

void drawImage(const Painter& p, const ui::Image& image, Box b, float scale) {
    Color32 c = multiply(image.sprite.color, image.color);
    if (image.sprite.icon == ui::Icon::None) {
        p.dl->AddRectFilled(tl(b), br(b), col(c), rounding(b, image.cornerRadius * scale));
        return;
    }
    // Icons are square, so without preserveAspect the icon takes the longer side and spills over
    // the shorter one: in a 100 by 40 box it is 100 wide instead of 40.
    float side = image.preserveAspect ? std::min(b.width(), b.height()) : std::max(b.width(), b.height());
    drawIcon(p.dl, image.sprite.icon, ImVec2((b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f), side, col(c));
}

void drawTextWidget(const Painter& p, const ui::Text& text, Box b, float scale) {
    drawText(p.dl, text.text, styleOf(text, scale), b.x0, b.y0, b.x1, b.y1, col(text.color));
}

void drawButton(const Painter& p, const ui::Button& button, Box b, float scale) {
    // No state colour raises alpha, so an invisible button would stay invisible in every state.
    if (button.color.a == 0) return;
    raisedFace(p, button, b, scale);
}

void drawToggle(const Painter& p, const ui::Toggle& toggle, Box b, float scale) {
    // The tick box is a square at the left end, sized by the height; the rest of the width stays
    // unpainted.
    float side = b.height();
    Box box{b.x0, b.y0, b.x0 + side, b.y1};
    box = box.inset(side * 0.1f, side * 0.1f);
    float r = box.height() * 0.22f;
    Color32 c = stateColor(toggle);
    if (toggle.isOn()) {
        p.dl->AddRectFilled(tl(box), br(box), col(c), r);
        drawIcon(p.dl, ui::Icon::Check, ImVec2((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f),
                 box.height() * 0.8f, col(ui::style::kLabelDark));
    } else {
        p.dl->AddRectFilled(tl(box), br(box), IM_COL32(255, 255, 255, 24), r);
        // The empty box doesn't use stateColor, so the fainter outline is what shows that it is
        // disabled.
        p.dl->AddRect(tl(box), br(box), col(fade(ui::style::kText, toggle.isInteractable() ? 0.8f : 0.4f)), r, 0,
                      3 * scale);
    }
}

void drawSlider(const Painter& p, const ui::Slider& slider, ui::Rect r, float scale) {
    ui::SliderTrack t = ui::sliderTrack(r);
    // Layout y runs upwards and ImGui's downwards, so y is flipped here; x needs no change.
    float y = p.screenHeight - t.y;
    float th = std::max(4 * scale, t.handleRadius * 0.4f);
    // On a track from 100 to 300, a value of 0.25 puts the handle at 150.
    float x = t.x0 + (t.x1 - t.x0) * slider.normalizedValue();
    bool on = slider.isInteractable();
    p.dl->AddRectFilled({t.x0 - th * 0.5f, y - th * 0.5f}, {t.x1 + th * 0.5f, y + th * 0.5f}, col(ui::style::kTrack),
                        th * 0.5f);
    p.dl->AddRectFilled({t.x0 - th * 0.5f, y - th * 0.5f}, {x, y + th * 0.5f}, col(stateColor(slider)), th * 0.5f);
    float hr = t.handleRadius * 0.8f * (slider.isPressed() ? 1.1f : 1.0f);
    p.dl->AddCircleFilled({x, y + 3 * scale}, hr, IM_COL32(0, 0, 0, 60));
    p.dl->AddCircleFilled({x, y}, hr, col(fade(ui::style::kHandle, on ? 1.0f : 0.6f)));
    p.dl->AddCircleFilled({x, y}, hr * 0.35f, col(stateColor(slider)));
}

void drawDropdown(const Painter& p, const ui::Dropdown& d, Box b, float scale) {
    raisedFace(p, d, b, scale);
    Color32 text = d.isInteractable() ? d.textColor : fade(d.textColor, 0.5f);
    // The same box and style that fontSizes measures, so the size needed here is among those asked
    // of the atlas.
    Box caption = dropdownCaptionBox(b, scale);
    drawText(p.dl, d.captionText(), dropdownTextStyle(d, scale), caption.x0, caption.y0, caption.x1, caption.y1,
             col(text));
    float a = b.height() * 0.42f;
    drawIcon(p.dl, d.isExpanded() ? ui::Icon::ArrowUp : ui::Icon::ArrowDown,
             ImVec2(b.x1 - b.height() * 0.45f, (b.y0 + b.y1) * 0.5f), a, col(text));
}

void drawInputField(const Painter& p, const ui::InputField& f, Box b, float scale) {
    float r = rounding(b, f.cornerRadius * scale);
    p.dl->AddRectFilled(tl(b), br(b), col(stateColor(f)), r);
    bool focused = f.isFocused();
    p.dl->AddRect(tl(b), br(b), focused ? col(ui::style::kFill) : IM_COL32(0, 0, 0, 40), r, 0,
                  (focused ? 4 : 2) * scale);

    Box inner = inputTextBox(b, scale);
    FontSize size = inputFontSize(f, scale);
    ImFont* font = fontFor(size);
    float px = float(size.px);
    bool placeholder = f.text().empty();
    std::string_view shown = placeholder ? std::string_view(f.placeholder) : std::string_view(f.text());
    // Long text slides left so the caret stays in view.
    float caretX = textWidth(std::string_view(f.text()).substr(0, f.caret()), size);
    // With an inner width of 200 and scale 1, a caret at 250 shifts the text by 52 and lands at
    // 198. Text that fits isn't moved.
    float shift = std::max(0.0f, caretX - inner.width() + 2 * scale);
    float lh = px * (font->Ascent - font->Descent) / font->FontSize;
    float y = std::round((inner.y0 + inner.y1 - lh) * 0.5f);
    p.dl->PushClipRect(tl(inner), br(inner), true);
    if (!shown.empty())
        p.dl->AddText(font, px, ImVec2(std::round(inner.x0 - shift), y),
                      col(placeholder ? f.placeholderColor : f.textColor), shown.data(), shown.data() + shown.size());
    // Lit for the first half of each 1.06 second cycle: shown at 1.3 seconds, hidden at 0.8.
    if (focused && std::fmod(p.time, 1.06) < 0.53) {
        float x = std::round(inner.x0 - shift + (placeholder ? 0 : caretX));
        p.dl->AddRectFilled({x, y}, {x + std::max(2.0f, 2.5f * scale), y + lh}, col(f.textColor));
    }
    p.dl->PopClipRect();
}

void drawScrollbar(const Painter& p, const ui::ScrollView& v, Box b, float scale) {
    float range = v.scrollRange();
    if (!v.showScrollbar || range <= 0) return;
    float w = 8 * scale, pad = 6 * scale;
    float track = b.height() - 2 * pad;
    // The thumb takes the share height / (height + range). At scale 1, a height and range of 300
    // give a track of 288 and a thumb of 144. The minimum of three bar widths keeps it visible in
    // long content.
    float thumb = std::max(track * b.height() / (b.height() + range), 3 * w);
    // Position 1 puts the thumb at the top and 0 at the bottom.
    float top = b.y0 + pad + (track - thumb) * (1 - v.verticalNormalizedPosition());
    p.dl->AddRectFilled({b.x1 - pad - w, top}, {b.x1 - pad, top + thumb}, col(ui::style::kScrollbar), w * 0.5f);
}

void drawDropdownList(const Painter& p, const ui::DropdownList& list, int highlight) {
    const ui::Dropdown& d = *list.dropdown;
    float s = list.scale;
    Box b = toBox(list.list, p.screenHeight);
    float r = rounding(b, d.cornerRadius * s);
    shadow(p, b, r, s);
    p.dl->AddRectFilled(tl(b), br(b), col(ui::style::kListBackground), r);
    TextStyle style = dropdownTextStyle(d, s);
    for (size_t i = 0; i < list.items.size(); ++i) {
        Box item = toBox(list.items[i], p.screenHeight);
        bool chosen = int(i) == d.value();
        // The highlighted row gets the full colour and the current choice a fainter one; a row
        // that is both counts as highlighted. A highlight of -1 matches no row.
        if (int(i) == highlight || chosen)
            p.dl->AddRectFilled(tl(item), br(item),
                                col(int(i) == highlight ? ui::style::kListHighlight : fade(ui::style::kListHighlight, 0.45f)),
                                rounding(item, d.cornerRadius * s * 0.6f));
        Box text = listItemTextBox(item, s);
        drawText(p.dl, d.options()[i].text, style, text.x0, text.y0, text.x1, text.y1, col(d.textColor));
        if (chosen)
            drawIcon(p.dl, ui::Icon::Check, ImVec2(item.x1 - item.height() * 0.45f, (item.y0 + item.y1) * 0.5f),
                     item.height() * 0.45f, col(d.textColor));
    }
}

}  // namespace bf::uidraw
