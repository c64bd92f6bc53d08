#pragma once
// The age gate's panel, over every screen of the game: the age field, the
// accept button and the privacy-policy link, with the AgeController that runs
// them. Hidden until the interface controller shows it as its AgePanel.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildAgeGatePanel(Scene& scene, MainScene& main);

}  // namespace bf
