#pragma once
// The one-template generator: children named with "brick" or "block" (or
// tagged "brick" in the model) become frozen, kinematic copies of
// `baseBlock`, told apart in three tilts. Sets up the same hull as the
// universal generator, but leaves the trigger in its authored state. Removes
// itself after its first run.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace bf {

class BrickWallGenerator : public Behaviour<BrickWallGenerator> {
public:
    Ref<GameObject> baseBlock;

    Ref<GameObject> houseCollider;
    std::array<float, 3> probeHeights{};
    bool probesReady = false;  // measured once per generator

    void onStart() override;

private:
    void PrepareChildren();
    void BuildBlocks();
};

}  // namespace bf
