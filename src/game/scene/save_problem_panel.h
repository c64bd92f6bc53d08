#pragma once
// The strip across the top of the screen that says progress cannot be saved.
#include "engine/core/scene.h"

namespace bf {

void buildSaveProblemPanel(Scene& scene);

}  // namespace bf
