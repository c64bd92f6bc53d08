/*
 * Owns the templates that the scene is copied from and loads level buildings on demand.
 * loadGameContent prepares the shared templates, the catalogue and the menu; levelTemplate later
 * builds a level from those block templates and remembers either the building or the reason it
 * failed. The pointers and references handed out belong to the content and end with it.
 */
#include "game/scene/game_content.h"

#include <exception>

#include "game/scene/building_level.h"
#include "game/scene/menu_scenery.h"

namespace bf {

const GameObject* GameContent::levelTemplate(size_t index, std::string& why) {
    if (index >= levels.size()) {
        why = "there is no level " + std::to_string(index + 1) + " (the catalogue has " +
              std::to_string(levels.size()) + ")";
        return nullptr;
    }
    // Sized here because `levels` is filled after construction; the call changes nothing once the
    // sizes match.
    levelTemplates_.resize(levels.size());
    levelFailures_.resize(levels.size());
    auto& slot = levelTemplates_[index];
    auto& failure = levelFailures_[index];
    // An empty slot with an empty failure means not tried yet. The text written in the catch below
    // is not empty, so it also marks a level as tried.
    if (!slot && failure.empty()) {
        const LevelInfo& level = levels[index];
        try {
            auto building = loadBuildingTemplate(level.model, blocks, level.recipe);
            // The count sizes the fragment pools and is shown to the player: it must be true.
            if (const int found = countPlaceholders(*building, level.recipe); found != level.blocks)
                throw CatalogueError("the catalogue gives it " + std::to_string(level.blocks) +
                                     " blocks, its model has " + std::to_string(found));
            // Zones are children of the building, so they come and go with each copy.
            for (const auto& zone : level.slowZones)
                addSlowMotionZone(*building, zone.size).setLocalPosition(zone.position);
            // Stored last, so a wrong count or a throw while adding zones leaves the slot null
            // instead of holding a half-made building.
            slot = std::move(building);
        } catch (const std::exception& e) {
            failure = "level " + std::to_string(index + 1) + " (" + level.name +
                      ") cannot be loaded: " + e.what();
        }
    }
    // On success this clears `why`, including any text the caller left in it.
    why = failure;
    return slot.get();
}

const GameObject& GameContent::buildingFromFile(const std::string& modelPath) {
    // Each call loads the file again, even for a path seen before. The vector holds pointers, so
    // earlier references stay valid when it grows.
    extraBuildings_.push_back(loadBuildingTemplate(modelPath, blocks));
    return *extraBuildings_.back();
}

std::unique_ptr<GameContent> loadGameContent(const std::filesystem::path& assets) {
    auto c = std::make_unique<GameContent>();
    // The blocks come first because the menu's content is built from them below.
    c->blocks = makeBlockTemplates();
    c->fragments = makeFragmentSets();
    c->weapons = makeWeaponTemplates();
    c->levels = loadLevelCatalogue((assets / "levels.json").string());
    c->menu = loadMenuContent(assets, c->blocks);
    return c;
}

}  // namespace bf
