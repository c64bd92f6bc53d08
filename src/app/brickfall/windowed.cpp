/*
 * Runs the game in a real window, from opening it to the summary printed at the end. Each pass of
 * the loop first puts the scripted clicks, shots and typing into SDL's event queue and then steps
 * the game once, so scripted input arrives the way a player's does. The scene's clock, not the
 * frame count, times the shots and the limit in seconds. After the loop the window's placement is
 * stored, the screenshot is written if one was asked for, and the averages go to stdout as one
 * JSON line.
 */
#include "app/brickfall/windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "app/brickfall/run_stats.h"
#include "app/brickfall/scripted_shots.h"
#include "app/brickfall/summary.h"
#include "app/brickfall/window_memory.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_dir.h"
#include "engine/text/settings_file.h"
#include "engine/render/screenshot.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/weapons/shot_controller.h"

namespace bf::app {
namespace {
constexpr long kWarmUpFrames = 10;  // left out of the averages (shader compiles, first uploads)

// A left click at window pixel x, y as the mouse would make it: a move to the
// spot with the press, and the release on its own.
void pushMouse(GameWindow& game, int x, int y, bool down) {
    Uint32 window = SDL_GetWindowID(game.window().sdl());
    SDL_Event e{};
    if (down) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        // SDL_Event is a union: clear the motion fields before filling in the button ones.
        e = {};
    }
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Puts the scripted clicks due before frame `frame` into SDL's queue: the
// press at its frame, the release a frame later.
void pushClicks(const Options& options, GameWindow& game, long frame) {
    // The whole list is scanned each frame, so the clicks need not be sorted by frame.
    for (const ScriptedClick& c : options.clicks)
        if (c.frame == frame || c.frame + 1 == frame) pushMouse(game, c.x, c.y, c.frame == frame);
}

// The window pixel of a screen point (y up, in the renderer's pixels).
SDL_Point windowPixel(GameWindow& game, Vec2 screen) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(game.window().sdl(), &ww, &wh);
    const float sw = float(game.renderer().width()), sh = float(game.renderer().height());
    // With no renderer size there is nothing to scale by, and the division below would be by zero.
    if (sw <= 0 || sh <= 0) return {int(screen.x), int(screen.y)};
    // The window and the renderer can differ in size, as on high-density displays, so the point is
    // carried over as a share of each. SDL counts y from the top, hence the flip: with a 2560x1440
    // renderer in a 1280x720 window, (640, 1080) becomes (320, 180).
    return {int(std::lround(screen.x / sw * float(ww))),
            int(std::lround((1 - screen.y / sh) * float(wh)))};
}

// Puts the scripted typing due before frame `frame` into SDL's queue, as the keyboard would.
void pushTyping(const Options& options, GameWindow& game, long frame) {
    Uint32 window = SDL_GetWindowID(game.window().sdl());
    for (const ScriptedTyping& t : options.typing) {
        if (t.frame != frame) continue;
        // Long text becomes several events before the same frame: 40 ASCII bytes go out as 31 and
        // 9. A two-byte character at offsets 30 and 31 moves whole into the second event, because
        // its second byte is a continuation byte and the cut steps back to 30.
        for (size_t at = 0; at < t.text.size();) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = window;
            // One event holds fewer than 32 bytes; cut between characters, not inside one.
            size_t n = std::min(t.text.size() - at, sizeof e.text.text - 1);
            while (n > 0 && at + n < t.text.size() && (uint8_t(t.text[at + n]) & 0xC0) == 0x80) --n;
            // The event was zeroed and n leaves at least one byte free, so the text ends in a NUL.
            std::memcpy(e.text.text, t.text.data() + at, n);
            SDL_PushEvent(&e);
            at += n;
        }
    }
}

}  // namespace

