#pragma once
// Screen rectangles and colours of the interface. Rects are in pixels with the
// origin at the bottom-left and y up, the same frame as touches.
#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace bf::ui {

struct Rect {
    Vec2 min;
    Vec2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return {width(), height()}; }
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Half-open, so two touching rects never both hold a point.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    Rect translated(Vec2 d) const { return {min + d, max + d}; }
    bool operator==(const Rect&) const = default;
};

inline Rect intersect(Rect a, Rect b) {
    Rect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
           {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

// 8-bit RGBA.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;
    constexpr Color32 withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

// Channel-wise product, as a tint applies to a sprite.
constexpr Color32 multiply(Color32 a, Color32 b) {
    auto m = [](uint8_t x, uint8_t y) { return uint8_t((unsigned(x) * unsigned(y) + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace bf::ui
