#include "app/brickfall/headless.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/run_stats.h"
#include "app/brickfall/summary.h"
#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/menu/menu_actions.h"
#include "game/weapons/shot_controller.h"

namespace bf::app {
namespace {

constexpr double kFirstShotAt = 1.0;           // game seconds, once the building stands
constexpr double kShotEvery = 1.5;
constexpr double kAfterLastShot = 5.0;
constexpr double kMovedDistance = 0.5;  // a block farther than this from its place has moved
constexpr double kFarFromImpact = 10;   // blocks beyond this should not feel a hit

// Taps at the middle of the building, a little to the side each time.
Vec2 aimPoint(const MainScene& main, long shot) {
    const Camera* cam = main.camera ? main.camera->get<Camera>() : nullptr;
    const GameObject* centre = main.orbitCentre.get();
    if (!cam || !centre) return {640, 360};
    Vec3 target = centre->position();
    Vec3 screen = cam->worldToScreenPoint(target);
    const float offsets[][2] = {{0, 0}, {-40, 20}, {40, -20}, {-20, -40}, {30, 40}, {0, 60}};
    const auto& off = offsets[size_t(shot) % std::size(offsets)];
    return {screen.x + off[0], screen.y + off[1]};
}

}  // namespace

int runHeadless(const Options& options) {
    Scene scene;
    ScriptedInput& script = useScriptedInput(scene, {float(options.width), float(options.height)});
    GameSession* session = nullptr;
    try {
        session = &buildGameScene(scene, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brickfall: %s\n", e.what());
        return 1;
    }
    if (auto* cam = session->main.camera ? session->main.camera->get<Camera>() : nullptr) {
        cam->pixelWidth = float(options.width);
        cam->pixelHeight = float(options.height);
    }
    RunStats& stats = scene.setService(std::make_unique<RunStats>());

    const long wantedShots = options.shots.value_or(0);
    long frames = 0, tapsStarted = 0, shotsFired = 0;
    bool fingerDown = false;
    bool placesRecorded = false;
    long long jointsAtStart = 0;
    double lastShotAt = 0;
    Ref<FirstBrickContact> firstImpact;
    double endAt = -1;
    if (!options.frames && !options.seconds && wantedShots > 0)
        endAt = kFirstShotAt + kShotEvery * double(wantedShots - 1) + kAfterLastShot;
    const long maxFrames = options.frames.value_or(options.seconds || endAt >= 0 ? -1 : 1);
    const auto* app = scene.service<platform::Application>();
    auto done = [&] {
        if (app && app->quitRequested()) return true;
        if (maxFrames >= 0 && frames >= maxFrames) return true;
        double t = scene.time().time + 1e-9;
        if (options.seconds && t >= *options.seconds) return true;
        return endAt >= 0 && t >= endAt;
    };
    ShotController* shot = session->main.shot.get();
    const MenuActions* showcase = session->main.menu.showcase.get();
    long long showcaseShots = 0, showcaseCycles = 0;
    while (!done()) {
        if (fingerDown) {
            script.up(0, aimPoint(session->main, tapsStarted - 1));
            fingerDown = false;
        } else if (tapsStarted < wantedShots && scene.time().time >= kFirstShotAt &&
                   (tapsStarted == 0 || scene.time().time - lastShotAt >= kShotEvery)) {
            script.down(0, aimPoint(session->main, tapsStarted));
            fingerDown = true;
            ++tapsStarted;
            lastShotAt = scene.time().time;
        }
        bool readyBefore = shot && shot->readyToShoot();
        const int32_t showcaseBefore = showcase ? showcase->shotCount : 0;
        scene.frame(kFixedFrameSeconds);
        ++frames;
        if (showcase) {
            // A new cycle starts from no shots; no shot is fired in that same frame.
            const int32_t now = showcase->shotCount;
            if (now < showcaseBefore)
                ++showcaseCycles;
            else
                showcaseShots += now - showcaseBefore;
        }
        if (shot && readyBefore && !shot->readyToShoot()) {
            if (++shotsFired == 1 && shot->projectile())
                firstImpact = shot->projectile()->add<FirstBrickContact>();
        }
        // Blocks are placed in the first frame, welded and released in the second.
        if (!placesRecorded && frames >= 2 && session->levelBlocks > 0) {
            stats.recordBlockPlaces(scene);
            for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick))
                jointsAtStart += static_cast<long long>(b->getAll<FixedJoint>().size());
            placesRecorded = true;
        }
    }

    Summary summary;
    summary.set("frames", static_cast<long long>(frames));
    summary.set("game_seconds", scene.time().time);
    summary.set("objects", static_cast<long long>(scene.objectCount()));
    if (const UiController* ui = session->main.ui.get()) summary.set("screen", std::string(screenShown(*ui)));
    if (session->levelBlocks > 0 || options.building) {
        auto blocks = static_cast<long long>(stats.blocksRecorded());
        auto standing = static_cast<long long>(scene.findAllWithTag(vocab::kTagBrick).size());
        PhysicsStats ps = scene.service<PhysicsWorld>()->stats();
        summary.set("blocks", blocks);
        summary.set("joints", jointsAtStart);
        summary.set("joints_broken", ps.jointsBroken);
        // Blocks leave the scene only by breaking into fragments.
        summary.set("blocks_fragmented", blocks - standing);
        summary.set("max_displacement", stats.maxDisplacement(scene));
        summary.set("blocks_moved", stats.blocksMoved(scene, kMovedDistance));
        // Null until the first shot has struck a block.
        const FirstBrickContact* impact = firstImpact.get();
        summary.set("far_max_displacement",
                    impact && impact->point
                        ? stats.maxDisplacementBeyond(scene, *impact->point, kFarFromImpact)
                        : NAN);
        summary.set("floating", RunStats::floating(scene));
        summary.set("step_ms_mean", stats.steps ? stats.stepMsTotal / double(stats.steps) : 0.0);
        summary.set("step_ms_max", stats.stepMsMax);
    }
    if (options.shots) summary.set("shots", static_cast<long long>(shotsFired));
    if (options.menu) {
        summary.set("showcase_shots", showcaseShots);
        summary.set("showcase_cycles", showcaseCycles);
        summary.set("step_ms_mean", stats.steps ? stats.stepMsTotal / double(stats.steps) : 0.0);
        summary.set("step_ms_max", stats.stepMsMax);
    }
    summary.set("non_finite", stats.nonFinite);
    std::printf("%s\n", summary.json().c_str());
    return 0;
}

}  // namespace bf::app
