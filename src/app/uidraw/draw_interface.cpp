/*
 * Turns the scene's interface into ImGui draw commands, in two passes per frame. The first lays
 * the scene out, collects the font sizes its texts need and has the atlas built before the ImGui
 * frame starts. The second lays it out again and paints the elements in layout order, then the
 * open dropdown list, then the gamepad cues. The passes agree only while the first measures each
 * text with the same box and style helpers that the painting uses.
 */
#include "app/uidraw/draw_interface.h"

#include <imgui.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/uidraw/draw_widgets.h"
#include "app/uidraw/fonts.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/style.h"

namespace bf::uidraw {

namespace {

ImVec2 topLeft(Box b) { return {b.x0, b.y0}; }
ImVec2 bottomRight(Box b) { return {b.x1, b.y1}; }

// Every font size the interface shows in this layout.
std::set<FontSize> fontSizes(const ui::UiLayout& layout) {
    std::set<FontSize> out;
    // Passed to toBox so that layout rectangles become ImGui boxes, as the painting pass does with
    // the same height.
    float h = layout.screen.y;
    for (auto& e : layout.elements) {
        Box b = toBox(e.rect, h);
        // drawElement skips a switched-off text too, so its size would only take up room in the
        // atlas.
        if (auto* t = e.parts.text; t && t->enabled() && !t->text.empty())
            out.insert(fittedSize(t->text, styleOf(*t, e.scale), b.width(), b.height()));
        if (auto* d = e.parts.dropdown) {
            Box c = dropdownCaptionBox(b, e.scale);
            out.insert(fittedSize(d->captionText(), dropdownTextStyle(*d, e.scale), c.width(),
                                  c.height()));
        }
        // The size depends on the field and its scale, not on the typed text: long text slides
        // sideways instead of shrinking.
        if (auto* f = e.parts.inputField) out.insert(inputFontSize(*f, e.scale));
    }
    // The open list's rows are kept apart from the elements, so they are measured here. Row i
    // shows option i.
    if (auto& l = layout.openList) {
        TextStyle style = dropdownTextStyle(*l->dropdown, l->scale);
        for (size_t i = 0; i < l->items.size(); ++i) {
            Box t = listItemTextBox(toBox(l->items[i], h), l->scale);
            out.insert(fittedSize(l->dropdown->options()[i].text, style, t.width(), t.height()));
        }
    }
    return out;
}

std::vector<float> canvasScales(Scene& scene, Vec2 screen) {
    std::vector<float> out;
    if (auto* list = scene.service<ui::CanvasList>())
        for (auto* c : list->sorted()) out.push_back(ui::canvasScale(*c, screen));
    return out;
}

// Parts paint back to front, so a text on the same element as a panel or button ends up on top.
void drawElement(const Painter& p, const ui::UiElement& e) {
    Box b = toBox(e.rect, p.screenHeight);
    float s = e.scale;
    const ui::UiParts& w = e.parts;
    if (w.panel && w.panel->enabled()) drawPanel(p, *w.panel, b, s);
    if (w.image && w.image->enabled()) drawImage(p, *w.image, b, s);
    // A widget whose component is switched off still shows (as the platform's do).
    if (w.button) drawButton(p, *w.button, b, s);
    if (w.toggle) drawToggle(p, *w.toggle, b, s);
    // The slider takes the layout rectangle itself, because ui::sliderTrack works in layout
    // coordinates.
    if (w.slider) drawSlider(p, *w.slider, e.rect, s);
    if (w.dropdown) drawDropdown(p, *w.dropdown, b, s);
    if (w.inputField) drawInputField(p, *w.inputField, b, s);
    if (w.text && w.text->enabled()) drawTextWidget(p, *w.text, b, s);
}

ImU32 imColor(ui::Color32 c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// Where the gamepad is: a ring round the focused button, or the crosshair the
// Confirm button fires at.
void drawPadCues(Scene& scene, const ui::UiLayout& layout, ImDrawList* dl, Vec2 screen) {
    const auto* input = scene.service<Input>();
    const auto* events = scene.service<ui::EventSystem>();
    if (!input || !input->padInUse()) return;
    // One unit is a pixel up to 1080 high and grows above that: 2160 gives 2, while 720 still
    // gives 1.
    const float unit = std::max(1.0f, screen.y / 1080.0f);
    if (const ui::Selectable* f = events ? events->focused() : nullptr) {
        if (const ui::UiElement* e = layout.find(f->gameObject())) {
            Box b = toBox(e->rect, screen.y);
            const float grow = 5 * unit;
            dl->AddRect({b.x0 - grow, b.y0 - grow}, {b.x1 + grow, b.y1 + grow},
                        imColor(ui::style::kFocusRing), 10 * unit, 0, 4 * unit);
        }
        // While something has focus there is no crosshair, even if the focused object has no
        // element in the layout.
        return;
    }
    const ImVec2 c{screen.x * 0.5f, screen.y * 0.5f};
    // At unit 1 each arm runs from 5 to 24 pixels from the centre, crossing the circle at 14 and
    // leaving the middle open.
    const float r = 14 * unit, gap = 5 * unit, t = 3 * unit;
    const ImU32 col = imColor(ui::style::kCrosshair);
    dl->AddCircle(c, r, col, 32, t * 0.7f);
    dl->AddLine({c.x - r - gap * 2, c.y}, {c.x - gap, c.y}, col, t);
    dl->AddLine({c.x + gap, c.y}, {c.x + r + gap * 2, c.y}, col, t);
    dl->AddLine({c.x, c.y - r - gap * 2}, {c.x, c.y - gap}, col, t);
    dl->AddLine({c.x, c.y + gap}, {c.x, c.y + r + gap * 2}, col, t);
}

}  // namespace

bool prepareInterfaceFonts(Scene& scene, Vec2 screen) {
    static std::vector<float> lastScales;
    std::vector<float> scales = canvasScales(scene, screen);
    // Sizes built for the old scales are no longer wanted, so a change in any canvas scale, or in
    // their number, asks for a fresh atlas.
    bool reset = scales != lastScales;
    lastScales = scales;
    // The measuring fonts must exist before the sizes can be worked out.
    bool rebuilt = ensureFonts({}, false);
    std::set<FontSize> needed = fontSizes(ui::layoutUi(scene, screen));
    // ensureFonts stands first because || would otherwise skip it whenever the measuring fonts had
    // just been built.
    return ensureFonts(needed, reset) || rebuilt;
}

void drawInterface(Scene& scene, ImDrawList* dl, Vec2 screen) {
    ui::UiLayout layout = ui::layoutUi(scene, screen);
    Painter p{dl, screen.y, ImGui::GetTime()};
    // Scroll bars go over their content, so each waits until its subtree is drawn.
    struct Pending {
        const ui::ScrollView* view;
        const ui::UiElement* element;
    };
    // A stack with the innermost scroll view last. Its entries point into layout.elements, so the
    // layout must stay unchanged until the last flush.
    std::vector<Pending> bars;
    auto flushBars = [&](const GameObject* next) {
        // Pops each view whose subtree the next element has left; null empties the stack.
        while (!bars.empty() && (!next || !next->isDescendantOf(*bars.back().element->object))) {
            const ui::UiElement& e = *bars.back().element;
            Box clip = toBox(e.clip, p.screenHeight);
            dl->PushClipRect(topLeft(clip), bottomRight(clip), true);
            drawScrollbar(p, *bars.back().view, toBox(e.rect, p.screenHeight), e.scale);
            dl->PopClipRect();
            bars.pop_back();
        }
    };
    for (auto& e : layout.elements) {
        // Comes before the clip test, so an element that is itself hidden still ends the subtrees
        // before it.
        flushBars(e.object);
        Box clip = toBox(e.clip, p.screenHeight);
        if (clip.width() <= 0 || clip.height() <= 0) continue;
        dl->PushClipRect(topLeft(clip), bottomRight(clip), true);
        drawElement(p, e);
        dl->PopClipRect();
        if (auto* sv = e.parts.scrollView; sv && sv->enabled()) bars.push_back({sv, &e});
    }
    flushBars(nullptr);
    if (layout.openList) {
        auto* events = scene.service<ui::EventSystem>();
        // Clipped to the whole screen, so a scroll view around the dropdown can't cut the list
        // off.
        dl->PushClipRect({0, 0}, {screen.x, screen.y}, true);
        drawDropdownList(p, *layout.openList, events ? events->highlightedListItem() : -1);
        dl->PopClipRect();
    }
    drawPadCues(scene, layout, dl, screen);
}

}  // namespace bf::uidraw
