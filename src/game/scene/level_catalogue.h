#pragma once
// The level catalogue (assets/levels.json), written by the building authoring
// tool: each level's name, model file and block count, in display order.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/scene/building_recipe.h"

namespace bf {

// A box in the level that slows the game when a projectile flies into it.
struct SlowZoneInfo {
    Vec3 position;  // centre, relative to the building
    Vec3 size;
};

struct LevelInfo {
    std::string name;     // in English
    std::string nameKey;  // the phrase of its name in every language; empty when it has none
    std::string model;  // path of the model file, resolved against the catalogue's folder
    int blocks = 0;     // blocks the building generates, as counted by the tool
    std::vector<SlowZoneInfo> slowZones;
    BuildingRecipe recipe;  // "generator" and "generatorBlock"; universal when absent
};

struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws CatalogueError naming the file and the fault.
std::vector<LevelInfo> loadLevelCatalogue(const std::string& path);
// The same from the file's text; models resolve beside `path`, errors name it.
std::vector<LevelInfo> parseLevelCatalogue(const std::string& text, const std::string& path);

}  // namespace bf
