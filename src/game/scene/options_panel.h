#pragma once
// The options panel opened from the main menu, built as scene data: sound,
// music and effects volume, graphics quality, language, the frame-rate counter
// and joystick switches, how blocks break, the privacy policy and the consent
// withdrawal. Starts hidden.
#include "engine/core/scene.h"
#include "game/scene/main_scene.h"

namespace bf {

void buildOptionsPanel(Scene& scene, MainScene& main);

}  // namespace bf
