#pragma once
// Everything the game copies into its scene: block and weapon templates, the
// level catalogue and the level buildings. Lives as long as the scene.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/scene/block_templates.h"
#include "game/scene/fragment_sets.h"
#include "game/scene/level_catalogue.h"
#include "game/scene/weapon_templates.h"

namespace bf {

// What the scenery behind the main menu copies and plays.
struct MenuContent {
    std::unique_ptr<GameObject> building;  // the showcase's own building
    std::unique_ptr<GameObject> dust;      // one emitter of the haze over it
    std::vector<ClipPtr> music;
};

struct GameContent {
    BlockTemplates blocks;
    FragmentSets fragments;
    WeaponTemplates weapons;
    std::vector<LevelInfo> levels;
    MenuContent menu;

    // The building template of level `index` (from 0), loaded when first asked for, so that
    // one damaged model stops only its own level. Null when it cannot be loaded, with the
    // reason in `why`; asked again, it gives the same reason without loading again.
    const GameObject* levelTemplate(size_t index, std::string& why);
    // A building from any model file; kept with the content. Throws ModelError.
    const GameObject& buildingFromFile(const std::string& modelPath);

private:
    std::vector<std::unique_ptr<GameObject>> levelTemplates_;
    std::vector<std::string> levelFailures_;
    std::vector<std::unique_ptr<GameObject>> extraBuildings_;
};

// Templates, the catalogue of `assets` (assets/levels.json) and the menu's content.
std::unique_ptr<GameContent> loadGameContent(const std::filesystem::path& assets);

}  // namespace bf
