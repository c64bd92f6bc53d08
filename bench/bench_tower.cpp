// The shipped tower (2,070 blocks) as the game runs it headless: the level
// starts, the runner's three default sphere shots bring it down, and the
// game loop runs 20 game seconds; seeded, so a run repeats. Also the mean
// step of the settled pile: the 10 s after the first 30. The ...Settling
// runs also let a moving body keep only the welded bodies near it awake.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/run_stats.h"
#include "app/brickfall/scripted_shots.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/level_catalogue.h"

namespace {

using namespace bf;
using namespace bf::app;
using Clock = std::chrono::steady_clock;

constexpr long kShots = 3;

int towerLevel() {
    const auto levels = loadLevelCatalogue((platform::assetsDirectory() / "levels.json").string());
    for (size_t i = 0; i < levels.size(); ++i)
        if (std::filesystem::path(levels[i].model).filename() == "tower.glb") return int(i) + 1;
    return 0;
}

// The game's scene with the tower level started, as the headless runner makes it.
struct TowerRun {
    Scene scene;
    ScriptedInput& input = useScriptedInput(scene, {1280, 720});
    GameSession* session = nullptr;
    RunStats* stats = nullptr;
    ScriptedShots shots{kShots};

    TowerRun(int level, uint64_t seed, const std::filesystem::path& dataDir, bool settling) {
        if (settling) {
            PhysicsSettings physics;
            physics.restlessReach = 8;
            scene.setService(std::make_unique<PhysicsWorld>(scene, physics));
        }
        Options o;
        o.level = level;
        o.seed = seed;
        o.age = 30;  // the age gate and the consent question would hold the game
        o.consent = true;
        o.dataDir = dataDir.string();
        session = &buildGameScene(scene, o);
        if (auto* cam = session->main.camera ? session->main.camera->get<Camera>() : nullptr) {
            cam->pixelWidth = 1280;
            cam->pixelHeight = 720;
        }
        stats = &scene.setService(std::make_unique<RunStats>());
    }
    // Game seconds, as the headless runner counts them: a slow-motion zone
    // stretches them over more frames.
    void seconds(double s) {
        const double end = scene.time().time + s;
        while (scene.time().time + 1e-9 < end) {
            shots.beforeFrame(scene, input, session->main);
            scene.frame(kHeadlessFrameSeconds);
        }
    }
    long long blocksStanding() const { return static_cast<long long>(scene.findAllWithTag(vocab::kTagBrick).size()); }
};

struct Quiet {
    // One per process, so that runs side by side do not clear each other's.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brickfall-bench-tower-" + std::to_string(getpid()));
    Quiet() {
        log::setSink([](log::Level, std::string_view) {});  // a fresh data directory says so
        std::filesystem::remove_all(dir);
    }
    ~Quiet() {
        std::filesystem::remove_all(dir);
        platform::setDataDirectoryOverride({});
        log::setSink({});
    }
};

void towerCollapse(benchmark::State& state, bool settling) {
    Quiet quiet;
    const int level = towerLevel();
    if (!level) return state.SkipWithError("no tower in the catalogue");
    double wall = 0, physics = 0;
    long long broken = 0, fragmented = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<TowerRun>(level, uint64_t(state.range(0)), quiet.dir, settling);
        state.ResumeTiming();
        auto start = Clock::now();
        run->seconds(20);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        physics += run->stats->stepMsTotal / 1000;
        broken = run->scene.service<PhysicsWorld>()->stats().jointsBroken;
        fragmented = run->session->levelBlocks - run->blocksStanding();
        run.reset();
        state.ResumeTiming();
    }
    const double simulated = 20.0 * double(state.iterations());
    state.counters["sim_s_per_s"] = simulated / wall;
    state.counters["physics_sim_s_per_s"] = simulated / physics;
    state.counters["joints_broken"] = double(broken);
    state.counters["blocks_fragmented"] = double(fragmented);
}
void BM_TowerCollapse(benchmark::State& state) { towerCollapse(state, false); }
void BM_TowerCollapseSettling(benchmark::State& state) { towerCollapse(state, true); }
BENCHMARK(BM_TowerCollapse)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TowerCollapseSettling)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

void towerSettledPile(benchmark::State& state, bool settling) {
    Quiet quiet;
    const int level = towerLevel();
    if (!level) return state.SkipWithError("no tower in the catalogue");
    double stepMs = 0;
    long long steps = 0, awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<TowerRun>(level, uint64_t(state.range(0)), quiet.dir, settling);
        run->seconds(30);
        const double before = run->stats->stepMsTotal;
        const long long stepsBefore = run->stats->steps;
        state.ResumeTiming();
        run->seconds(10);
        state.PauseTiming();
        stepMs += run->stats->stepMsTotal - before;
        steps += run->stats->steps - stepsBefore;
        awake = run->scene.service<PhysicsWorld>()->stats().awakeBodies;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms_mean"] = steps ? stepMs / double(steps) : 0;
    state.counters["awake_bodies"] = double(awake);
}
void BM_TowerSettledPile(benchmark::State& state) { towerSettledPile(state, false); }
void BM_TowerSettledPileSettling(benchmark::State& state) { towerSettledPile(state, true); }
BENCHMARK(BM_TowerSettledPile)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TowerSettledPileSettling)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
