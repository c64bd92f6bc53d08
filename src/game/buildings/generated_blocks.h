#pragma once
// The blocks a building object turned into. They stand at the top of the
// scene, not under the building, so this is what takes them away when the
// building object is destroyed (a level reset or exit): otherwise the old
// blocks would stay and a fresh copy would be built into them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bf {

class GeneratedBlocks : public Behaviour<GeneratedBlocks> {
public:
    std::vector<Ref<GameObject>> blocks;
    void onDestroy() override;
};

// Records `block` as made by `building`.
void recordGeneratedBlock(GameObject& building, GameObject& block);

}  // namespace bf
