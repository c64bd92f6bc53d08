#pragma once
// The shapes a description lays out: each puts its blocks (kind, centre and
// turn) and the boxes of the house hull they fill into a Layout. All sizes
// come from the block table, so neighbours touch face to face.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/buildings/vocabulary.h"

namespace bf::author {

// splitmix64: the same numbers on every machine and compiler.
struct Rng {
    uint64_t state = 1;
    uint64_t next();
    int below(int n) { return int(next() % uint64_t(n)); }
};

// Euler angles in degrees: about X, about Y (the heading), about Z.
struct Turn {
    float x = 0, y = 0, z = 0;
};

struct Placement {
    vocab::BlockKind kind;
    Vec3 position;
    Turn turn;
};

struct HullBox {
    Vec3 centre;
    Vec3 size;
    Quat rotation;
};

// Blocks go to `place` as they are laid, one by one.
struct Layout {
    std::function<void(const Placement&)> place;
    std::vector<HullBox> hull;
};

// 4 m modules of slabs and walls; see the house command in description.h.
struct HouseShape {
    Vec3 origin;
    float turn = 0;
    int nx = 1, nz = 1, storeys = 1;
    std::string facade = "W", ground = "W";
    int podium = 1;  // storeys from the ground up that take the ground facade
    bool pergola = false;
    // Walls across the inside, on each storey, along the module lines in front
    // of and behind the middle row of modules (one line in a house two deep):
    // what gets into the house meets them.
    bool inner = false;
};
void layHouse(const HouseShape& house, Rng& rng, Layout& out);

// Copies of one block stepped along up to three directions (in the shape's
// own frame, turned by `turn` about Y around the first block's centre).
struct RowShape {
    vocab::BlockKind kind = vocab::BlockKind::Base;
    Vec3 first;
    Turn turn;  // of each block; its heading adds to the frame's
    float frameTurn = 0;
    int counts[3] = {1, 1, 1};
    Vec3 steps[3];
};
void layRow(const RowShape& row, Layout& out);

// Blocks standing round a circle, their long side along it: a round tower's
// courses, or an arc of them. The default radius closes the ring with the
// blocks' inner edges meeting corner to corner.
struct RingShape {
    vocab::BlockKind kind = vocab::BlockKind::Base;
    Vec3 centre;               // of the lowest course
    int count = 8;             // blocks in a full circle
    float radius = 0;          // of the blocks' centres; 0: the closing radius
    float from = 0, to = 360;  // degrees, as headings (0 faces +Z)
    int layers = 1;
    float rise = 0;        // between courses; 0: the block's height
    bool stagger = false;  // odd courses turned half a block on
    Turn tilt;             // added to every block's turn (x and z)
};
float closingRadius(vocab::BlockKind kind, int count, Turn tilt = {});
void layRing(const RingShape& ring, Layout& out);

// A gable roof of blocks laid along the ridge: `rows` courses down each side
// at `pitch` degrees, the lowest edge resting on the height of `eave`. The
// blocks lie on their broad side; the feet are rows x course width x cos(pitch)
// from the ridge.
struct RoofShape {
    vocab::BlockKind kind = vocab::BlockKind::Base;
    Vec3 eave;  // centre of the roof's foot, under the ridge
    float turn = 0;
    int length = 1;  // blocks along the ridge
    int rows = 1;
    float pitch = 30;
};
void layRoof(const RoofShape& roof, Layout& layout);
// How far one course of the roof reaches down the slope.
float roofCourseWidth(vocab::BlockKind kind);

}  // namespace bf::author
