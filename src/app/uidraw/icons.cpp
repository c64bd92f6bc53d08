/*
 * Draws the interface's icons as vector shapes, so they need no images and scale to any size.
 * drawIcon makes a Pen from the centre, size and colour, then a switch picks the strokes and
 * fills. The Pen maps unit coordinates to pixels, and a turned copy lets one drawing serve several
 * directions. Later shapes paint over earlier ones, and neighbouring parts overlap a little so
 * that no gap shows between them.
 */
#include "app/uidraw/icons.h"

#include <imgui.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace bf::uidraw {

namespace {

using ui::Icon;

constexpr float kPi = 3.14159265f;

// Shapes are written in a box from -1 to 1, y down, around the icon's centre.
struct Pen {
    ImDrawList* dl;
    ImVec2 c;
    float h;  // half the side
    ImU32 col;
    // Must match ca and sa: points use the sine and cosine, while arcs need the angle itself. Set
    // all three through turned().
    float angle = 0;  // turns every point about the centre (radians)
    float ca = 1, sa = 0;

    // Returns a copy and leaves this pen alone. The angle replaces the current one instead of
    // adding to it.
    Pen turned(float a) const {
        Pen q = *this;
        q.angle = a;
        q.ca = std::cos(a);
        q.sa = std::sin(a);
        return q;
    }
    // Turns, scales, then moves to the centre. With y down a positive angle is clockwise: at kPi /
    // 2 the point (0, -1) becomes (1, 0), so up turns into right.
    ImVec2 p(float x, float y) const { return {c.x + (x * ca - y * sa) * h, c.y + (x * sa + y * ca) * h}; }
    // Widths and radii are fractions of half the side: 0.24 in a 50 pixel icon is 6 pixels.
    float t(float w) const { return w * h; }

