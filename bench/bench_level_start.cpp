// A level start: a copy of the building is placed, generates its blocks and
// welds them, and the eighteen fragment pools grow for its block count; on
// its own and from the level panel of the whole game scene.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mesh.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/scene/block_table.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_level.h"
#include "game/scene/fragment_sets.h"
#include "game/scene/game_content.h"
#include "game/scene/ground.h"
#include "game/scene/main_scene.h"
#include "game/weapons/pool_go.h"
#include "level_scene.h"
#include "returning_player.h"

namespace {

using namespace bf;
using vocab::BlockKind;

// A house of 6 x 3 modules of 4 m, storey on storey, laid out as the
// authoring tool lays out houses (slabs of base blocks edged by beams, walls
// of large walls and windows round the edge), cut off at exactly n blocks.
std::unique_ptr<GameObject> makeHouse(int n) {
    auto model = std::make_unique<GameObject>("bench_house");
    int made = 0;
    auto put = [&](BlockKind kind, Vec3 at, Quat turn) {
        if (made >= n) return;
        GameObject& p = model->createChild(std::string(vocab::names(kind).nameTest) + "." +
                                           std::to_string(++made));
        p.setLocalPosition(at);
        p.setLocalRotation(turn);
        p.add<MeshFilter>(blockMesh(kind));
    };
    const int nx = 6, nz = 3;
    const float W = 4.0f * nx, D = 4.0f * nz + 0.8f;
    const Quat alongX = Quat::identity(), alongZ = Quat::euler(0, 90, 0),
               lying = Quat::euler(90, 0, 0);
    auto slab = [&](float y) {
        for (int i = 0; i < nx; ++i) {
            const float x = -W / 2 + 4.0f * float(i) + 2;
            for (int j = 0; j < 2 * nz; ++j)
                put(BlockKind::Base, {x, y + 0.15f, -D / 2 + 0.4f + 2.0f * float(j) + 1}, alongX);
            put(BlockKind::Beams, {x, y + 0.15f, -D / 2 + 0.2f}, lying);
            put(BlockKind::Beams, {x, y + 0.15f, D / 2 - 0.2f}, lying);
        }
    };
    int module = 0;
    auto wall = [&](float cx, float y, float cz, Quat turn) {
        if (module++ % 2 == 0) {
            put(BlockKind::WallLarge, {cx, y + 1.0f, cz}, turn);
        } else {
            put(BlockKind::WallSmall, {cx, y + 0.5f, cz}, turn);
            put(BlockKind::Glass, {cx, y + 1.25f, cz}, turn);
            put(BlockKind::Window, {cx, y + 1.75f, cz}, turn);
        }
    };
    float y = 0;
    slab(y);
    y += 0.3f;
    while (made < n) {
        for (int i = 0; i < nx; ++i) {
            wall(-W / 2 + 4.0f * float(i) + 2, y, -D / 2 + 0.2f, alongX);
            wall(-W / 2 + 4.0f * float(i) + 2, y, D / 2 - 0.2f, alongX);
        }
        for (int j = 0; j < nz; ++j) {
            wall(-W / 2 + 0.2f, y, -D / 2 + 0.4f + 4.0f * float(j) + 2, alongZ);
            wall(W / 2 - 0.2f, y, -D / 2 + 0.4f + 4.0f * float(j) + 2, alongZ);
        }
        y += 2.0f;
        slab(y);
        y += 0.3f;
    }
    return model;
}

// Bytes the allocator has handed out and not had back.
double heapInUse() { return double(mallinfo2().uordblks); }

struct Content {
    BlockTemplates blocks = makeBlockTemplates();
    FragmentSets fragments = makeFragmentSets();
};

void BM_LevelStart(benchmark::State& state) {
    const int n = int(state.range(0));
    log::setSink([](log::Level, std::string_view) {});  // no save file here: that is expected
    platform::setDataDirectoryOverride("/nonexistent/brickfall-bench");
    Content content;
    auto house = makeHouse(n);
    attachGenerator(*house, content.blocks);
    double grown = 0, teardown = 0;
    long parts = 0, joints = 0, blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        PoolGO& pool = bench::setUpLevelScene(*scene, content.fragments);
        const double before = heapInUse();
        state.ResumeTiming();

        placeBuilding(*scene, *house);
        scene->frame(0.02f);  // blocks made, weld spheres queried
        scene->frame(0.02f);  // joints made, blocks released
        pool.ReloadData();
        for (const auto& k : vocab::kBlockKinds)
            pool.GrowFragmentPools(n, vocab::fragmentPoolName(k.brickTag, 1),
                                   vocab::fragmentPoolName(k.brickTag, 2),
                                   vocab::fragmentPoolName(k.brickTag, 3));

        state.PauseTiming();
        grown = heapInUse() - before;
        blocks = long(countBlocks(*scene));
        joints = 0;
        for (GameObject* b : scene->findAllWithTag(vocab::kTagBrick))
            joints += long(b->getAll<FixedJoint>().size());
        parts = 0;
        for (const auto& def : pool.allPools)
            parts += long(pool.queue(def.tag).size() * def.go->childCount());
        if (blocks != n) state.SkipWithError("the building did not make every block");
        const auto tearing = std::chrono::steady_clock::now();
        scene.reset();
        teardown +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tearing)
                .count();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["blocks"] = double(blocks);
    state.counters["joints"] = double(joints);
    state.counters["fragment_parts"] = double(parts);
    state.counters["level_heap_MB"] = grown / (1024 * 1024);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
    // The scene going, level and all: untimed above.
    state.counters["teardown_ms"] = teardown / double(state.iterations());
    platform::setDataDirectoryOverride({});
    log::setSink({});
}
BENCHMARK(BM_LevelStart)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// The same house started as a player starts it: the whole game scene (menu,
// panels, previews, pool), the level panel open on it, then its start control
// (the record saved, the copy placed, the pools refreshed and grown) and the
// two frames that make and weld the blocks.
void BM_LevelStartFromPanel(benchmark::State& state) {
    const int n = int(state.range(0));
    log::setSink([](log::Level, std::string_view) {});
    char dir[] = "/tmp/brickfall-bench-XXXXXX";
    platform::setDataDirectoryOverride(mkdtemp(dir));
    bench::storeReturningPlayer();
    auto content = loadGameContent(platform::assetsDirectory());
    auto house = makeHouse(n);
    attachGenerator(*house, content->blocks);
    long blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        scene->setService(std::make_unique<PhysicsWorld>(*scene));
        MainScene main = buildMainScene(*scene, *content);
        const int index = addToCatalogue(main, *house, n);
        scene->frame(0);
        UiController& ui = *main.ui;
        ui.OpenLevelSelection();
        ui.HideSelectedLevelPreview();
        ui.selectedLevel = index;
        ui.ShowSelectedLevel();
        scene->frame(0);
        state.ResumeTiming();

        ui.StartSelectedLevel();
        scene->frame(0.02f);
        scene->frame(0.02f);

        state.PauseTiming();
        blocks = long(countBlocks(*scene));
        if (blocks != n) state.SkipWithError("the building did not make every block");
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = double(blocks);
    std::filesystem::remove_all(dir);
    platform::setDataDirectoryOverride({});
    log::setSink({});
}
BENCHMARK(BM_LevelStartFromPanel)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
