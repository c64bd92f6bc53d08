#pragma once
// Everything the game copies into its scene: block and weapon templates, the
// level catalogue and the level buildings. Lives as long as the scene.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/block_templates.h"
#include "game/scene/fragment_sets.h"
#include "game/scene/level_catalogue.h"
#include "game/scene/weapon_templates.h"

namespace bf {

struct GameContent {
    BlockTemplates blocks;
    FragmentSets fragments;
    WeaponTemplates weapons;
    std::vector<LevelInfo> levels;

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

// Templates, and the catalogue of `assets` (assets/levels.json).
std::unique_ptr<GameContent> loadGameContent(const std::filesystem::path& assets);

}  // namespace bf
