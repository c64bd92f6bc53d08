#pragma once
// Draws the scene with OpenGL (3.3 core; nothing beyond OpenGL ES 3.0): every
// active object with an enabled MeshRenderer and a MeshFilter, from every
// active Camera in depth order, with a sun and its shadows, a sky, glass sorted
// back to front and the particles as camera-facing quads. A scene service: its
// render step runs inside Scene::frame. Needs a current GL context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace bf::render {

struct Lighting {
    Vec3 sunDirection = normalize(Vec3{0.55f, 0.7f, -0.45f});  // towards the sun
    Vec3 sunColour{1.0f, 0.95f, 0.85f};
    Vec3 skyAmbient{0.32f, 0.36f, 0.45f};
    Vec3 groundAmbient{0.16f, 0.15f, 0.13f};
    Vec3 zenith{0.25f, 0.45f, 0.80f};
    Vec3 horizon{0.72f, 0.80f, 0.88f};
    Vec3 below{0.35f, 0.38f, 0.36f};
    float fogDensity = 0.0025f;
};

struct RenderStats {
    int drawCalls = 0;        // every draw call of the frame, shadow pass included
    int shadowDrawCalls = 0;
    int instances = 0;
    int particles = 0;
    int cameras = 0;
    long long triangles = 0;
    int shadowMapSize = 0;    // in use; 0 without shadows
    int msaaSamples = 0;
    double cpuMs = 0;         // spent in the render step
};

class Renderer : public SceneSystem {
public:
    explicit Renderer(int width = 1280, int height = 720);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window's drawable size in pixels; cameras take it at the start of each frame.
    void setDrawableSize(int width, int height);
    int width() const;
    int height() const;
    Lighting& lighting();

    void beginFrame(Scene& scene) override;
    void render(Scene& scene) override;

    const RenderStats& stats() const;
    int maxSamples() const;
    // The window's framebuffer as RGBA rows, bottom row first.
    std::vector<uint8_t> readPixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bf::render
