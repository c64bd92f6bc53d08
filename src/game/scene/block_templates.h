#pragma once
// The six block templates, made once from the block table. Each is a template
// object outside the scene, tagged "brick" on the layer "bricks", with its
// mesh, material, box collider and rigid body.
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "game/buildings/vocabulary.h"

namespace bf {

struct BlockTemplates {
    std::array<std::unique_ptr<GameObject>, vocab::kBlockKindCount> blocks;
    // The same, their bodies frozen and kinematic: for a generator that keeps
    // its template's body as it is, so its blocks too wait for their weld
    // points to release them.
    std::array<std::unique_ptr<GameObject>, vocab::kBlockKindCount> frozenBlocks;
    GameObject& of(vocab::BlockKind kind) const { return *blocks[size_t(kind)]; }
    GameObject& frozen(vocab::BlockKind kind) const { return *frozenBlocks[size_t(kind)]; }
};

BlockTemplates makeBlockTemplates();

}  // namespace bf