int runWindowed(const Options& options) {
    // The window opens as the player left it, unless told otherwise.
    if (options.dataDir) platform::setDataDirectoryOverride(*options.dataDir);
    // The override above has to come first, since the settings file lies in the data directory.
    const auto settingsFile = text::gameSettingsFile();
    const render::WindowPlacement saved = readWindowPlacement(settingsFile);
    render::WindowSettings settings;
    // A size from the options replaces the saved one, but the saved corner is used either way.
    // Fullscreen is on if either source asks for it.
    settings.width = options.sizeGiven ? options.width : saved.width;
    settings.height = options.sizeGiven ? options.height : saved.height;
    settings.x = saved.x;
    settings.y = saved.y;
    settings.fullscreen = options.fullscreen || saved.fullscreen;
    std::string error;
    auto game = GameWindow::open(options, settings, error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (options.overlay) game->overlay().visible = true;
    // A run told how long to go (or to take a picture) steps in fixed frames,
    // so it plays the same way every time; otherwise real time drives it.
    const bool fixed = options.frames || options.seconds || options.screenshot;
    // -1 means no limit in frames. A screenshot alone runs one frame; with seconds given too, the
    // seconds decide when to stop. An explicit frame count is taken as it is.
    const long maxFrames = options.frames.value_or(options.screenshot && !options.seconds ? 1 : -1);
    Scene& scene = game->scene();
    // The 1e-9 absorbs rounding in the summed clock, which could otherwise end a hair below the
    // limit and cost an extra frame.
    auto done = [&](long frames) {
        if (maxFrames >= 0 && frames >= maxFrames) return true;
        return options.seconds && scene.time().time + 1e-9 >= *options.seconds;
    };

    long frames = 0;
    double frameMs = 0, sceneMs = 0, renderMs = 0, physicsMs = 0, presentMs = 0;
    long measured = 0;
    long shotsFired = 0;
    const MainScene& main = scene.service<GameSession>()->main;
    // A reference to the session's own handle, so the loop sees a controller that is set or
    // replaced during the run.
    const Ref<ShotController>& shotRef = main.shot;
    // The headless runner's taps, as clicks in the window.
    ScriptedShots shots(options.shots.value_or(0));
    bool shotDown = false;
    SDL_Point shotAt{0, 0};
    auto last = std::chrono::steady_clock::now();
    while (!game->quitRequested() && !done(frames)) {
        pushClicks(options, *game, frames);
        // A tap spans two frames, press and then release. nextTap() is not asked while the button
        // is down, so it cannot start a second tap before the first is released.
        if (shotDown) {
            pushMouse(*game, shotAt.x, shotAt.y, false);
            shotDown = false;
        } else if (std::optional<Vec2> tap = shots.nextTap(scene, main)) {
            shotAt = windowPixel(*game, *tap);
            pushMouse(*game, shotAt.x, shotAt.y, true);
            shotDown = true;
        }
        pushTyping(options, *game, frames);
        // A shot is counted when the controller goes from ready to not ready across the step. A
        // tap that fires nothing is therefore not counted, and a shot fired by hand is.
        bool readyBefore = shotRef && shotRef->readyToShoot();
        auto now = std::chrono::steady_clock::now();
        float dt = fixed ? kFixedFrameSeconds : std::chrono::duration<float>(now - last).count();
        last = now;
        // The picture must be requested before its frame is drawn, so the last frame is foreseen:
        // by the count after this step or, with no frame limit, by the clock plus this step's
        // time.
        bool lastFrame = done(frames + 1) || (maxFrames < 0 && options.seconds &&
                                              scene.time().time + dt + 1e-9 >= *options.seconds);
        game->step(dt, options.screenshot && lastFrame);
        ++frames;
        if (readyBefore && shotRef && !shotRef->readyToShoot()) ++shotsFired;
        // With a limit of 100 frames the first 10 are skipped and 90 counted. With a limit of 15
        // all count, as skipping 10 would leave only 5.
        if (frames > kWarmUpFrames || maxFrames <= kWarmUpFrames * 2) {
            const FrameTiming& t = game->lastTiming();
            frameMs += t.frameMs;
            sceneMs += t.sceneMs;
            renderMs += t.renderMs;
            physicsMs += t.physicsMs;
            presentMs += t.presentMs;
            ++measured;
        }
    }

    // The result is not used: failing to store the placement leaves the exit code alone.
    writeWindowPlacement(settingsFile, game->window().placement());
    int code = 0;
    if (options.screenshot) {
        const auto& pixels = game->capturedPixels();
        // An empty string means the picture was written. Otherwise it holds the reason, and the
        // summary is still printed before the run returns 1.
        std::string why = render::writePng(*options.screenshot, game->renderer().width(),
                                           game->renderer().height(), pixels);
        if (!why.empty()) {
            std::fprintf(stderr, "brickfall: %s\n", why.c_str());
            code = 1;
        }
    }
    const render::RenderStats& rs = game->renderer().stats();
    // If no frame was measured, dividing by 1 gives averages of 0 instead of NaN.
    double n = measured ? double(measured) : 1.0;
    Summary summary;
    summary.set("frames", static_cast<long long>(frames));
    summary.set("game_seconds", scene.time().time);
    summary.set("objects", static_cast<long long>(scene.objectCount()));
    if (const UiController* ui = scene.service<GameSession>()->main.ui.get())
        summary.set("screen", std::string(screenShown(*ui)));
    // Whoever reads the summary must expect these five keys to be absent when the session has no
    // level blocks.
    if (const auto* session = scene.service<GameSession>(); session && session->levelBlocks > 0) {
        summary.set("blocks", static_cast<long long>(session->levelBlocks));
        summary.set("blocks_standing",
                    static_cast<long long>(scene.findAllWithTag(vocab::kTagBrick).size()));
        summary.set("joints_broken", scene.service<PhysicsWorld>()->stats().jointsBroken);
        summary.set("floating", RunStats::floating(scene));
        summary.set("shots", static_cast<long long>(shotsFired));
    }
    summary.set("frame_ms", frameMs / n);
    // Taken from the total time, not from the mean of each frame's rate: 90 frames in 1500 ms give
    // 60.
    summary.set("fps", frameMs > 0 ? 1000.0 * n / frameMs : 0.0);
    // sceneMs is taken to include the rendering, which is reported on its own below.
    summary.set("update_ms", (sceneMs - renderMs) / n);
    summary.set("physics_ms", physicsMs / n);
    summary.set("render_ms", renderMs / n);
    summary.set("present_ms", presentMs / n);
    summary.set("draw_calls", static_cast<long long>(rs.drawCalls));
    summary.set("instances", static_cast<long long>(rs.instances));
    summary.set("shadow_map", static_cast<long long>(rs.shadowMapSize));
    summary.set("msaa", static_cast<long long>(rs.msaaSamples));
    std::printf("%s\n", summary.json().c_str());
    return code;
}

}  // namespace bf::app
