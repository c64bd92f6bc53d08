#pragma once
// The level panel, built as scene data: the level shown ("level k of N" and
// its block count), the arrows that step through the catalogue, the start
// control with the lock overlay over it and its unlock button, and the way
// back to the menu. The preview itself is a model in the 3D view behind it
// (level_previews.h).
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildLevelPanel(Scene& scene, MainScene& main);

}  // namespace bf
