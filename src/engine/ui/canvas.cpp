/*
 * Keeps a scene's enabled canvases in a list service, made when the first one registers, and
 * computes how many pixels a reference unit covers.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace bf::ui {

void Canvas::onEnable() {
    Scene* s = scene();
    if (!s) return;
    auto* list = s->service<CanvasList>();
    if (!list) list = &s->setService(std::make_unique<CanvasList>());
    list->add(*this);
}

void Canvas::onDisable() {
    if (Scene* s = scene())
        if (auto* list = s->service<CanvasList>()) list->remove(*this);
}

float canvasScale(const Canvas& c, Vec2 screen) {
    if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float m = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
    // Doubled width and halved height give w = 1 and h = -1; at m = 0.5 they cancel, and the scale
    // is 1.
    float w = std::log2(screen.x / c.referenceResolution.x);
    float h = std::log2(screen.y / c.referenceResolution.y);
    return std::exp2(w + (h - w) * m);
}

void CanvasList::add(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) != canvases_.end()) return;
    // Numbered once, so a canvas enabled again returns to its old place among equal sort orders.
    if (*c.serial_ == 0) *c.serial_ = ++nextSerial_;
    canvases_.push_back(&c);
}

std::vector<Canvas*> CanvasList::sorted() const {
    auto out = canvases_;
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : *a->serial_ < *b->serial_;
    });
    return out;
}

void CanvasList::remove(Canvas& c) { std::erase(canvases_, &c); }

}  // namespace bf::ui
