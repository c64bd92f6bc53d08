#pragma once
// On a building's house trigger: the first thing that is not a whole block
// to enter it takes down the house collider, then the trigger itself.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace bf {

class HideCollider : public Behaviour<HideCollider> {
public:
    Ref<GameObject> houseCollider;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace bf
