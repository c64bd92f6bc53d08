#pragma once
// The main menu, built as scene data: the title, start, options, help and
// exit, and the version. Shown at the start over the menu showcase.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildMainMenu(Scene& scene, MainScene& main);

}  // namespace bf
