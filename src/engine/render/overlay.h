#pragma once
// The Dear ImGui frame drawn over the picture each frame, and in it the
// frame-time overlay (F3): frame time, the physics step and the body count,
// the draw calls. The window loop runs one ImGui frame a frame:
//
//   overlay.beginFrame(w, h);   // between these, anything may draw with ImGui
//   overlay.draw(scene, stats, times);
//   overlay.endFrame();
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
    // Starts the frame on the drawable's pixels (its size also on high-DPI screens).
    void beginFrame(int drawableWidth, int drawableHeight);
    // The frame-time window, when visible.
    void draw(const Scene& scene, const RenderStats& render, const FrameTimes& times);
    // Draws the frame into the window's framebuffer.
    void endFrame();
    // After the font atlas changed outside a frame.
    void reloadFonts();

private:
    bool deviceReady_ = false;  // the backend's GL objects exist
};

}  // namespace bf::render
