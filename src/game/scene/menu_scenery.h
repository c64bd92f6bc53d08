#pragma once
// The scenery behind the main menu: the showcase bombarding its own building
// from launch points round it, the menu camera on its drifting rig, a haze of
// dust over the site and the music object.
#include <filesystem>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/scene/game_content.h"

namespace bf {

class MenuActions;
class MusicController;

struct MenuScenery {
    Ref<MenuActions> showcase;
    Ref<GameObject> rig;     // turns about the building; carries the tilt and the camera
    Ref<GameObject> camera;  // the menu camera
    Ref<MusicController> music;
};

// The menu building (assets/buildings/menu.glb, not a catalogue level), the
// dust template and the music tracks. Throws ModelError when the building
// cannot be used; a missing track is left out with a warning.
MenuContent loadMenuContent(const std::filesystem::path& assets, const BlockTemplates& blocks);

// The showcase fires spheres from `pool` and switches between the menu
// camera and `gameCamera`.
MenuScenery buildMenuScenery(Scene& scene, const GameContent& content, GameObject& pool,
                             GameObject& gameCamera);

}  // namespace bf
