#include "game/scene/game_content.h"

#include <stdexcept>

#include "game/scene/building_level.h"
#include "game/scene/menu_scenery.h"

namespace bf {

const GameObject& GameContent::levelTemplate(size_t index) {
    if (index >= levels.size())
        throw std::out_of_range("there is no level " + std::to_string(index + 1) + " (the catalogue has " +
                                std::to_string(levels.size()) + ")");
    if (levelTemplates_.size() < levels.size()) levelTemplates_.resize(levels.size());
    auto& slot = levelTemplates_[index];
    if (!slot) {
        slot = loadBuildingTemplate(levels[index].model, blocks, levels[index].recipe);
        // Zones are children of the building, so they come and go with each copy.
        for (const auto& zone : levels[index].slowZones)
            addSlowMotionZone(*slot, zone.size).setLocalPosition(zone.position);
    }
    return *slot;
}

const GameObject& GameContent::buildingFromFile(const std::string& modelPath) {
    extraBuildings_.push_back(loadBuildingTemplate(modelPath, blocks));
    return *extraBuildings_.back();
}

std::unique_ptr<GameContent> loadGameContent(const std::filesystem::path& assets) {
    auto c = std::make_unique<GameContent>();
    c->blocks = makeBlockTemplates();
    c->fragments = makeFragmentSets();
    c->weapons = makeWeaponTemplates();
    c->levels = loadLevelCatalogue((assets / "levels.json").string());
    c->menu = loadMenuContent(assets, c->blocks);
    return c;
}

}  // namespace bf
