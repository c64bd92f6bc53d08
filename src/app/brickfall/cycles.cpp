#include "app/brickfall/cycles.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/headless.h"
#include "app/brickfall/run_stats.h"
#include "app/brickfall/scripted_shots.h"
#include "app/brickfall/summary.h"
#include "engine/ads/simulated_network.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/menu/menu_actions.h"
#include "game/scene/building_level.h"
#include "game/weapons/shot_controller.h"

namespace bf::app {
namespace {

// A level that has not started by then never will (an unanswered age gate, say).
constexpr long kMaxFramesToStart = 600;

long long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct MemorySample {
    long long residentKb;  // after the allocator gave back what it no longer uses
    long long heapKb;      // handed out by the allocator and not freed
    long long peakKb;      // the most the process ever held
};

// The allocator keeps freed pages for later, so resident memory follows the largest collapse
// seen so far; given back first, it follows what the game holds, which is what a leak grows.
MemorySample sampleMemory() {
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {residentKilobytes(), static_cast<long long>((heap.uordblks + heap.hblkhd) / 1024), usage.ru_maxrss};
}

// Where the full-screen ad of an ad break shows its close button, once it does.
std::optional<Vec2> adCloseButton(Scene& scene, Vec2 screen) {
    const auto* network = dynamic_cast<const ads::SimulatedAdNetwork*>(scene.service<ads::AdNetwork>());
    if (!network || !network->fullscreenShowing()) return std::nullopt;
    for (const auto& e : ui::layoutUi(scene, screen).elements)
        if (e.object->name == "AdCloseButton") return (e.rect.min + e.rect.max) * 0.5f;
    return std::nullopt;
}

}  // namespace

int runCycles(const Options& options) {
    Scene scene;
    const Vec2 screen{float(options.width), float(options.height)};
    ScriptedInput& script = useScriptedInput(scene, screen);
    GameSession* session = buildHeadlessScene(scene, options);
    if (!session) return 1;
    MainScene& main = session->main;
    RunStats& stats = scene.setService(std::make_unique<RunStats>());
    const UiController& ui = *main.ui.get();
    ShotController* shot = main.shot.get();
    const MenuActions* showcase = main.menu.showcase.get();
    long long frames = 0;
    auto frame = [&] {
        scene.frame(kHeadlessFrameSeconds);
        ++frames;
        // Now and then an ad break shows a full-screen ad; a player closes it and plays on.
        if (auto close = adCloseButton(scene, screen)) {
            script.down(0, *close);
            scene.frame(kHeadlessFrameSeconds);
            script.up(0, *close);
            scene.frame(kHeadlessFrameSeconds);
            frames += 2;
        }
    };

    for (long cycle = 1; cycle <= *options.cycles; ++cycle) {
        // The first start was set up with the scene; later ones come from the menu, as a
        // player's do.
        if (cycle > 1) startLevelAtFirstFrame(scene, main, *options.level - 1);
        for (long waited = 0; screenShown(ui) != "playing"; ++waited) {
            if (waited == kMaxFramesToStart) {
                std::fprintf(stderr, "brickfall: the level did not start in cycle %ld (the screen is '%s')\n",
                             cycle, std::string(screenShown(ui)).c_str());
                return 1;
            }
            frame();
        }
        const double levelFrom = scene.time().time;
        ScriptedShots shots(*options.shots, levelFrom);
        long long fired = 0;
        while (scene.time().time - levelFrom + 1e-9 < ScriptedShots::endOf(*options.shots)) {
            shots.beforeFrame(scene, script, main);
            const bool readyBefore = shot && shot->readyToShoot();
            frame();
            fired += shot && readyBefore && !shot->readyToShoot();
        }
        const auto standing = static_cast<long long>(countBlocks(scene));
        main.ui->GoToMenu();

        const double menuFrom = scene.time().time;
        long long showcaseShots = 0;
        while (scene.time().time - menuFrom + 1e-9 < *options.menu) {
            const int32_t before = showcase ? showcase->shotCount : 0;
            frame();
            // A new showcase cycle starts again from no shots.
            if (showcase && showcase->shotCount > before) showcaseShots += showcase->shotCount - before;
        }

        Summary line;
        line.set("cycle", static_cast<long long>(cycle));
        line.set("game_seconds", scene.time().time);
        line.set("objects", static_cast<long long>(scene.objectCount()));
        line.set("shots", fired);
        line.set("blocks_standing", standing);
        line.set("showcase_shots", showcaseShots);
        line.set("non_finite", stats.nonFiniteFound(scene));
        const MemorySample memory = sampleMemory();
        line.set("rss_kb", memory.residentKb);
        line.set("heap_kb", memory.heapKb);
        line.set("rss_peak_kb", memory.peakKb);
        std::printf("%s\n", line.json().c_str());
        std::fflush(stdout);
    }

    Summary summary;
    summary.set("cycles", static_cast<long long>(*options.cycles));
    summary.set("frames", frames);
    summary.set("game_seconds", scene.time().time);
    summary.set("objects", static_cast<long long>(scene.objectCount()));
    summary.set("screen", std::string(screenShown(ui)));
    summary.set("step_ms_mean", stats.steps ? stats.stepMsTotal / double(stats.steps) : 0.0);
    summary.set("step_ms_max", stats.stepMsMax);
    summary.set("non_finite", stats.nonFiniteFound(scene));
    const MemorySample memory = sampleMemory();
    summary.set("rss_kb", memory.residentKb);
    summary.set("heap_kb", memory.heapKb);
    summary.set("rss_peak_kb", memory.peakKb);
    return endRun(summary);
}

}  // namespace bf::app
