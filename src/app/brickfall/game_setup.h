#pragma once
// What the game puts in its scene, shared by the window and the headless runner.
#include <memory>

#include "app/brickfall/options.h"
#include "engine/core/scene.h"
#include "game/scene/game_content.h"
#include "game/scene/main_scene.h"

namespace bf::app {

// One frame of a run that steps in fixed frames (headless, scripted clicks,
// pictures), so that it plays the same way every time.
inline constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

// The content and the main scene's objects; kept as a service of the scene.
struct GameSession {
    std::unique_ptr<GameContent> content;
    MainScene main;
    int levelBlocks = 0;   // block count of the level started, 0 for none
};

// Applies the options that outlive the scene (data directory, analytics file,
// weapon choice, language), adds the services the runner did not bring (physics, silent
// audio, quality, event system, application) and builds the main scene, which opens on
// the main menu; with --level or --building it starts that level. The runner adds its input backend first.
// Throws std::runtime_error with a message for the player on bad content.
GameSession& buildGameScene(Scene& scene, const Options& options);

}  // namespace bf::app
