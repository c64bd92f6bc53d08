// The scenery behind the main menu: the whole game scene on its main menu,
// the showcase bombarding the shipped menu building, cycles and rebuilds
// included, in frames of 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "game/menu/menu_actions.h"
#include "game/scene/main_scene.h"
#include "returning_player.h"

namespace {

using namespace bf;

// The argument is a length in seconds: 30 gives 1,800 frames per iteration. Setup and teardown are
// paused out of the library's timing.
void BM_MenuShowcase(benchmark::State& state) {
    const int frames = int(state.range(0)) * 60;
    log::setSink([](log::Level, std::string_view) {});
    char dir[] = "/tmp/brickfall-bench-XXXXXX";
    // mkdtemp writes the final name into dir itself, which is why the cleanup at the end can
    // remove the directory by the same array.
    platform::setDataDirectoryOverride(mkdtemp(dir));
    // Must follow the override, so that the record lands in the temporary directory, and precede
    // the building of the scene.
    bench::storeReturningPlayer();
    auto content = loadGameContent(platform::assetsDirectory());
    double worstMs = 0, totalMs = 0;
    long shots = 0, measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Reseeded in each iteration, so that every run starts from the same random sequence.
        random::seed(2024);
        auto scene = std::make_unique<Scene>();
        scene->setService(std::make_unique<PhysicsWorld>(*scene));
        MainScene main = buildMainScene(*scene, *content);
        fillCatalogue(main, *content);
        const MenuActions* showcase = main.menu.showcase.get();
        state.ResumeTiming();

        for (int i = 0; i < frames; ++i) {
            // Taken before the frame, since the shot count is turned into a per-frame difference
            // below.
            const int32_t before = showcase->shotCount;
            // Each frame gets its own clock reading because the library reports only totals, which
            // would hide a single slow frame.
            auto t0 = std::chrono::steady_clock::now();
            scene->frame(1.0f / 60);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            worstMs = std::max(worstMs, ms);
            totalMs += ms;
            ++measured;
            // Only rises are added. If the counter falls from 12 to 0, the frame adds nothing
            // instead of subtracting 12.
            if (showcase->shotCount > before) shots += showcase->shotCount - before;
        }

        state.PauseTiming();
        // A showcase switched off would make the frames look cheap, so the run is reported as an
        // error.
        if (!showcase->gameObject().activeSelf())
            state.SkipWithError("the showcase is not running");
        scene.reset();
        state.ResumeTiming();
    }
    // The mean and the worst frame span all iterations, while shots is an average per iteration.
    state.counters["frame_ms"] = measured ? totalMs / double(measured) : 0;
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["shots"] = double(shots) / double(state.iterations());
    std::filesystem::remove_all(dir);
    platform::setDataDirectoryOverride({});
    log::setSink({});
}
BENCHMARK(BM_MenuShowcase)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
