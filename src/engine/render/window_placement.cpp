#include "engine/render/window_placement.h"

#include <algorithm>

namespace bf::render {

WindowPlacement fitToArea(WindowPlacement p, const ScreenArea& usable) {
    if (usable.width <= 0 || usable.height <= 0) return p;
    p.width = std::clamp(p.width, std::min(kMinWindowWidth, usable.width), usable.width);
    p.height = std::clamp(p.height, std::min(kMinWindowHeight, usable.height), usable.height);
    if (p.x && p.y) {
        p.x = std::clamp(*p.x, usable.x, usable.x + usable.width - p.width);
        p.y = std::clamp(*p.y, usable.y, usable.y + usable.height - p.height);
    } else {
        p.x = p.y = std::nullopt;
    }
    return p;
}

}  // namespace bf::render
