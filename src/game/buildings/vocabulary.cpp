/*
 * Supplies the lookups behind the shared names: layer names, fragment pool names and block kinds.
 */
#include "game/buildings/vocabulary.h"

#include "engine/core/scene.h"

namespace bf::vocab {

void nameBuildingLayers(Scene& scene) {
    scene.setLayerName(kBricksLayer, kLayerBricks);
    scene.setLayerName(kBricksColliderLayer, kLayerBricksCollider);
}

std::string fragmentPoolName(std::string_view brickTag, int level) {
    std::string name(brickTag);
    // Level 1 picks index 0; a level outside 1 to 3, 0 included, makes at() throw
    // std::out_of_range.
    name += kFragmentLevelDigits.at(size_t(level - 1));
    return name;
}

std::optional<BlockKind> blockKindOf(std::string_view name) {
    // "wall_block_x_4.001" is WallSmall through the dot in its test, while
    // "wall_block_x_4_z_2.001" fails that test and goes on to WallLarge.
    for (const auto& k : kBlockKinds)
        if (nameHas(name, k.nameTest)) return k.kind;
    return std::nullopt;
}

}  // namespace bf::vocab
