#pragma once
// The game's scene: the interface object, the game camera with its orbit rig
// and shot controller, the pool, the ground. The runner adds the services
// (input, physics, audio, quality, event system) before building it.
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/scene/game_content.h"

namespace bf {

class PoolGO;
class ShotController;
class UiController;

struct MainScene {
    Ref<UiController> ui;
    Ref<GameObject> orbitCentre;  // midlePoint of the camera rig
    Ref<GameObject> camera;
    Ref<ShotController> shot;
    Ref<PoolGO> pool;
    Ref<GameObject> ground;
    Ref<GameObject> level;        // the building being played
};

// Layer names, layer collisions, and the objects above.
MainScene buildMainScene(Scene& scene, GameContent& content);

// Starts playing a building as the level panel's start does: places a copy,
// has the pool reload the record and grow the fragment pools for its block
// count, aims the camera at it and enables shooting.
void startLevel(Scene& scene, MainScene& main, const GameObject& buildingTemplate, int blocksCount);

}  // namespace bf
