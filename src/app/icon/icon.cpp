/*
 * Paints the icon from formulas, with no image file. paintIcon() averages a grid of sample()
 * results inside each pixel, which smooths the edges. sample() works in unit coordinates, so the
 * picture does not depend on the size, and it paints from back to front, so the order of its steps
 * decides what covers what.
 */
#include "app/icon/icon.h"

#include <algorithm>
#include <cmath>

namespace bf::app {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Colours are not premultiplied, so the weighted sum is divided by the new alpha. Half-opaque over
// opaque gives alpha 1 and an even mix.
Rgba over(Rgba top, Rgba under) {
    float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The picture in unit coordinates (0..1, y down), sampled at one point.
Rgba sample(float x, float y) {
    Rgba out{0, 0, 0, 0};
    // Rounded tile with a sky gradient.
    const float radius = 0.18f, inset = 0.02f;
    // How far the point lies outside an inner box of half width 0.30. At (0.9, 0.9) both are 0.10,
    // about 0.14 together and within the radius; at (0.95, 0.95) it is 0.21, so transparent.
    float qx = std::max(std::abs(x - 0.5f) - (0.5f - inset - radius), 0.0f);
    float qy = std::max(std::abs(y - 0.5f) - (0.5f - inset - radius), 0.0f);
    if (std::hypot(qx, qy) > radius) return out;
    out = {0.16f + 0.30f * y, 0.20f + 0.22f * y, 0.42f - 0.05f * y, 1};
    // Ground.
    if (y > 0.82f) out = {0.28f, 0.34f, 0.22f, 1};
    // The wall: three courses of bricks, the top right ones knocked away.
    const float wallL = 0.14f, wallR = 0.70f, top = 0.40f, bottom = 0.82f;
    const int courses = 4;
    const float courseH = (bottom - top) / courses;
    if (x > wallL && x < wallR && y > top && y < bottom) {
        int course = std::min(courses - 1, int((y - top) / courseH));
        float brickW = (wallR - wallL) / 3;
        float shift = (course % 2) ? brickW * 0.5f : 0;
        float bx = x - wallL + shift;
        int brick = int(bx / brickW);
        // Courses count from the top. The shifted ones hold bricks 0 to 3 with halves at the ends,
        // so course 1 loses only its right half brick.
        bool knocked = (course == 0 && brick >= 2) || (course == 1 && brick >= 3);
        float fx = bx - brick * brickW, fy = y - top - course * courseH;
        bool mortar = fx < 0.012f || fy < 0.012f;
        if (!knocked) {
            float shade = 0.9f + 0.1f * float((brick + course) % 2);
            out = mortar ? Rgba{0.80f, 0.76f, 0.68f, 1}
                         : Rgba{0.78f * shade, 0.33f * shade, 0.20f * shade, 1};
        }
    }
    // Flying fragments.
    const float frags[][3] = {
        {0.74f, 0.30f, 0.035f}, {0.63f, 0.22f, 0.028f}, {0.80f, 0.45f, 0.025f}};
    for (const auto& f : frags)
        if (std::abs(x - f[0]) < f[2] && std::abs(y - f[1]) < f[2]) out = {0.78f, 0.33f, 0.20f, 1};
    // The sphere, lit from the top left.
    const float cx = 0.70f, cy = 0.50f, r = 0.17f;
    float dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
    if (d < r) {
        // The normal's part towards the viewer: 1 at the centre, falling to 0 at the rim.
        float nz = std::sqrt(std::max(0.0f, 1 - (d / r) * (d / r)));
        float light = std::clamp(0.35f + 0.65f * (nz * 0.7f + (-dx / r) * 0.3f + (-dy / r) * 0.3f),
                                 0.0f, 1.0f);
        out = over({0.55f * light + 0.1f, 0.58f * light + 0.1f, 0.64f * light + 0.12f, 1}, out);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> paintIcon(int size) {
    // Zero or less becomes one pixel, which also avoids dividing by zero below.
    size = std::max(size, 1);
    std::vector<uint8_t> px(size_t(size) * size * 4);
    const int ss = 4;  // samples per pixel per axis
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sj = 0; sj < ss; ++sj)
                for (int si = 0; si < ss; ++si) {
                    Rgba c = sample((i + (si + 0.5f) / ss) / size, (j + (sj + 0.5f) / ss) / size);
                    // Weighted by alpha, so the black of transparent samples does not darken the
                    // tile's edge: with 8 of 16 samples inside, the colour stays the tile's and
                    // alpha is 0.5, stored as 128.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            uint8_t* p = &px[(size_t(j) * size + i) * 4];
            auto byte = [](float v) {
                return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / (ss * ss));
        }
    return px;
}

}  // namespace bf::app
