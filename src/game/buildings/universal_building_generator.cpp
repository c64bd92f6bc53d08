/*
 * Builds a building from six templates, one per block kind. PrepareHull sets up the collider and
 * keeps the trigger inactive; BuildBlocks then picks a template by each child's name and has
 * PlaceBlock swap the placeholder for a turned copy. The trigger is activated only after the last
 * block is placed.
 */
#include "game/buildings/universal_building_generator.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/buildings/block_orientation.h"
#include "game/buildings/house_hull.h"

namespace bf {

using vocab::nameHas;

Ref<GameObject>& UniversalBuildingGenerator::templateOf(vocab::BlockKind kind) {
    switch (kind) {
        case vocab::BlockKind::Base: return baseBlock;
        case vocab::BlockKind::Beams: return beamsBlock;
        case vocab::BlockKind::Glass: return glassBlock;
        case vocab::BlockKind::WallSmall: return wallBlockSmall;
        case vocab::BlockKind::WallLarge: return wallBlockLarge;
        case vocab::BlockKind::Window: break;
    }
    return windowBlock;
}

void UniversalBuildingGenerator::onStart() {
    PrepareHull();
    BuildBlocks();
    scene()->destroy(*this);
}

void UniversalBuildingGenerator::PrepareHull() {
    GameObject& building = gameObject();
    for (size_t i = 0; i < building.childCount(); ++i) {
        GameObject& child = building.child(i);
        const std::string& name = child.name;
        if (nameHas(name, vocab::kNameCollider)) {
            child.setActive(true);
            makeHouseCollider(child);
            // Has to be set before the trigger and tmp branches can apply, so those children must
            // come after the collider among the siblings.
            houseCollider = child;
        } else if (nameHas(name, vocab::kNameTrigger) && houseCollider) {
            houseTrigger = child;
            child.setActive(false);
            makeHouseTrigger(child, *houseCollider);
        } else if (nameHas(name, vocab::kNameTmp) && houseCollider) {
            child.setActive(false);
        }
    }
}

void UniversalBuildingGenerator::BuildBlocks() {
    GameObject& building = gameObject();
    for (size_t i = 0; i < building.childCount(); ++i) {
        GameObject& child = building.child(i);
        // The probe heights belong to one template and the next child may be of another kind;
        // without this reset it would be compared with the previous template's heights.
        probesReady = false;
        auto kind = vocab::blockKindOf(child.name);
        if (!kind) continue;
        GameObject* blockTemplate = templateOf(*kind).get();
        // Blocks placed before this throw remain, and the trigger stays inactive.
        if (!blockTemplate)
            throw std::runtime_error(std::string("no template for '") +
                                     vocab::names(*kind).nameTest + "'");
        PlaceBlock(*blockTemplate, child);
    }
    if (houseTrigger) houseTrigger->setActive(true);
}

void UniversalBuildingGenerator::PlaceBlock(const GameObject& blockTemplate,
                                            GameObject& placeholder) {
    Scene& s = *scene();
    // With the template's scaled vertex 0 at height 1, probe 1 (180 about X) measures -1, so a
    // placeholder vertex at -1 gives tilt 1 and Euler(180, yaw, 0). A tilt of 6 means no probe
    // matched.
    auto [block, tilt] =
        placeByProbes(s, blockTemplate, placeholder, kSixProbes, probeHeights, probesReady);
    if (tilt == kSixProbes.size()) log::debug(noRotationLine());
    // HideCollider ignores objects with this tag, so it must be on the block before the trigger is
    // activated.
    block->setTag(vocab::kTagBrick);
    block->layer = vocab::kBricksLayer;
    s.destroy(placeholder);
}

}  // namespace bf
