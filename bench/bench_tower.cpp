// The shipped tower (2,018 blocks on a glass lobby) as the game runs it
// headless: the level starts, the runner fires its three default sphere shots
// (the last two at the lobby), and the game loop runs 20 game seconds while
// the tower comes down; seeded, so a run repeats. Also the mean step of the
// pile it leaves: the 10 s after the first 30. The ...Settling runs also let
// a moving body keep only the welded bodies near it awake; the
// ...SeparateWelds runs solve copies of a weld as constraints of their own.
// And every shipped level hit by one default sphere: the physics step over the
// 12 game seconds from the shot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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
#include "level_scene.h"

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

// The game's scene with a level started, as the headless runner makes it.
struct LevelRun {
    Scene scene;
    ScriptedInput& input = useScriptedInput(scene, {1280, 720});
    GameSession* session = nullptr;
    RunStats* stats = nullptr;
    ScriptedShots shots;
    // The most joints the solver held in one step, and the most constraints
    // it solved them with (copies of a weld share one); and sums over the
    // frames, for means.
    int solvedPeak = 0, weldsPeak = 0;
    long long frames = 0, awakeSum = 0, weldsSum = 0, manifoldsSum = 0;

    // Physics with the game's settings unless `physics` says otherwise.
    LevelRun(int level, uint64_t seed, const std::filesystem::path& dataDir,
             const PhysicsSettings* physics = nullptr, long shotCount = kShots)
        : shots(shotCount) {
        if (physics) scene.setService(std::make_unique<PhysicsWorld>(scene, *physics));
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
            const PhysicsStats physics = scene.service<PhysicsWorld>()->stats();
            solvedPeak = std::max(solvedPeak, physics.solvedJoints);
            weldsPeak = std::max(weldsPeak, physics.solverWelds);
            ++frames;
            awakeSum += physics.awakeBodies;
            weldsSum += physics.solverWelds;
            manifoldsSum += physics.manifolds;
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

// A moving body keeping only the welded bodies near it awake.
PhysicsSettings settlingRules() {
    PhysicsSettings physics;
    physics.restlessReach = 8;
    return physics;
}

// Every joint a constraint of its own, copies of a weld too.
PhysicsSettings separateWelds() {
    PhysicsSettings physics;
    physics.shareWeldCopies = false;
    return physics;
}

void towerCollapse(benchmark::State& state, const PhysicsSettings* physicsSettings) {
    Quiet quiet;
    const int level = towerLevel();
    if (!level) return state.SkipWithError("no tower in the catalogue");
    double wall = 0, physics = 0;
    long long broken = 0, fragmented = 0, frames = 0, awake = 0, welds = 0, manifolds = 0;
    int solvedPeak = 0, weldsPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(level, uint64_t(state.range(0)), quiet.dir,
                                              physicsSettings);
        state.ResumeTiming();
        auto start = Clock::now();
        run->seconds(20);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        physics += run->stats->stepMsTotal / 1000;
        broken = run->scene.service<PhysicsWorld>()->stats().jointsBroken;
        fragmented = run->session->levelBlocks - run->blocksStanding();
        solvedPeak = run->solvedPeak;
        weldsPeak = run->weldsPeak;
        frames += run->frames;
        awake += run->awakeSum;
        welds += run->weldsSum;
        manifolds += run->manifoldsSum;
        run.reset();
        state.ResumeTiming();
    }
    const double simulated = 20.0 * double(state.iterations());
    const double perFrame = frames ? 1.0 / double(frames) : 0;
    state.counters["sim_s_per_s"] = simulated / wall;
    state.counters["physics_sim_s_per_s"] = simulated / physics;
    state.counters["joints_broken"] = double(broken);
    state.counters["blocks_fragmented"] = double(fragmented);
    state.counters["solved_joints_peak"] = double(solvedPeak);
    state.counters["solver_welds_peak"] = double(weldsPeak);
    state.counters["solver_welds_mean"] = double(welds) * perFrame;
    state.counters["awake_bodies_mean"] = double(awake) * perFrame;
    state.counters["manifolds_mean"] = double(manifolds) * perFrame;
}
void BM_TowerCollapse(benchmark::State& state) { towerCollapse(state, nullptr); }
void BM_TowerCollapseSettling(benchmark::State& state) {
    const PhysicsSettings physics = settlingRules();
    towerCollapse(state, &physics);
}
void BM_TowerCollapseSeparateWelds(benchmark::State& state) {
    const PhysicsSettings physics = separateWelds();
    towerCollapse(state, &physics);
}
BENCHMARK(BM_TowerCollapse)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TowerCollapseSettling)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TowerCollapseSeparateWelds)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

