#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace bf::ui {

namespace {
constexpr float kListPadding = 8;  // reference units around the options
constexpr float kListGap = 4;
}  // namespace

struct LayoutPass {
    UiLayout& out;
    Dropdown* expanded = nullptr;

    void visit(GameObject& o, Rect parent, Rect clip, float scale, Vec2 shift) {
        if (!o.activeInHierarchy()) return;
        Rect rect = parent;
        if (auto* r = o.get<UiRect>()) rect = layoutRect(*r, parent, scale);
        rect = rect.translated(shift);
        out.elements.push_back({&o, rect, clip, scale});
        if (auto* d = o.get<Dropdown>(); d && d->isExpanded()) expanded = d;

        Rect childClip = clip;
        GameObject* content = nullptr;
        float contentShift = 0;
        if (auto* sv = o.get<ScrollView>(); sv && sv->enabled()) {
            childClip = intersect(clip, rect);
            content = sv->content.get();
            *sv->range_ = 0;
            if (content && content->parent() == &o) {
                Rect c = rect;
                if (auto* r = content->get<UiRect>()) c = layoutRect(*r, rect, scale);
                float range = std::max(0.0f, c.height() - rect.height());
                *sv->range_ = range;
                contentShift = (1 - sv->verticalNormalizedPosition()) * range;
            }
        }
        for (auto& ch : o.children()) {
            if (ch->get<Canvas>()) continue;  // a nested canvas is a root of its own
            Vec2 s = ch.get() == content ? Vec2{0, contentShift} : Vec2{};
            visit(*ch, rect, childClip, scale, s);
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
        pass.visit(c->gameObject(), full, full, canvasScale(*c, screen), {});
    }
    if (Dropdown* d = pass.expanded) {
        const UiElement* e = out.find(d->gameObject());
        DropdownList l;
        l.dropdown = d;
        l.control = e->rect;
        l.scale = e->scale;
        float h = d->itemHeight > 0 ? d->itemHeight * e->scale : e->rect.height();
        float pad = kListPadding * e->scale, gap = kListGap * e->scale;
        float height = h * float(d->options().size()) + 2 * pad;
        float top = e->rect.min.y - gap;
        if (top - height < 0 && e->rect.max.y + gap + height <= screen.y) top = e->rect.max.y + gap + height;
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

bool catchesPointer(const GameObject& o) {
    for (auto& c : o.components()) {
        if (dynamic_cast<const Selectable*>(c.get())) return true;
        if (!c->enabled()) continue;
        if (auto* p = dynamic_cast<const Panel*>(c.get()); p && p->raycastTarget) return true;
        if (auto* i = dynamic_cast<const Image*>(c.get()); i && i->raycastTarget) return true;
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->raycastTarget) return true;
        if (dynamic_cast<const ScrollView*>(c.get())) return true;
    }
    return false;
}

UiHit hitTest(const UiLayout& layout, Vec2 p) {
    UiHit hit;
    if (layout.openList) {
        hit.blockedByList = true;
        const auto& items = layout.openList->items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].contains(p)) hit.listItem = int(i);
        return hit;
    }
    for (auto it = layout.elements.rbegin(); it != layout.elements.rend(); ++it)
        if (intersect(it->rect, it->clip).contains(p) && catchesPointer(*it->object)) {
            hit.element = &*it;
            break;
        }
    return hit;
}

}  // namespace bf::ui
