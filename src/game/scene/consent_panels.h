#pragma once
// The consent question and its two answers' panels, over every screen but the
// age gate. Hidden until the interface controller opens them at an ad request.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildConsentPanels(Scene& scene, MainScene& main);

}  // namespace bf
