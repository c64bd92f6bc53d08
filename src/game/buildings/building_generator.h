#pragma once
// The simplest generator: children tagged "brick" become copies of
// `baseBlock`, upright or lying (turned 90 degrees about X) by the sign of
// their vertex 0 height. The copies keep the template's body settings; there
// is no hull. Removes itself after its first run.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace bf {

class BuildingGenerator : public Behaviour<BuildingGenerator> {
public:
    Ref<GameObject> baseBlock;

    void onStart() override;

private:
    void BuildBlocks();
};

}  // namespace bf
