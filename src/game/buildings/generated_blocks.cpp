/*
 * Keeps Refs to a building's blocks on the building itself and destroys those still alive along
 * with it; the list component is added when the first block is recorded.
 */
#include "game/buildings/generated_blocks.h"

#include "engine/core/scene.h"

namespace bf {

void GeneratedBlocks::onDestroy() {
    Scene* s = scene();
    if (!s) return;
    for (auto& b : blocks)
        if (GameObject* block = b.get()) s->destroy(*block);
}

void recordGeneratedBlock(GameObject& building, GameObject& block) {
    auto* list = building.get<GeneratedBlocks>();
    if (!list) list = &building.add<GeneratedBlocks>();
    list->blocks.emplace_back(block);
}

}  // namespace bf