    void line(std::initializer_list<ImVec2> pts, float w, bool closed = false) const {
        std::vector<ImVec2> v;
        for (auto& q : pts) v.push_back(p(q.x, q.y));
        dl->AddPolyline(v.data(), int(v.size()), col, closed ? ImDrawFlags_Closed : 0, t(w));
        // ImGui ends an open line squarely, so a disc at each end rounds it. This needs at least
        // one point in the list.
        if (!closed)
            for (auto* q : {&v.front(), &v.back()}) dl->AddCircleFilled(*q, t(w) * 0.5f, col);
    }
    // The points must outline a convex shape, so a concave figure is put together from several
    // calls.
    void fill(std::initializer_list<ImVec2> pts) const {
        std::vector<ImVec2> v;
        for (auto& q : pts) v.push_back(p(q.x, q.y));
        dl->AddConvexPolyFilled(v.data(), int(v.size()), col);
    }
    // A colour of 0 stands for the pen's own.
    void disc(float x, float y, float r, ImU32 colour = 0) const {
        dl->AddCircleFilled(p(x, y), t(r), colour ? colour : col);
    }
    // The radius runs along the middle of the stroke, and 0 segments lets ImGui choose the number.
    void ring(float x, float y, float r, float w) const { dl->AddCircle(p(x, y), t(r), col, 0, t(w)); }
    // An arc from a0 to a1 (radians, clockwise on screen), with round ends.
    void arc(float x, float y, float r, float a0, float a1, float w) const {
        // p() turns only the arc's centre, so the pen's angle is added to both ends here. The end
        // discs below use the plain angles, because disc() turns them itself.
        dl->PathArcTo(p(x, y), t(r), a0 + angle, a1 + angle);
        dl->PathStroke(col, 0, t(w));
        for (float a : {a0, a1}) disc(x + r * std::cos(a), y + r * std::sin(a), w * 0.5f);
    }
    // An arrowhead at the arc's end a1, pointing along the turn.
    void arcArrow(float x, float y, float r, float a0, float a1, float w) const {
        arc(x, y, r, a0, a1, w);
        // An arc whose end angle is smaller runs anticlockwise, so the tangent has to be reversed
        // for the head.
        float dir = a1 > a0 ? 1.0f : -1.0f;
        float ex = x + r * std::cos(a1), ey = y + r * std::sin(a1);
        float tx = -std::sin(a1) * dir, ty = std::cos(a1) * dir;  // along the turn
        float nx = std::cos(a1), ny = std::sin(a1);              // away from the centre
        float len = 0.42f, half = 0.3f;
        // The tip lies 0.42 beyond a1, so the finished arrow sweeps further than the two angles
        // say.
        fill({{ex + tx * len, ey + ty * len}, {ex + nx * half, ey + ny * half}, {ex - nx * half, ey - ny * half}});
    }
    void ellipse(float rx, float ry, float w) const {
        // The array size, the loop, the angle step and the polyline count share the number 40 and
        // must change together. The closed flag joins the last point to the first.
        ImVec2 v[40];
        for (int i = 0; i < 40; ++i) {
            float a = float(i) * 2 * kPi / 40;
            v[i] = p(rx * std::cos(a), ry * std::sin(a));
        }
        dl->AddPolyline(v, 40, col, ImDrawFlags_Closed, t(w));
    }
    void rect(float x0, float y0, float x1, float y1, float rounding = 0) const {
        // AddRectFilled can only draw upright boxes, so a turned pen fills a polygon instead and
        // the rounding is lost.
        if (angle != 0)
            fill({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        else
            dl->AddRectFilled(p(x0, y0), p(x1, y1), col, t(rounding));
    }
};

void chevron(const Pen& pen, float turn) {
    Pen q = pen.turned(turn);
    // Drawn pointing left; the other directions are clockwise turns of it, so kPi / 2 points up.
    q.line({{0.3f, -0.62f}, {-0.32f, 0}, {0.3f, 0.62f}}, 0.26f);
}

void speaker(const Pen& pen) {
    pen.fill({{-0.85f, -0.3f}, {-0.45f, -0.3f}, {-0.45f, 0.3f}, {-0.85f, 0.3f}});
    // The cone starts at -0.5, inside the box that ends at -0.45, which hides the joint.
    pen.fill({{-0.5f, -0.3f}, {0.05f, -0.75f}, {0.05f, 0.75f}, {-0.5f, 0.3f}});
}

void gear(const Pen& pen) {
    // The stroke covers radii 0.31 to 0.61 and leaves a hole in the middle. The teeth start at
    // 0.58, so they join the ring.
    pen.ring(0, 0, 0.46f, 0.3f);
    for (int i = 0; i < 8; ++i) {
        Pen q = pen.turned(float(i) * kPi / 4);
        q.fill({{-0.16f, -0.58f}, {0.16f, -0.58f}, {0.13f, -0.9f}, {-0.13f, -0.9f}});
    }
}

void rocket(const Pen& pen) {
    Pen q = pen.turned(kPi / 4);  // flying up and to the right
    q.fill({{0, -0.95f}, {0.2f, -0.68f}, {0.26f, -0.35f}, {0.26f, 0.38f}, {-0.26f, 0.38f}, {-0.26f, -0.35f},
            {-0.2f, -0.68f}});
    q.fill({{-0.26f, -0.02f}, {-0.26f, 0.38f}, {-0.56f, 0.56f}, {-0.52f, 0.22f}});  // fins
    q.fill({{0.26f, -0.02f}, {0.52f, 0.22f}, {0.56f, 0.56f}, {0.26f, 0.38f}});
    q.fill({{-0.15f, 0.46f}, {0.15f, 0.46f}, {0, 0.95f}});  // flame
    // A translucent dark spot, so it has to come after the body it shades.
    q.disc(0, -0.3f, 0.11f, IM_COL32(0, 0, 0, 90));         // window
}

void magnifier(const Pen& pen, bool plus) {
    pen.ring(-0.15f, -0.15f, 0.52f, 0.2f);
    // Starts about 0.57 from the lens centre, inside the rim's outer edge at 0.62, so handle and
    // rim join.
    pen.line({{0.25f, 0.25f}, {0.8f, 0.8f}}, 0.26f);
    pen.line({{-0.42f, -0.15f}, {0.12f, -0.15f}}, 0.16f);
    if (plus) pen.line({{-0.15f, -0.42f}, {-0.15f, 0.12f}}, 0.16f);
}

// Concave, so filled in convex parts without anti-aliasing (no seams between
// them) and then given a smooth edge.
void star(const Pen& pen) {
    ImVec2 outline[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees, with tips at even indexes and notches at odd
        // ones.
        float a = -kPi / 2 + float(i) * kPi / 5;
        float r = i % 2 ? 0.4f : 0.95f;
        outline[i] = pen.p(r * std::cos(a), r * std::sin(a) + 0.05f);
    }
    // The draw list is shared with everything else on screen, so its flags are put back after the
    // fills.
    ImDrawListFlags flags = pen.dl->Flags;
    pen.dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 inner[5];
    for (int i = 0; i < 5; ++i) inner[i] = outline[2 * i + 1];
    pen.dl->AddConvexPolyFilled(inner, 5, pen.col);
    // Each point of the star is a tip with the notches on either side. For tip 4 these are 5 and
    // (4 + 9) % 10 = 3.
    for (int i = 0; i < 5; ++i) pen.dl->AddTriangleFilled(outline[2 * i], outline[2 * i + 1], outline[(2 * i + 9) % 10], pen.col);
    pen.dl->Flags = flags;
    pen.dl->AddPolyline(outline, 10, pen.col, ImDrawFlags_Closed, 1.0f);
}

}  // namespace

void drawIcon(ImDrawList* dl, Icon icon, ImVec2 centre, float size, unsigned color) {
    // The size is the full side, while the pen works with half of it.
    Pen pen{dl, centre, size * 0.5f, color};
    // There is no default case, so an icon without a case of its own draws nothing.
    switch (icon) {
        case Icon::None: break;
        case Icon::Play: pen.fill({{-0.45f, -0.72f}, {0.72f, 0}, {-0.45f, 0.72f}}); break;
        case Icon::Settings: gear(pen); break;
        case Icon::Close:
            pen.line({{-0.55f, -0.55f}, {0.55f, 0.55f}}, 0.24f);
            pen.line({{0.55f, -0.55f}, {-0.55f, 0.55f}}, 0.24f);
            break;
        case Icon::Check: pen.line({{-0.62f, 0.02f}, {-0.18f, 0.46f}, {0.66f, -0.5f}}, 0.24f); break;
        case Icon::ArrowLeft: chevron(pen, 0); break;
        case Icon::ArrowRight: chevron(pen, kPi); break;
        case Icon::ArrowUp: chevron(pen, kPi / 2); break;
        case Icon::ArrowDown: chevron(pen, -kPi / 2); break;
        case Icon::Plus:
            pen.line({{-0.6f, 0}, {0.6f, 0}}, 0.24f);
            pen.line({{0, -0.6f}, {0, 0.6f}}, 0.24f);
            break;
        case Icon::Minus: pen.line({{-0.6f, 0}, {0.6f, 0}}, 0.24f); break;
        case Icon::SoundOn:
            speaker(pen);
            // Both waves share a centre at the cone's mouth and span 90 degrees, facing right.
            pen.arc(0.05f, 0, 0.38f, -kPi / 4, kPi / 4, 0.13f);
            pen.arc(0.05f, 0, 0.72f, -kPi / 4, kPi / 4, 0.13f);
            break;
        case Icon::SoundOff:
            speaker(pen);
            pen.line({{0.35f, -0.3f}, {0.85f, 0.3f}}, 0.15f);
            pen.line({{0.85f, -0.3f}, {0.35f, 0.3f}}, 0.15f);
            break;
        case Icon::Music:
            pen.disc(-0.45f, 0.55f, 0.25f);
            pen.disc(0.5f, 0.4f, 0.25f);
            pen.line({{-0.24f, 0.55f}, {-0.24f, -0.6f}}, 0.12f);
            pen.line({{0.71f, 0.4f}, {0.71f, -0.75f}}, 0.12f);
            // The beam runs from -0.3 to 0.77, the outer edges of the two stems with their width
            // counted in.
            pen.fill({{-0.3f, -0.6f}, {0.77f, -0.85f}, {0.77f, -0.55f}, {-0.3f, -0.3f}});
            break;
        case Icon::Rocket: rocket(pen); break;
        case Icon::Sphere:
            pen.disc(0, 0, 0.85f);
            pen.disc(-0.3f, -0.3f, 0.28f, IM_COL32(255, 255, 255, 90));
            break;
        case Icon::Lock:
            // With y down, kPi to 2 * kPi is the upper half circle. The two legs carry it down to
            // 0.05, just inside the body.
            pen.arc(0, -0.2f, 0.4f, kPi, 2 * kPi, 0.18f);
            pen.line({{-0.4f, -0.2f}, {-0.4f, 0.05f}}, 0.18f);
            pen.line({{0.4f, -0.2f}, {0.4f, 0.05f}}, 0.18f);
            pen.rect(-0.65f, 0.0f, 0.65f, 0.85f, 0.15f);
            break;
        // The order of the angles sets the direction: falling angles turn anticlockwise here, and
        // rising ones clockwise in the next case.
        case Icon::RotateLeft: pen.arcArrow(0, 0.25f, 0.62f, -0.1f * kPi, -0.95f * kPi, 0.18f); break;
        case Icon::RotateRight: pen.arcArrow(0, 0.25f, 0.62f, -0.9f * kPi, -0.05f * kPi, 0.18f); break;
        case Icon::TiltUp: pen.arcArrow(0.25f, 0, 0.62f, 0.6f * kPi, 1.45f * kPi, 0.18f); break;
        case Icon::TiltDown: pen.arcArrow(0.25f, 0, 0.62f, 1.4f * kPi, 0.55f * kPi, 0.18f); break;
        case Icon::ZoomIn: magnifier(pen, true); break;
        case Icon::ZoomOut: magnifier(pen, false); break;
        case Icon::Home:
            pen.fill({{-0.9f, -0.05f}, {0, -0.85f}, {0.9f, -0.05f}});
            // The walls start at -0.1, slightly above the roof's lower edge at -0.05, so no gap
            // shows.
            pen.rect(-0.6f, -0.1f, 0.6f, 0.8f);
            break;
        // Sweeps 306 degrees and leaves the opening at the top, where the arrowhead sits.
        case Icon::Reset: pen.arcArrow(0, 0, 0.62f, -0.35f * kPi, 1.35f * kPi, 0.18f); break;
        case Icon::Help:
            // Runs from the left over the top to the bottom, ending at y = -0.35 + 0.38 = 0.03,
            // where the stem begins.
            pen.arc(0, -0.35f, 0.38f, -kPi, 0.5f * kPi, 0.2f);
            pen.line({{0, 0.03f}, {0, 0.3f}}, 0.2f);
            pen.disc(0, 0.7f, 0.14f);
            break;
        case Icon::Exit:
            // The 72 degree opening at the top makes room for the upright bar.
            pen.arc(0, 0.08f, 0.68f, -0.3f * kPi, 1.3f * kPi, 0.18f);
            pen.line({{0, -0.85f}, {0, -0.1f}}, 0.18f);
            break;
        case Icon::Video:
            // Pen's rect only fills, so the frame is drawn directly, which works because this pen
            // isn't turned.
            pen.dl->AddRect(pen.p(-0.85f, -0.62f), pen.p(0.85f, 0.62f), pen.col, pen.t(0.2f), 0, pen.t(0.14f));
            pen.fill({{-0.25f, -0.35f}, {0.4f, 0}, {-0.25f, 0.35f}});
            break;
        case Icon::Physics:
            for (int i = 0; i < 3; ++i) {
                float y = -0.6f + 0.6f * float(i);
                float knob = i == 1 ? 0.35f : -0.3f;
                pen.line({{-0.8f, y}, {0.8f, y}}, 0.1f);
                pen.disc(knob, y, 0.2f);
            }
            break;
        case Icon::Shield:
            pen.fill({{-0.7f, -0.6f}, {0, -0.9f}, {0.7f, -0.6f}, {0.6f, 0.2f}, {0, 0.9f}, {-0.6f, 0.2f}});
            break;
        case Icon::Joystick:
            pen.rect(-0.75f, 0.45f, 0.75f, 0.8f, 0.15f);
            pen.line({{0, 0.45f}, {0, -0.3f}}, 0.16f);
            pen.disc(0, -0.45f, 0.3f);
            break;
        case Icon::Fps:
            pen.arc(0, 0.3f, 0.75f, kPi, 2 * kPi, 0.16f);
            pen.line({{0, 0.3f}, {0.4f, -0.2f}}, 0.16f);
            pen.disc(0, 0.3f, 0.14f);
            break;
        case Icon::Globe:
            pen.ring(0, 0, 0.8f, 0.12f);
            // Its height equals the ring's radius, so it touches the ring at top and bottom.
            pen.ellipse(0.35f, 0.8f, 0.1f);
            pen.line({{-0.8f, 0}, {0.8f, 0}}, 0.1f);
            // At 0.4 from the middle the ring is about 0.69 wide to each side, so these lines end
            // on it.
            pen.line({{-0.7f, -0.4f}, {0.7f, -0.4f}}, 0.08f);
            pen.line({{-0.7f, 0.4f}, {0.7f, 0.4f}}, 0.08f);
            break;
        case Icon::Star: star(pen); break;
    }
}

}  // namespace bf::uidraw
