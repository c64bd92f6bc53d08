#pragma once
// The help panel, built as scene data: how to play, over whatever is shown,
// opened and closed by the controller's help toggle.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildHelpPanel(Scene& scene, MainScene& main);

}  // namespace bf
