/*
 * Replaces a building's brick children with frozen copies of one template. PrepareChildren tags
 * the bricks and sets up the hull; BuildBlocks then finds its placeholders by that tag, so it has
 * to run second. The component is destroyed last, so an exception while building skips that step.
 */
#include "game/buildings/brick_wall_generator.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "game/buildings/block_orientation.h"
#include "game/buildings/house_hull.h"
#include "game/buildings/vocabulary.h"

namespace bf {

using vocab::nameHas;

void BrickWallGenerator::onStart() {
    PrepareChildren();
    BuildBlocks();
    scene()->destroy(*this);
}

void BrickWallGenerator::PrepareChildren() {
    GameObject& building = gameObject();
    for (size_t i = 0; i < building.childCount(); ++i) {
        GameObject& child = building.child(i);
        const std::string& name = child.name;
        // Tested before the hull names, so "brick_collider" counts as a brick and not as the hull.
        if (nameHas(name, vocab::kNameBrick) || nameHas(name, vocab::kNameBlock)) {
            child.setTag(vocab::kTagBrick);
            child.layer = vocab::kBricksLayer;
        } else if (nameHas(name, vocab::kNameCollider)) {
            makeHouseCollider(child);
            // Children are visited in order: a trigger or tmp child standing before the collider
            // is skipped, unless this field was already set.
            houseCollider = child;
        } else if (nameHas(name, vocab::kNameTrigger) && houseCollider) {
            makeHouseTrigger(child, *houseCollider);
        } else if (nameHas(name, vocab::kNameTmp) && houseCollider) {
            child.setActive(false);
        }
    }
}

void BrickWallGenerator::BuildBlocks() {
    if (!baseBlock) throw std::runtime_error("no template for bricks");
    Scene& s = *scene();
    GameObject& building = gameObject();
    for (size_t i = 0; i < building.childCount(); ++i) {
        GameObject& placeholder = building.child(i);
        if (placeholder.tag() != vocab::kTagBrick) continue;
        // No match keeps the placeholder's rotation, without a word.
        placeByProbes(s, *baseBlock, placeholder, kThreeProbes, probeHeights, probesReady);
        s.destroy(placeholder);
    }
}

}  // namespace bf
