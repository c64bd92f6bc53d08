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
}  // namespace

BuildingFraming frameOf(const GameObject& building) {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool any = false;
    for (auto& child : building.children()) {
        if (!vocab::blockKindOf(child->name)) continue;  // hull, zones and helpers don't count
        any = true;
        Vec3 p = child->position();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    if (!any) lo = hi = building.position();
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 10.0f});
    return {(lo + hi) * 0.5f, hi - lo, std::clamp(extent * kPerMetre, kNearest, kFarthest)};
}

}  // namespace bf
