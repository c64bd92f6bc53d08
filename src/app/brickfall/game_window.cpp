#include "app/brickfall/game_window.h"

#include <SDL.h>

#include <chrono>
#include <numeric>

#include "app/brickfall/game_setup.h"
#include "engine/input/input.h"
#include "engine/platform/quality.h"

namespace bf::app {
namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
constexpr size_t kAveragedFrames = 30;
}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const Options& options, render::WindowSettings settings,
                                             std::string& error) {
    render::WindowError why;
    std::unique_ptr<GameWindow> g(new GameWindow);
    g->window_ = render::Window::open(settings, why);
    if (!g->window_) {
        error = why.noDisplay ? render::noDisplayMessage(why.message) : "brickfall: " + why.message;
        return nullptr;
    }
    g->scene_ = std::make_unique<Scene>();
    Scene& scene = *g->scene_;
    try {
        auto renderer = std::make_unique<render::Renderer>(g->window_->drawableWidth(), g->window_->drawableHeight());
        g->renderer_ = &scene.setService(std::move(renderer));
    } catch (const std::exception& e) {
        error = std::string("brickfall: the renderer cannot start: ") + e.what();
        g->scene_.reset();
        return nullptr;
    }
    auto input = std::make_unique<render::SdlInput>(g->window_->sdl());
    g->input_ = input.get();
    scene.setService(std::make_unique<Input>(std::move(input)));
    scene.setService(std::make_unique<platform::Quality>(options.quality.value_or(platform::kDefaultQualityLevel)));
    g->overlay_ = std::make_unique<render::Overlay>(*g->window_);
    try {
        buildGameScene(scene, options);
    } catch (const std::exception& e) {
        error = std::string("brickfall: cannot set up the game: ") + e.what();
        return nullptr;
    }
    return g;
}

GameWindow::~GameWindow() {
    // GL objects go while the context is still there.
    overlay_.reset();
    scene_.reset();
}

void GameWindow::handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        overlay_->handle(e);
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) window_->setFullscreen(!window_->fullscreen());
            if (e.key.keysym.sym == SDLK_F3) overlay_->visible = !overlay_->visible;
        }
        input_->handle(e);
    }
}

void GameWindow::step(float seconds, bool capture) {
    auto start = Clock::now();
    handleEvents();
    renderer_->setDrawableSize(window_->drawableWidth(), window_->drawableHeight());
    auto sceneStart = Clock::now();
    scene_->frame(seconds);
    timing_.sceneMs = msSince(sceneStart);
    timing_.renderMs = renderer_->stats().cpuMs;

    auto presentStart = Clock::now();
    render::FrameTimes times;
    if (!recentFrames_.empty()) {
        times.frameMs = std::accumulate(recentFrames_.begin(), recentFrames_.end(), 0.0) / double(recentFrames_.size());
        times.fps = times.frameMs > 0 ? 1000.0 / times.frameMs : 0;
    }
    overlay_->draw(*scene_, renderer_->stats(), times);
    if (capture) captured_ = renderer_->readPixels();
    window_->swap();
    timing_.presentMs = msSince(presentStart);
    timing_.frameMs = msSince(start);
    recentFrames_.push_back(timing_.frameMs);
    if (recentFrames_.size() > kAveragedFrames) recentFrames_.erase(recentFrames_.begin());
}

}  // namespace bf::app
