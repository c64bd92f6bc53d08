#pragma once
// Turns a modelled building into a physical one when the building object
// first runs: every placeholder child becomes a frozen, kinematic copy of the
// template of its kind, in the placeholder's place and orientation; the hull
// children become the house collider and trigger. Then the component removes
// itself. Broken scene data (a template or placeholder without mesh, vertex or
// body) stops building at that placeholder with an error.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/buildings/vocabulary.h"

namespace bf {

class UniversalBuildingGenerator : public Behaviour<UniversalBuildingGenerator> {
public:
    Ref<GameObject> baseBlock;
    Ref<GameObject> beamsBlock;
    Ref<GameObject> glassBlock;
    Ref<GameObject> wallBlockSmall;
    Ref<GameObject> wallBlockLarge;
    Ref<GameObject> windowBlock;

    Ref<GameObject> houseCollider;
    Ref<GameObject> houseTrigger;
    std::array<float, 6> probeHeights{};
    bool probesReady = false;

    Ref<GameObject>& templateOf(vocab::BlockKind kind);

    void onStart() override;

private:
    void PrepareHull();
    void BuildBlocks();
    void PlaceBlock(const GameObject& blockTemplate, GameObject& placeholder);
};

}  // namespace bf
