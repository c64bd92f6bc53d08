#include "game/scene/building_framing.h"

#include <algorithm>

#include "game/buildings/vocabulary.h"

namespace bf {
namespace {
constexpr float kNearest = 28;   // a small house still fills the view from here
// A shot's push grows with the distance it is aimed over, so the opening view
// stands no farther than this; from here the widest level still fits the view.
constexpr float kFarthest = 100;
constexpr float kPerMetre = 2.2f;

struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool any = false;
    void add(Vec3 p) {
        any = true;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

BuildingFraming framing(Bounds b, Vec3 fallback) {
    if (!b.any) b.lo = b.hi = fallback;
    float extent = std::max({b.hi.x - b.lo.x, b.hi.y - b.lo.y, b.hi.z - b.lo.z, 10.0f});
    return {(b.lo + b.hi) * 0.5f, b.hi - b.lo, std::clamp(extent * kPerMetre, kNearest, kFarthest)};
}
}  // namespace

BuildingFraming frameOf(const GameObject& building) {
    Bounds b;
    for (auto& child : building.children())
        if (vocab::blockKindOf(child->name)) b.add(child->position());  // hull, zones and helpers don't count
    return framing(b, building.position());
}

BuildingFraming frameOfStandingBlocks(const Scene& scene) {
    Bounds b;
    for (const GameObject* block : scene.findAllWithTag(vocab::kTagBrick)) b.add(block->position());
    return framing(b, Vec3::zero());
}

}  // namespace bf
