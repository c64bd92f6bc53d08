#pragma once
// The eighteen fragment sets: each block kind cut into loose parts at three
// levels (a few large parts at level 1, more at 2, many small ones at 3). A
// set is a plain object whose children are the parts, laid out to fill the
// block's box, so that a set spawned in a block's place stands where it stood.
// Each part is tagged "brickPart" and has a body, a box collider, a mesh and
// ResetPosition, which puts it back into the set's shape when it is reused.
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "game/buildings/vocabulary.h"

namespace bf {

class PoolGO;

inline constexpr int kFragmentLevels = 3;

// Pieces along the block's X, Y and Z.
struct FragmentCut {
    int x = 1, y = 1, z = 1;
    int parts() const { return x * y * z; }
};
FragmentCut fragmentCut(vocab::BlockKind kind, int level);

struct FragmentSets {
    std::array<std::array<std::unique_ptr<GameObject>, kFragmentLevels>, vocab::kBlockKindCount> sets;
    // level from 1 to 3
    GameObject& of(vocab::BlockKind kind, int level) const { return *sets[size_t(kind)][size_t(level - 1)]; }
};

// The set templates are inactive, so the pool's copies start inactive and
// cost the simulation nothing until they are spawned.
FragmentSets makeFragmentSets();

// Copies of each level a pool starts with, before any level grows it.
inline constexpr std::array<int, kFragmentLevels> kFragmentPoolStart = {10, 5, 3};

// Appends the eighteen fragment pools, named brickTag + level digit.
void addFragmentPools(PoolGO& pool, const FragmentSets& sets);

}  // namespace bf
