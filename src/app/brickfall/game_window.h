#pragma once
// The game in its window: the scene with the window's input, the quality
// service and the renderer, stepped one frame at a time. runWindowed drives
// it; tests drive it too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/brickfall/options.h"
#include "engine/core/scene.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_input.h"
#include "engine/render/window.h"

namespace bf::app {

struct FrameTiming {
    double frameMs = 0;    // the whole step
    double renderMs = 0;   // the renderer's part of the scene frame
    double sceneMs = 0;    // the scene frame: input, physics, behaviours, rendering
    double physicsMs = 0;  // the physics steps of the scene frame
    double presentMs = 0;  // interface, overlay and buffer swap (the GPU catching up)
};

class PhysicsTimer;

class GameWindow {
public:
    // Null, with the one line to print in `error`, when no window can be had.
    static std::unique_ptr<GameWindow> open(const Options& options, render::WindowSettings settings,
                                            std::string& error);
    ~GameWindow();

    Scene& scene() { return *scene_; }
    render::Renderer& renderer() { return *renderer_; }
    render::Window& window() { return *window_; }
    render::Overlay& overlay() { return *overlay_; }
    // The window was closed, or the game asked to quit.
    bool quitRequested() const;

    // Handles the pending window events, runs one scene frame of `seconds`,
    // draws the interface and the overlay and shows the picture. With `capture`, the picture is
    // kept for capturedPixels().
    void step(float seconds, bool capture = false);
    const std::vector<uint8_t>& capturedPixels() const { return captured_; }
    const FrameTiming& lastTiming() const { return timing_; }

private:
    GameWindow() = default;
    void handleEvents();
    void closeWindow();
    void drawInterface(const render::FrameTimes& times);  // the widgets and the F3 overlay

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<Scene> scene_;  // after the window: its GL objects go first
    render::Renderer* renderer_ = nullptr;
    render::SdlInput* input_ = nullptr;
    PhysicsTimer* physicsTimer_ = nullptr;
    std::unique_ptr<render::Overlay> overlay_;
    std::vector<double> recentFrames_;
    std::vector<uint8_t> captured_;
    FrameTiming timing_;
    bool quit_ = false;
};

}  // namespace bf::app
