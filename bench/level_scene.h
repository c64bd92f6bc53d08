#pragma once
// A scene as a level start finds it: physics, the ground, the interface object
// the blocks look for, the pool with its fragment sets; and the name a
// shipped level goes by in benchmark names.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/assets_dir.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/scene/level_catalogue.h"
#include "game/scene/fragment_sets.h"
#include "game/scene/ground.h"
#include "game/weapons/pool_go.h"

namespace bf::bench {

// A shipped level's name in a benchmark's: "GardenShed", or its number.
inline std::string levelName(const LevelInfo& level, size_t index) {
    return level.nameKey.rfind("Level", 0) == 0 ? level.nameKey.substr(5) : std::to_string(index + 1);
}

// The shipped catalogue, or none when it cannot be read (the level
// benchmarks are then simply not registered).
inline std::vector<LevelInfo> shippedLevels() {
    try {
        return loadLevelCatalogue((platform::assetsDirectory() / "levels.json").string());
    } catch (const CatalogueError&) {
        return {};
    }
}

inline PoolGO& setUpLevelScene(Scene& scene, const FragmentSets& fragments) {
    scene.setService(std::make_unique<PhysicsWorld>(scene));
    makeGround(scene);
    GameObject& ui = scene.create("interface");
    ui.setTag(vocab::kTagUiController);
    ui.add<UiController>();
    GameObject poolTemplate("pool");
    addFragmentPools(poolTemplate.add<PoolGO>(), fragments);
    PoolGO& pool = *scene.instantiate(poolTemplate).get<PoolGO>();
    scene.frame(0);
    return pool;
}

}  // namespace bf::bench
