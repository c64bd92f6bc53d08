/*
 * Plays the game at a fixed frame length with scripted input and reduces the run to one JSON line.
 * runHeadless has the scene built, then loops: scripted shots go in before each frame, and the
 * state seen after it is compared with the state before it to count shots and showcase cycles.
 * RunStats gathers step times inside the scene meanwhile, and gets the blocks' starting places
 * once the building is released. After the loop the results go into a Summary, which endRun prints
 * and turns into the exit code.
 */
#include "app/brickfall/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/run_stats.h"
#include "app/brickfall/scripted_shots.h"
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
#include "game/state/save_status.h"
#include "game/weapons/shot_controller.h"

namespace bf::app {
namespace {

constexpr double kMovedDistance = 0.5;  // a block farther than this from its place has moved
constexpr double kFarFromImpact = 10;   // blocks beyond this should not feel a hit

}  // namespace

GameSession* buildHeadlessScene(Scene& scene, const Options& options) {
    GameSession* session = nullptr;
    try {
        // Building the scene can throw. Catching it here turns the failure into one line on stderr
        // and a null, for which runHeadless returns 1.
        session = &buildGameScene(scene, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brickfall: %s\n", e.what());
        return nullptr;
    }
    // Both the camera object and its Camera component may be absent; the session is still returned
    // then, without a pixel size being set.
    if (auto* cam = session->main.camera ? session->main.camera->get<Camera>() : nullptr) {
        cam->pixelWidth = float(options.width);
        cam->pixelHeight = float(options.height);
    }
    return session;
}

int runHeadless(const Options& options) {
    Scene scene;
    // The script gets the same width and height as the camera, so positions on the screen mean the
    // same to both.
    ScriptedInput& script = useScriptedInput(scene, {float(options.width), float(options.height)});
    GameSession* session = buildHeadlessScene(scene, options);
    if (!session) return 1;
    // Added after the scene is built, because RunStats::fixedStep reads the time of a physics step
    // that must already be done, and before the first frame, so that no step is missed.
    RunStats& stats = scene.setService(std::make_unique<RunStats>());

    const long wantedShots = options.shots.value_or(0);
    ScriptedShots shots(wantedShots);
    long frames = 0, shotsFired = 0;
    bool placesRecorded = false;
    long long jointsAtStart = 0;
    Ref<FirstBrickContact> firstImpact;
    double endAt = -1;
    // With neither --frames nor --seconds, the scripted shots set the length. -1 stands for no
    // such end.
    if (!options.frames && !options.seconds && wantedShots > 0) endAt = ScriptedShots::endOf(wantedShots);
    // --frames wins if given. Otherwise a time limit leaves the frame count open (-1), and with no
    // limit of any kind the run is a single frame.
    const long maxFrames = options.frames.value_or(options.seconds || endAt >= 0 ? -1 : 1);
    const auto* app = scene.service<platform::Application>();
    // Asked before each frame, so --frames 0 runs none. With both --frames and --seconds given,
    // whichever is reached first ends the run.
    auto done = [&] {
        if (app && app->quitRequested()) return true;
        if (maxFrames >= 0 && frames >= maxFrames) return true;
        // The small addition lets a time that rounding left just short of the limit count as
        // reached, instead of costing one more frame.
        double t = scene.time().time + 1e-9;
        if (options.seconds && t >= *options.seconds) return true;
        return endAt >= 0 && t >= endAt;
    };
    ShotController* shot = session->main.shot.get();
    const MenuActions* showcase = session->main.menu.showcase.get();
    long long showcaseShots = 0, showcaseCycles = 0;
    double timeScaleMin = scene.time().timeScale;  // below 1 once a slow-motion zone was entered
    while (!done()) {
        shots.beforeFrame(scene, script, session->main);
        // A shot shows only as a change from ready to not ready across one frame, so the state
        // must be read before scene.frame.
        bool readyBefore = shot && shot->readyToShoot();
        const int32_t showcaseBefore = showcase ? showcase->shotCount : 0;
        scene.frame(kHeadlessFrameSeconds);
        ++frames;
        timeScaleMin = std::min(timeScaleMin, double(scene.time().timeScale));
        if (showcase) {
            // A new cycle starts from no shots; no shot is fired in that same frame.
            const int32_t now = showcase->shotCount;
            // Going from 3 to 4 adds one shot. Going from 3 to 0 adds a cycle and leaves the total
            // alone, where a plain difference would take 3 off it.
            if (now < showcaseBefore)
                ++showcaseCycles;
            else
                showcaseShots += now - showcaseBefore;
        }
        if (shot && readyBefore && !shot->readyToShoot()) {
            // Only the first shot's projectile gets the contact recorder, so the far displacement
            // is measured from that shot's impact.
            if (++shotsFired == 1 && shot->projectile())
                firstImpact = shot->projectile()->add<FirstBrickContact>();
        }
        // Blocks are made frozen in one frame, welded and released in the next;
        // the level itself may start a few frames in (after the age gate).
        if (!placesRecorded && session->levelBlocks > 0) {
            const auto blocks = scene.findAllWithTag(vocab::kTagBrick);
            // Placeholders tagged in the model have no body; the blocks made for them do.
            const bool released = !blocks.empty() && std::none_of(blocks.begin(), blocks.end(), [](GameObject* b) {
                const RigidBody* body = b->get<RigidBody>();
                return !body || body->isKinematic();
            });
            if (released) {
                // Done once only. Recording again later would take blocks already knocked away as
                // standing in their places, and would add their joints a second time.
                stats.recordBlockPlaces(scene);
                for (GameObject* b : blocks) jointsAtStart += static_cast<long long>(b->getAll<FixedJoint>().size());
                placesRecorded = true;
            }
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
        // NAN marks that there is no impact point to measure from, which a 0 would confuse with an
        // impact that moved nothing far away.
        summary.set("far_max_displacement",
                    impact && impact->point
                        ? stats.maxDisplacementBeyond(scene, *impact->point, kFarFromImpact)
                        : NAN);
        summary.set("floating", RunStats::floating(scene));
        // A run without a physics step reports 0 here instead of dividing by zero.
        summary.set("step_ms_mean", stats.steps ? stats.stepMsTotal / double(stats.steps) : 0.0);
        summary.set("step_ms_max", stats.stepMsMax);
        summary.set("time_scale_min", timeScaleMin);
    }
    if (options.shots) summary.set("shots", static_cast<long long>(shotsFired));
    if (options.menu) {
        summary.set("showcase_shots", showcaseShots);
        summary.set("showcase_cycles", showcaseCycles);
        summary.set("step_ms_mean", stats.steps ? stats.stepMsTotal / double(stats.steps) : 0.0);
        summary.set("step_ms_max", stats.stepMsMax);
    }
    summary.set("non_finite", stats.nonFiniteFound(scene));
    return endRun(summary);
}

int endRun(const Summary& summary) {
    // The summary stays the last line.
    const SaveStatus& saves = saveStatus();
    // The failure goes to stderr and the summary to stdout, so a reader of stdout gets the JSON
    // even when the exit code is not 0.
    if (saves.failures > 0)
        std::fprintf(stderr, "brickfall: progress could not be saved to %s (%lld times)\n",
                     saves.file.c_str(), saves.failures);
    std::printf("%s\n", summary.json().c_str());
    return saves.failures > 0 ? kExitSaveFailed : 0;
}

}  // namespace bf::app
