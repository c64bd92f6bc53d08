// Every shipped level as the game starts it and as it then stands: the start
// (a copy placed, its blocks made and welded by its own generator, the
// fragment pools grown for its block count) and the physics step of the
// first ten seconds it stands untouched.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_level.h"
#include "game/scene/fragment_sets.h"
#include "game/scene/ground.h"
#include "game/scene/level_catalogue.h"
#include "game/weapons/pool_go.h"
#include "level_scene.h"

namespace {

using namespace bf;

constexpr float kStep = 0.02f;

struct Level {
    BlockTemplates blocks = makeBlockTemplates();
    FragmentSets fragments = makeFragmentSets();
    LevelInfo info;
    std::unique_ptr<GameObject> building;
};

struct LevelScene {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    PoolGO* pool = nullptr;
    explicit LevelScene(const Level& level) : pool(&bench::setUpLevelScene(*scene, level.fragments)) {}
    void start(const Level& level) {
        placeBuilding(*scene, *level.building);
        scene->frame(kStep);  // blocks made, weld spheres queried
        scene->frame(kStep);  // joints made, blocks released
        pool->ReloadData();
        for (const auto& k : vocab::kBlockKinds)
            pool->GrowFragmentPools(level.info.blocks, vocab::fragmentPoolName(k.brickTag, 1),
                                    vocab::fragmentPoolName(k.brickTag, 2),
                                    vocab::fragmentPoolName(k.brickTag, 3));
    }
};

std::unique_ptr<Level> loadLevel(size_t index) {
    auto level = std::make_unique<Level>();
    level->info =
        loadLevelCatalogue((platform::assetsDirectory() / "levels.json").string()).at(index);
    level->building = loadBuildingTemplate(level->info.model, level->blocks, level->info.recipe);
    return level;
}

void quiet() {
    log::setSink([](log::Level, std::string_view) {});  // no save file, sloped blocks: expected
    platform::setDataDirectoryOverride("/nonexistent/brickfall-bench");
}

void loud() {
    platform::setDataDirectoryOverride({});
    log::setSink({});
}

void shippedLevelStart(benchmark::State& state, size_t index) {
    quiet();
    auto level = loadLevel(index);
    long blocks = 0, joints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<LevelScene>(*level);
        state.ResumeTiming();
        s->start(*level);
        state.PauseTiming();
        const auto made = s->scene->findAllWithTag(vocab::kTagBrick);
        blocks = long(made.size());
        joints = 0;
        for (GameObject* b : made) joints += long(b->getAll<FixedJoint>().size());
        if (blocks != level->info.blocks) state.SkipWithError("the level did not make every block");
        s.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = double(blocks);
    state.counters["joints"] = double(joints);
    loud();
}

// One iteration is one physics step; ten seconds of them.
void shippedLevelStanding(benchmark::State& state, size_t index) {
    quiet();
    auto level = loadLevel(index);
    LevelScene s(*level);
    s.start(*level);
    auto& world = *s.scene->service<PhysicsWorld>();
    for (auto _ : state) s.scene->frame(kStep);
    state.counters["blocks"] = double(level->info.blocks);
    state.counters["joints_broken"] = double(world.stats().jointsBroken);
    loud();
}

// Registered by name, "BM_ShippedLevelStart/GardenShed" and so on, from the
// catalogue found when the program starts.
const bool registered = [] {
    const std::vector<LevelInfo> levels = bench::shippedLevels();
    if (levels.empty()) return false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string name = bench::levelName(levels[i], i);
        benchmark::RegisterBenchmark(("BM_ShippedLevelStart/" + name).c_str(), shippedLevelStart, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("BM_ShippedLevelStanding/" + name).c_str(),
                                     shippedLevelStanding, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(500);
    }
    return true;
}();

}  // namespace
