/*
 * Counts the parts that will become blocks, using the test that belongs to the recipe's generator:
 * by name, by tag or by either.
 */
#include "building_parts.h"

namespace bf::author {

int BuildingParts::blockCount() const {
    int n = 0;
    for (const auto& p : parts) {
        switch (recipe.generator) {
            case BuildingRecipe::Generator::Universal:
                // The part's kind is not consulted: a small wall renamed to plain "wall_block_x_4"
                // is not counted.
                n += vocab::blockKindOf(p.name) ? 1 : 0;
                break;
            case BuildingRecipe::Generator::BrickWall:
                n += vocab::nameHas(p.name, vocab::kNameBrick) ||
                             vocab::nameHas(p.name, vocab::kNameBlock) || p.tag == vocab::kTagBrick
                         ? 1
                         : 0;
                break;
            case BuildingRecipe::Generator::Building:
                n += p.tag == vocab::kTagBrick ? 1 : 0;
                break;
        }
    }
    return n;
}

}  // namespace bf::author
