#pragma once
// The physics settings panel over a level, built as scene data: the sphere's
// mass, force and size, the rockets' size, speed and acceleration, the time
// scale, and the in-level button that opens it. Starts hidden.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

// Needs the control panel (the opening button sits on it).
void buildPhysicsPanel(Scene& scene, MainScene& main);

}  // namespace bf
