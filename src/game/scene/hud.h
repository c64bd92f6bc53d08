#pragma once
// What shows over every screen when the options ask for it: the frame-rate
// counter (top right) and the on-screen joystick (bottom left), which turns
// the orbit camera the way its hold buttons do. Both start hidden.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildHud(Scene& scene, MainScene& main);

}  // namespace bf
