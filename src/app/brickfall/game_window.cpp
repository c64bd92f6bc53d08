/*
 * Runs the game in a desktop window. Opening it creates the window, then the renderer, input and
 * audio as scene services, and then the game itself; each step handles events, advances the scene,
 * draws the interface over it and swaps. The renderer, input and physics timer are plain pointers
 * to objects the scene owns, so they are valid only while the scene lives. A closed window only
 * sets a flag, which the caller is to look at between steps.
 */
#include "app/brickfall/game_window.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <numeric>

#include "app/brickfall/game_setup.h"
#include "app/icon/icon.h"
#include "app/uidraw/draw_interface.h"
#include "app/uidraw/sdl_feed.h"
#include "engine/audio/audio.h"
#include "engine/audio_openal/openal_audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/quality.h"
#include "game/interface/ui_controller.h"

namespace bf::app {
namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
// About half a second at 60 frames a second, enough to steady the figures on the overlay.
constexpr size_t kAveragedFrames = 30;
constexpr int kIconSize = 64;
}  // namespace

// Adds up the physics steps of a frame; set after the physics world, so each
// of its steps is done when this one hears of it.
class PhysicsTimer : public SceneSystem {
public:
    // Set to 0 before each scene frame; a frame with several fixed steps sums them, one with none
    // leaves 0.
    double ms = 0;
    void fixedStep(Scene& scene, float) override {
        if (auto* world = scene.service<PhysicsWorld>()) ms += world->lastStepMs();
    }
};

// On failure returns null with `error` filled in. The window comes first because the renderer and
// the input are made from it, and the services come before buildGameScene, which fills in only
// those still absent.
std::unique_ptr<GameWindow> GameWindow::open(const Options& options,
                                             render::WindowSettings settings, std::string& error) {
    render::WindowError why;
    std::unique_ptr<GameWindow> g(new GameWindow);
    g->window_ = render::Window::open(settings, why);
    if (!g->window_) {
        error = why.noDisplay ? render::noDisplayMessage(why.message) : "brickfall: " + why.message;
        return nullptr;
    }
    g->window_->setIcon(paintIcon(kIconSize), kIconSize);
    g->scene_ = std::make_unique<Scene>();
    Scene& scene = *g->scene_;
    try {
        auto renderer = std::make_unique<render::Renderer>(g->window_->drawableWidth(),
                                                           g->window_->drawableHeight());
        g->renderer_ = &scene.setService(std::move(renderer));
    } catch (const std::exception& e) {
        error = std::string("brickfall: the renderer cannot start: ") + e.what();
        g->scene_.reset();
        return nullptr;
    }
    auto input = std::make_unique<render::SdlInput>(g->window_->sdl());
    // Taken before the move: the object stays where it is, and handleEvents feeds it directly
    // while the game reads it through Input.
    g->input_ = input.get();
    scene.setService(std::make_unique<Input>(std::move(input)));
    scene.setService(std::make_unique<platform::Quality>(
        options.quality.value_or(platform::kDefaultQualityLevel)));
    scene.setService(std::make_unique<Audio>(openAudioDevice()));
    g->overlay_ = std::make_unique<render::Overlay>(*g->window_);
    try {
        buildGameScene(scene, options);
        g->physicsTimer_ = &scene.setService(std::make_unique<PhysicsTimer>());
    } catch (const std::exception& e) {
        // Bad content or an unknown level number ends up here; returning destroys the half-built
        // window in the destructor's order.
        error = std::string("brickfall: cannot set up the game: ") + e.what();
        return nullptr;
    }
    return g;
}

// Either pointer may be null after a failed open, and reset does nothing then.
GameWindow::~GameWindow() {
    // GL objects go while the context is still there.
    overlay_.reset();
    scene_.reset();
}

// An event passes the overlay, then the interface, then the shortcuts, and last the game's input.
void GameWindow::handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        overlay_->handle(e);
        if (e.type == SDL_QUIT) closeWindow();
        // Keys typed into an input field are not shortcuts.
        bool taken = uidraw::feedInterfaceEvent(*scene_, e);
        // Key repeats are ignored, or holding F11 would flip full screen back and forth.
        if (!taken && e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) window_->setFullscreen(!window_->fullscreen());
            if (e.key.keysym.sym == SDLK_F3) overlay_->visible = !overlay_->visible;
        }
        // Only a taken key press is held back. Its release still goes through, so a key that was
        // down before the field took over does not stay pressed.
        if (!(taken && e.type == SDL_KEYDOWN)) input_->handle(e);
    }
}

void GameWindow::closeWindow() {
    // Set first, so the window closes even when there is no session or interface to tell.
    quit_ = true;
    // Closing the window leaves the game as its exit button does: the record is saved.
    if (auto* session = scene_->service<GameSession>())
        if (UiController* ui = session->main.ui.get()) ui->ExitGame();
}

// Either the window was closed or the game itself asked the application to quit.
bool GameWindow::quitRequested() const {
    const auto* app = scene_->service<platform::Application>();
    return quit_ || (app && app->quitRequested());
}

void GameWindow::drawInterface(const render::FrameTimes& times) {
    int w = window_->drawableWidth(), h = window_->drawableHeight();
    Vec2 size{float(w), float(h)};
    // The atlas must hold every text size before the frame starts.
    if (uidraw::prepareInterfaceFonts(*scene_, size)) overlay_->reloadFonts();
    overlay_->beginFrame(w, h);
    // The background list lies beneath ImGui's windows, so they stay on top of the game's
    // interface.
    uidraw::drawInterface(*scene_, ImGui::GetBackgroundDrawList(), size);
    overlay_->draw(*scene_, renderer_->stats(), times);
    overlay_->endFrame();
}

void GameWindow::step(float seconds, bool capture) {
    auto start = Clock::now();
    handleEvents();
    // Asked again after the events, so a resize or a switch to full screen counts in this same
    // frame.
    renderer_->setDrawableSize(window_->drawableWidth(), window_->drawableHeight());
    auto sceneStart = Clock::now();
    physicsTimer_->ms = 0;
    scene_->frame(seconds);
    timing_.sceneMs = msSince(sceneStart);
    // Part of sceneMs, not in addition to it.
    timing_.physicsMs = physicsTimer_->ms;
    timing_.renderMs = renderer_->stats().cpuMs;
    uidraw::syncTextInput(*scene_, window_->sdl());

    auto presentStart = Clock::now();
    render::FrameTimes times;
    // The averages cover earlier frames, as this one's time is known only after the swap. A mean
    // of 20 ms gives 50 frames a second.
    if (!recentFrames_.empty()) {
        times.frameMs = std::accumulate(recentFrames_.begin(), recentFrames_.end(), 0.0) /
                        double(recentFrames_.size());
        times.fps = times.frameMs > 0 ? 1000.0 / times.frameMs : 0;
    }
    drawInterface(times);
    // Must come after the interface is drawn and before the swap, which leaves the back buffer's
    // contents undefined.
    if (capture) captured_ = renderer_->readPixels();
    window_->swap();
    // Covers drawing the interface, any capture and the swap, including a wait for the display.
    timing_.presentMs = msSince(presentStart);
    timing_.frameMs = msSince(start);
    recentFrames_.push_back(timing_.frameMs);
    // Drops the oldest time once a 31st is added.
    if (recentFrames_.size() > kAveragedFrames) recentFrames_.erase(recentFrames_.begin());
}

}  // namespace bf::app
