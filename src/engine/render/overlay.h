#pragma once
// The frame-time overlay (F3): frame time, the physics step and the body count,
// the draw calls, drawn with Dear ImGui over the picture.
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

union SDL_Event;

namespace bf::render {

class Window;

struct FrameTimes {
    double frameMs = 0;  // averaged over the last frames
    double fps = 0;
};

class Overlay {
public:
    explicit Overlay(const Window& window);  // the window's GL context must be current
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    bool visible = false;
    void handle(const SDL_Event& event);
    // Draws into the window's framebuffer when visible.
    void draw(const Scene& scene, const RenderStats& render, const FrameTimes& times);
};

}  // namespace bf::render
