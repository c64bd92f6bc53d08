/*
 * Flattens the active canvases into one list of elements with pixel rects, and finds which of them
 * a point hits. layoutUi sends a LayoutPass down each canvas; at every object it resolves the rect
 * against the parent's, then hands that rect, the clip and the scale on to the children. The walk
 * also writes each enabled scroll view's range and remembers an expanded dropdown, whose option
 * list is placed once the walk is over. hitTest then reads the finished layout backwards, so what
 * was laid out last wins.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace bf::ui {

namespace {
constexpr float kListPadding = 8;  // reference units around the options
constexpr float kListGap = 4;
}  // namespace

namespace {

// Every slot of UiParts; bit i of a component's kind says it fills slot i.
constexpr auto kSlots = std::make_tuple(
    &UiParts::rect, &UiParts::canvas, &UiParts::panel, &UiParts::image, &UiParts::text, &UiParts::selectable,
    &UiParts::button, &UiParts::toggle, &UiParts::slider, &UiParts::dropdown, &UiParts::inputField,
    &UiParts::scrollView);
constexpr size_t kSlotCount = std::tuple_size_v<decltype(kSlots)>;

template <class T>
using SlotType = std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<UiParts&>().*std::declval<T>())>>;

// What a component is, worked out once per dynamic type: casting every
// component of every widget each frame costs more than the rest of the layout.
unsigned kindOf(Component& c) {
    // Keyed by the address of the type_info. A type that had two of them would only be worked out
    // twice, with the same result.
    static std::unordered_map<const std::type_info*, unsigned> known;
    const std::type_info* t = &typeid(c);
    if (auto it = known.find(t); it != known.end()) return it->second;
    unsigned k = 0;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((k |= dynamic_cast<SlotType<decltype(std::get<I>(kSlots))>*>(&c) ? 1u << I : 0u), ...);
    }(std::make_index_sequence<kSlotCount>());
    known.emplace(t, k);
    return k;
}

}  // namespace

UiParts partsOf(const GameObject& o) {
    UiParts p;
    for (auto& ptr : o.components()) {
        Component* c = ptr.get();
        unsigned k = kindOf(*c);
        if (!k) continue;
        [&]<size_t... I>(std::index_sequence<I...>) {
            // The cached bit already proves the type, so a static_cast is enough. The null test
            // keeps the first component of each kind, and one component may fill several slots: a
            // Slider fills both selectable and slider.
            auto take = [&](auto slot, unsigned bit) {
                using T = SlotType<decltype(slot)>;
                if ((k & bit) && !(p.*slot)) p.*slot = static_cast<T*>(c);
            };
            (take(std::get<I>(kSlots), 1u << I), ...);
        }(std::make_index_sequence<kSlotCount>());
    }
    return p;
}

// Appends each object before its children, which gives the drawing order. With several dropdowns
// open, the last one visited replaces the others and alone gets a list.
struct LayoutPass {
    UiLayout& out;
    Dropdown* expanded = nullptr;

    void visit(GameObject& o, const UiParts& parts, Rect parent, Rect clip, float scale, Vec2 shift) {
        Rect rect = parent;
        if (parts.rect) rect = layoutRect(*parts.rect, parent, scale);
        // Shifted before the children are laid out, so scrolled content carries its whole subtree
        // along.
        rect = rect.translated(shift);
        out.elements.push_back({&o, parts, rect, clip, scale});
        if (parts.dropdown && parts.dropdown->isExpanded()) expanded = parts.dropdown;

        Rect childClip = clip;
        GameObject* content = nullptr;
        float contentShift = 0;
        if (auto* sv = parts.scrollView; sv && sv->enabled()) {
            childClip = intersect(clip, rect);
            content = sv->content.get();
            *sv->range_ = 0;
            // The range was zeroed above, so a view whose content is missing or not a direct child
            // cannot scroll.
            if (content && content->parent() == &o) {
                Rect c = rect;
                if (auto* r = content->get<UiRect>()) c = layoutRect(*r, rect, scale);
                float range = std::max(0.0f, c.height() - rect.height());
                *sv->range_ = range;
                // Content of 1000 pixels in a viewport of 300 has a range of 700: position 1
                // shifts it by 0, 0.5 by 350 and 0 by 700 upwards.
                contentShift = (1 - sv->verticalNormalizedPosition()) * range;
            }
        }
        for (auto& ch : o.children()) {
            if (!ch->activeInHierarchy()) continue;
            UiParts p = partsOf(*ch);
            if (p.canvas) continue;  // a nested canvas is a root of its own
            Vec2 s = ch.get() == content ? Vec2{0, contentShift} : Vec2{};
            visit(*ch, p, rect, childClip, scale, s);
        }
    }
};

const UiElement* UiLayout::find(const GameObject& object) const {
    for (auto& e : elements)
        if (e.object == &object) return &e;
    return nullptr;
}

UiLayout layoutUi(Scene& scene, Vec2 screen) {
    UiLayout out;
    out.screen = screen;
    auto* list = scene.service<CanvasList>();
    if (!list) return out;
    LayoutPass pass{out};
    Rect full{{0, 0}, screen};
    for (Canvas* c : list->sorted()) {
        if (!c->isActiveAndEnabled()) continue;
        pass.visit(c->gameObject(), partsOf(c->gameObject()), full, full, canvasScale(*c, screen), {});
    }
    if (Dropdown* d = pass.expanded) {
        // visit pushed this element before it recorded the dropdown, so the search has an entry to
        // find.
        const UiElement* e = out.find(d->gameObject());
        DropdownList l;
        l.dropdown = d;
        l.control = e->rect;
        l.scale = e->scale;
        // Without an item height of its own, each option is as tall as the control.
        float h = d->itemHeight > 0 ? d->itemHeight * e->scale : e->rect.height();
        float pad = kListPadding * e->scale, gap = kListGap * e->scale;
        float height = h * float(d->options().size()) + 2 * pad;
        float top = e->rect.min.y - gap;
        // The list hangs below the control unless it would cross the bottom of the screen and fits
        // above. For a control from y 100 to 150 at scale 1 with three options of 50, the height
        // is 166 and the bottom would be at -70, so on a screen 800 high the list spans 154 to
        // 320.
        if (top - height < 0 && e->rect.max.y + gap + height <= screen.y) top = e->rect.max.y + gap + height;
        // When neither side has room, this slides the list back onto the screen. The min and max
        // keep the bounds in order for a list taller than the screen, where std::clamp would
        // otherwise be undefined.
        top = std::clamp(top, std::min(height, screen.y), std::max(screen.y, height));
        l.list = {{e->rect.min.x, top - height}, {e->rect.max.x, top}};
        for (size_t i = 0; i < d->options().size(); ++i) {
            float y1 = top - pad - h * float(i);
            l.items.push_back({{l.list.min.x + pad, y1 - h}, {l.list.max.x - pad, y1}});
        }
        out.openList = std::move(l);
    }
    return out;
}

bool catchesPointer(const UiElement& e) {
    const UiParts& p = e.parts;
    if (p.selectable) return true;  // switched off or not, a control covers what is below
    if (p.panel && p.panel->enabled() && p.panel->raycastTarget) return true;
    if (p.image && p.image->enabled() && p.image->raycastTarget) return true;
    if (p.text && p.text->enabled() && p.text->raycastTarget) return true;
    return p.scrollView && p.scrollView->enabled();
}

UiHit hitTest(const UiLayout& layout, Vec2 p) {
    UiHit hit;
    if (layout.openList) {
        // An open list takes the press wherever it lands; on the padding or outside the list,
        // listItem stays -1.
        hit.blockedByList = true;
        const auto& items = layout.openList->items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].contains(p)) hit.listItem = int(i);
        return hit;
    }
    // The clip test keeps the parts scrolled out of a viewport from catching presses.
    for (auto it = layout.elements.rbegin(); it != layout.elements.rend(); ++it)
        if (intersect(it->rect, it->clip).contains(p) && catchesPointer(*it)) {
            // Points into the layout's own vector, so the hit must not outlive the layout.
            hit.element = &*it;
            break;
        }
    return hit;
}

}  // namespace bf::ui
