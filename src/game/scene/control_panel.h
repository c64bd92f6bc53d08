#pragma once
// The in-level controls, built as scene data: the camera hold buttons, the
// menu and reset buttons, and the weapon choice with its arrows, rocket count
// and sphere label. Wired to the interface controller and the orbit camera.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

// Builds the canvas, starts it hidden (the level start shows it) and hands
// its parts to the interface controller.
void buildControlPanel(Scene& scene, MainScene& main);

}  // namespace bf
