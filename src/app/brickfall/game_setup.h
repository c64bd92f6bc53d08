#pragma once
// What the game puts in its scene, shared by the window and the headless runner.
#include "app/brickfall/options.h"
#include "engine/core/scene.h"

namespace bf::app {

// Fills a fresh scene with the ground, the camera and what is played with.
// Services that belong to the runner (input backend, renderer) are added by it.
void buildGameScene(Scene& scene, const Options& options);

}  // namespace bf::app
