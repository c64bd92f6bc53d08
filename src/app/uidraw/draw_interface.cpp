#include "app/uidraw/draw_interface.h"

#include <imgui.h>

#include <set>
#include <vector>

#include "app/uidraw/draw_widgets.h"
#include "app/uidraw/fonts.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace bf::uidraw {

namespace {

ImVec2 tl(Box b) { return {b.x0, b.y0}; }
ImVec2 br(Box b) { return {b.x1, b.y1}; }

// Every font size the interface shows in this layout.
std::set<FontSize> fontSizes(const ui::UiLayout& layout) {
    std::set<FontSize> out;
    float h = layout.screen.y;
    for (auto& e : layout.elements) {
        Box b = toBox(e.rect, h);
        if (auto* t = e.parts.text; t && t->enabled() && !t->text.empty())
            out.insert(fittedSize(t->text, styleOf(*t, e.scale), b.width(), b.height()));
        if (auto* d = e.parts.dropdown) {
            Box c = dropdownCaptionBox(b, e.scale);
            out.insert(fittedSize(d->captionText(), dropdownTextStyle(*d, e.scale), c.width(), c.height()));
        }
        if (auto* f = e.parts.inputField) out.insert(inputFontSize(*f, e.scale));
    }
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

void drawElement(const Painter& p, const ui::UiElement& e) {
    Box b = toBox(e.rect, p.screenHeight);
    float s = e.scale;
    const ui::UiParts& w = e.parts;
    if (w.panel && w.panel->enabled()) drawPanel(p, *w.panel, b, s);
    if (w.image && w.image->enabled()) drawImage(p, *w.image, b, s);
    // A widget whose component is switched off still shows (as the platform's do).
    if (w.button) drawButton(p, *w.button, b, s);
    if (w.toggle) drawToggle(p, *w.toggle, b, s);
    if (w.slider) drawSlider(p, *w.slider, e.rect, s);
    if (w.dropdown) drawDropdown(p, *w.dropdown, b, s);
    if (w.inputField) drawInputField(p, *w.inputField, b, s);
    if (w.text && w.text->enabled()) drawTextWidget(p, *w.text, b, s);
}

}  // namespace

bool prepareInterfaceFonts(Scene& scene, Vec2 screen) {
    static std::vector<float> lastScales;
    std::vector<float> scales = canvasScales(scene, screen);
    bool reset = scales != lastScales;
    lastScales = scales;
    // The measuring fonts must exist before the sizes can be worked out.
    bool rebuilt = ensureFonts({}, false);
    std::set<FontSize> needed = fontSizes(ui::layoutUi(scene, screen));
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
    std::vector<Pending> bars;
    auto flushBars = [&](const GameObject* next) {
        while (!bars.empty() && (!next || !next->isDescendantOf(*bars.back().element->object))) {
            const ui::UiElement& e = *bars.back().element;
            Box clip = toBox(e.clip, p.screenHeight);
            dl->PushClipRect(tl(clip), br(clip), true);
            drawScrollbar(p, *bars.back().view, toBox(e.rect, p.screenHeight), e.scale);
            dl->PopClipRect();
            bars.pop_back();
        }
    };
    for (auto& e : layout.elements) {
        flushBars(e.object);
        Box clip = toBox(e.clip, p.screenHeight);
        if (clip.width() <= 0 || clip.height() <= 0) continue;
        dl->PushClipRect(tl(clip), br(clip), true);
        drawElement(p, e);
        dl->PopClipRect();
        if (auto* sv = e.parts.scrollView; sv && sv->enabled()) bars.push_back({sv, &e});
    }
    flushBars(nullptr);
    if (layout.openList) {
        auto* events = scene.service<ui::EventSystem>();
        dl->PushClipRect({0, 0}, {screen.x, screen.y}, true);
        drawDropdownList(p, *layout.openList, events ? events->highlightedListItem() : -1);
        dl->PopClipRect();
    }
}

}  // namespace bf::uidraw
