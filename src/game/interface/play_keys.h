#pragma once
// Keyboard and gamepad shortcuts while a level is played: R plays it again,
// 1 and 2 (the gamepad's shoulders) choose the sphere and the rocket, as the
// on-screen controls do. Sits on the interface object.
#include "engine/core/component.h"

namespace bf {

class PlayKeys : public Behaviour<PlayKeys> {
public:
    void onUpdate() override;
};

}  // namespace bf
