#pragma once
// The game's scene: the interface object, the game camera with its orbit rig
// and shot controller, the pool, the ground. The runner adds the services
// (input, physics, audio, quality, event system) before building it.
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/scene/game_content.h"
#include "game/scene/menu_scenery.h"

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
    Ref<GameObject> levelName;  // the level panel's text that shows the level's name
    MenuScenery menu;             // the showcase behind the main menu, its camera and the music
};

// Layer names, layer collisions, and the objects above.
MainScene buildMainScene(Scene& scene, GameContent& content);

// Puts every level of the content into the interface controller's catalogue; each
// level's building is loaded when it is first needed.
void fillCatalogue(MainScene& main, GameContent& content);
// Adds a building to the catalogue, with its preview and the phrase of its
// name (none: the panel shows no name); returns its index.
int addToCatalogue(MainScene& main, const GameObject& buildingTemplate, int blocksCount,
                   const std::string& nameKey = {});

// Starts catalogue entry `index` at the first frame, after the interface
// controller's start-up, through the level panel as a player does.
void startLevelAtFirstFrame(Scene& scene, MainScene& main, int index);

}  // namespace bf