void towerSettledPile(benchmark::State& state, const PhysicsSettings* physicsSettings) {
    Quiet quiet;
    const int level = towerLevel();
    if (!level) return state.SkipWithError("no tower in the catalogue");
    double stepMs = 0;
    long long steps = 0, awake = 0, slept = 0, woken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(level, uint64_t(state.range(0)), quiet.dir,
                                              physicsSettings);
        run->seconds(30);
        const double before = run->stats->stepMsTotal;
        const long long stepsBefore = run->stats->steps;
        const PhysicsStats at30 = run->scene.service<PhysicsWorld>()->stats();
        state.ResumeTiming();
        run->seconds(10);
        state.PauseTiming();
        stepMs += run->stats->stepMsTotal - before;
        steps += run->stats->steps - stepsBefore;
        const PhysicsStats at40 = run->scene.service<PhysicsWorld>()->stats();
        awake = at40.awakeBodies;
        slept += at40.bodiesSlept - at30.bodiesSlept;
        woken += at40.sleepersWoken - at30.sleepersWoken;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms_mean"] = steps ? stepMs / double(steps) : 0;
    state.counters["awake_bodies"] = double(awake);
    // Per game second over the ten measured: how fast the pile trades sleepers.
    const double seconds = 10.0 * double(state.iterations());
    state.counters["slept_per_s"] = double(slept) / seconds;
    state.counters["woken_per_s"] = double(woken) / seconds;
}
void BM_TowerSettledPile(benchmark::State& state) { towerSettledPile(state, nullptr); }
void BM_TowerSettledPileSettling(benchmark::State& state) {
    const PhysicsSettings physics = settlingRules();
    towerSettledPile(state, &physics);
}
BENCHMARK(BM_TowerSettledPile)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TowerSettledPileSettling)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

void levelShot(benchmark::State& state, int level, const PhysicsSettings* physicsSettings) {
    Quiet quiet;
    double stepMs = 0;
    long long steps = 0, broken = 0;
    int weldsPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(level, 1, quiet.dir, physicsSettings, 1);
        state.ResumeTiming();
        run->seconds(12);
        state.PauseTiming();
        stepMs += run->stats->stepMsTotal;
        steps += run->stats->steps;
        broken = run->scene.service<PhysicsWorld>()->stats().jointsBroken;
        weldsPeak = run->weldsPeak;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms_mean"] = steps ? stepMs / double(steps) : 0;
    state.counters["joints_broken"] = double(broken);
    state.counters["solver_welds_peak"] = double(weldsPeak);
}

// "BM_ShippedLevelShot/GardenShed" and so on, from the catalogue.
const bool registered = [] {
    const std::vector<LevelInfo> levels = bench::shippedLevels();
    if (levels.empty()) return false;
    static const PhysicsSettings separate = separateWelds();
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string name = bench::levelName(levels[i], i);
        benchmark::RegisterBenchmark(("BM_ShippedLevelShot/" + name).c_str(), levelShot, int(i) + 1,
                                     nullptr)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_ShippedLevelShotSeparateWelds/" + name).c_str(), levelShot,
                                     int(i) + 1, &separate)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

}  // namespace
