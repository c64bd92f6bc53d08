/*
 * Works out where the blocks of a house, row, ring or roof go, hands them to the Layout's callback
 * one by one and adds hull boxes to the same Layout. The hull's detail varies: one box for a whole
 * house, one for each line of a row, one per block in rings and roofs. Only the house draws random
 * numbers, so the order of its calls settles how its blocks are turned. The callback must be set
 * first, since calling an empty std::function throws.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

#include "game/scene/block_table.h"

namespace bf::author {

namespace {

using vocab::BlockKind;

constexpr float kPi = 3.14159265358979f;
float radians(float degrees) { return degrees * kPi / 180.0f; }

// Ways a box-shaped block can lie; each has four turns that fill the same space.
enum class Pose { AlongX, AlongZ, LyingAlongX, Post };

// Takes two draws whatever the pose, so changing a block's pose does not shift the numbers later
// blocks get.
Turn variant(Pose pose, Rng& rng) {
    int a = rng.below(2), b = rng.below(2);
    float flip = a ? 180.f : 0.f;
    switch (pose) {
        case Pose::AlongX:
            return {b ? 180.f : 0.f, flip, 0};
        case Pose::AlongZ:
            return {b ? 180.f : 0.f, a ? -90.f : 90.f, 0};
        case Pose::LyingAlongX:
            return {b ? -90.f : 90.f, flip, 0};
        case Pose::Post:
            break;
    }
    return {0, flip, b ? -90.f : 90.f};
}

Quat rotationOf(Turn t) { return Quat::euler(t.x, t.y, t.z); }

void placeWithHull(Layout& out, BlockKind kind, Vec3 position, Turn turn) {
    out.place({kind, position, turn});
    out.hull.push_back({position, blockDef(kind).size, rotationOf(turn)});
}

}  // namespace

uint64_t Rng::next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void layHouse(const HouseShape& h, Rng& rng, Layout& out) {
    const int nx = h.nx, nz = h.nz;
    // The extra 0.8 m is a 0.4 m strip at front and back for the beams and the walls above them.
    // With nz = 1, D is 4.8: slabs sit at z -1 and 1, beams at -2.2 and 2.2.
    const float W = 4.0f * float(nx), D = 4.0f * float(nz) + 0.8f;
    const Quat q = Quat::euler(0, h.turn, 0);
    auto put = [&](BlockKind k, Vec3 local, Pose pose) {
        Turn t = variant(pose, rng);
        t.y += h.turn;
        out.place({k, q * local + h.origin, t});
    };
    auto slabLayer = [&](float y) {
        for (int i = 0; i < nx; ++i) {
            float x = -W / 2 + 4.0f * float(i) + 2;
            for (int j = 0; j < 2 * nz; ++j)
                put(BlockKind::Base, {x, y + 0.15f, -D / 2 + 0.4f + 2.0f * float(j) + 1},
                    Pose::AlongX);
            put(BlockKind::Beams, {x, y + 0.15f, -D / 2 + 0.2f}, Pose::LyingAlongX);
            put(BlockKind::Beams, {x, y + 0.15f, D / 2 - 0.2f}, Pose::LyingAlongX);
        }
    };
    auto module = [&](char letter, float cx, float y, float cz, Pose pose) {
        // The listed letters fill 2 m of height from y up; any other letter lays nothing and
        // leaves an opening.
        switch (letter) {
            case 'W':
                put(BlockKind::WallLarge, {cx, y + 1.0f, cz}, pose);
                break;
            case 'S':
                put(BlockKind::WallSmall, {cx, y + 0.5f, cz}, pose);
                put(BlockKind::WallSmall, {cx, y + 1.5f, cz}, pose);
                break;
            case 'N':
                put(BlockKind::WallSmall, {cx, y + 0.5f, cz}, pose);
                put(BlockKind::Glass, {cx, y + 1.25f, cz}, pose);
                put(BlockKind::Window, {cx, y + 1.75f, cz}, pose);
                break;
            case 'G':
                for (int k = 0; k < 4; ++k)
                    put(BlockKind::Glass, {cx, y + 0.25f + 0.5f * float(k), cz}, pose);
                break;
            default:
                break;
        }
    };
    auto walls = [&](float y, const std::string& letters) {
        // Letters run round the house from the -Z side by way of +X, +Z and -X, repeating as
        // needed and starting afresh on each storey. With nx = 3, nz = 2 and "WN", the +Z side
        // starts at index 5, an N. The string's size is a divisor, so it must not be empty.
        size_t k = 0;
        auto next = [&] { return letters[k++ % letters.size()]; };
        auto xAt = [&](int i) { return -W / 2 + 4.0f * float(i) + 2; };
        auto zAt = [&](int j) { return -D / 2 + 0.4f + 4.0f * float(j) + 2; };
        for (int i = 0; i < nx; ++i) module(next(), xAt(i), y, -D / 2 + 0.2f, Pose::AlongX);
        for (int j = 0; j < nz; ++j) module(next(), W / 2 - 0.2f, y, zAt(j), Pose::AlongZ);
        for (int i = nx - 1; i >= 0; --i) module(next(), xAt(i), y, D / 2 - 0.2f, Pose::AlongX);
        for (int j = nz - 1; j >= 0; --j) module(next(), -W / 2 + 0.2f, y, zAt(j), Pose::AlongZ);
    };

    auto innerWalls = [&](float y) {
        if (!h.inner || nz < 2 || nx < 3) return;
        for (float z : {-D / 2 + 4.4f, D / 2 - 4.4f}) {
            for (int i = 1; i + 1 < nx; ++i) put(BlockKind::WallLarge, {-W / 2 + 4.0f * float(i) + 2, y + 1.0f, z}, Pose::AlongX);
            if (nz == 2) break;  // the two lines are one
        }
    };

    float y = 0;
    slabLayer(y);
    y += 0.3f;
    // A storey adds 2.3 m, its walls plus the slab that also floors the next one: two storeys end
    // at 0.3 + 2 * 2.3 = 4.9.
    for (int s = 0; s < h.storeys; ++s) {
        innerWalls(y);
        walls(y, s < h.podium ? h.ground : h.facade);
        y += 2.0f;
        slabLayer(y);
        y += 0.3f;
    }
    if (h.pergola) {
        for (int i = 0; i <= nx; ++i) {
            // The clamp pulls the end posts 0.2 m inside the outline: nx = 2 gives -3.8, 0 and
            // 3.8.
            float x = std::clamp(-W / 2 + 4.0f * float(i), -W / 2 + 0.2f, W / 2 - 0.2f);
            for (float z : {-D / 2 + 0.15f, D / 2 - 0.15f})
                put(BlockKind::Beams, {x, y + 2.0f, z}, Pose::Post);
        }
        for (int i = 0; i < nx; ++i)
            for (float z : {-D / 2 + 0.15f, D / 2 - 0.15f})
                put(BlockKind::Beams, {-W / 2 + 4.0f * float(i) + 2, y + 4.2f, z}, Pose::AlongX);
        y += 4.4f;
    }
    out.hull.push_back({q * Vec3{0, y / 2, 0} + h.origin, {W, y, D}, q});
}

void layRow(const RowShape& r, Layout& out) {
    const Quat frame = Quat::euler(0, r.frameTurn, 0);
    Turn turn = r.turn;
    turn.y += r.frameTurn;
    // One hull box round each line along the first direction, in the row's
    // own frame: lines stepped up or back (a stand, a stair) stay apart.
    const Quat q = rotationOf(r.turn);
    const Vec3 half = blockDef(r.kind).size * 0.5f;
    for (int b = 0; b < r.counts[1]; ++b)
        for (int c = 0; c < r.counts[2]; ++c) {
            // Starts inside out so that the first corner replaces both bounds; counts[0] must be
            // at least 1 for that to happen.
            Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (int a = 0; a < r.counts[0]; ++a) {
                Vec3 local = r.steps[0] * float(a) + r.steps[1] * float(b) + r.steps[2] * float(c);
                out.place({r.kind, r.first + frame * local, turn});
                for (int k = 0; k < 8; ++k) {
                    // The three bits of k pick the signs, so k = 5 is +x, -y, +z. Only the block's
                    // own turn applies here, because frame turns the finished box below.
                    Vec3 corner =
                        local + q * Vec3{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                         k & 4 ? half.z : -half.z};
                    lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y),
                          std::min(lo.z, corner.z)};
                    hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y),
                          std::max(hi.z, corner.z)};
                }
            }
            out.hull.push_back({r.first + frame * ((lo + hi) * 0.5f), hi - lo, frame});
        }
}

// Half the block's extent along a direction of the ring's frame, once tilted.
float halfExtent(BlockKind kind, Turn tilt, Vec3 direction) {
    // Projects the tilted box on direction, which must have unit length: each half size counts by
    // how far its axis points that way.
    const Vec3 h = blockDef(kind).size * 0.5f;
    const Quat q = rotationOf({tilt.x, 0, tilt.z});
    return h.x * std::fabs(dot(q * Vec3{1, 0, 0}, direction)) +
           h.y * std::fabs(dot(q * Vec3{0, 1, 0}, direction)) +
           h.z * std::fabs(dot(q * Vec3{0, 0, 1}, direction));
}

float closingRadius(BlockKind kind, int count, Turn tilt) {
    // The first term is the distance from the middle to the sides of a regular polygon whose sides
    // are as long as the block; the second goes on from the inner face to the block's centre. Four
    // blocks of half length 2 and half depth 0.2 give 2 / 1 + 0.2 = 2.2.
    return halfExtent(kind, tilt, {1, 0, 0}) / std::tan(kPi / float(count)) +
           halfExtent(kind, tilt, {0, 0, 1});
}

void layRing(const RingShape& r, Layout& out) {
    const float radius = r.radius > 0 ? r.radius : closingRadius(r.kind, r.count, r.tilt);
    const float rise = r.rise > 0 ? r.rise : 2 * halfExtent(r.kind, r.tilt, {0, 1, 0});
    const float step = 360.0f / float(r.count);
    // A full ring skips the arc test, which would drop the last block of a staggered course.
    const bool full = r.to - r.from >= 360.0f - 1e-3f;
    for (int layer = 0; layer < r.layers; ++layer) {
        const float shift = r.stagger && layer % 2 ? step * 0.5f : 0.0f;
        for (int i = 0; i < r.count; ++i) {
            // Headings point at block centres. With count 8 and an arc from 0 to 90, 22.5 and 67.5
            // stay and 112.5 ends the loop; a staggered course keeps just 45.
            float heading = r.from + step * (float(i) + 0.5f) + shift;
            // An arc keeps the blocks that lie wholly inside it.
            if (!full && heading > r.to - step * 0.5f + 1e-3f) break;
            const float a = radians(heading);
            Vec3 at =
                r.centre + Vec3{radius * std::sin(a), rise * float(layer), radius * std::cos(a)};
            placeWithHull(out, r.kind, at, {r.tilt.x, heading, r.tilt.z});
        }
    }
}

float roofCourseWidth(BlockKind kind) {
    const Vec3 size = blockDef(kind).size;
    return std::max(size.y, size.z);
}

void layRoof(const RoofShape& r, Layout& layout) {
    const Vec3 size = blockDef(r.kind).size;
    // The block lies on its broad side: its thinner cross dimension is the
    // roof's thickness, the other runs down the slope.
    const bool flat = size.y <= size.z;
    const float t = std::min(size.y, size.z), w = roofCourseWidth(r.kind);
    const float p = radians(r.pitch), s = std::sin(p), c = std::cos(p);
    const Quat frame = Quat::euler(0, r.turn, 0);
    // The inner faces meet along the ridge, leaving a notch between the
    // outer ones; the foot of the lowest course is at the eave's height.
    const float ridge = float(r.rows) * w * s;
    for (int side = -1; side <= 1; side += 2) {
        const float fs = float(side);
        // Down the slope, and out of the roof, on this side.
        const Vec3 down{0, -s, fs * c}, out{0, c, fs * s};
        // A block thin in z is first rolled 90 degrees to bring its thin side outwards. A pitch of
        // 30 gives tilts of -30 and 30, or 60 and 120 for such a block.
        const float tilt = (flat ? 0.0f : 90.0f) + fs * r.pitch;
        for (int k = 0; k < r.rows; ++k) {
            // Half a thickness outwards puts the inner face, not the block's middle, on the slope
            // line. Two rows of width 2 at 30 degrees run from a ridge at height 2 down to 0.
            Vec3 centre = Vec3{0, ridge, 0} + down * ((float(k) + 0.5f) * w) + out * (t * 0.5f);
            for (int i = 0; i < r.length; ++i) {
                Vec3 local = centre + Vec3{size.x * (float(i) - float(r.length - 1) * 0.5f), 0, 0};
                placeWithHull(layout, r.kind, r.eave + frame * local, {tilt, r.turn, 0});
            }
        }
    }
}

}  // namespace bf::author
