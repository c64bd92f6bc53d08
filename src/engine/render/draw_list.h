#pragma once
// What one frame draws, gathered from the scene without touching the GPU:
// cameras in order, instances grouped by (mesh, material), transparent ones
// sorted back to front, and the particles.
#include <memory>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/core/particles.h"
#include "engine/core/scene.h"

namespace bf::render {

// One camera's view in GL's right-handed terms. The scene is left-handed with
// +Z forward; this is the one place that turns it: the view mirrors Z so the
// camera looks down -Z, and the projection is GL's usual one.
struct View {
    Mat4 view;
    Mat4 projection;
    Vec3 position;  // the rest in the scene's own frame
    Vec3 forward, right, up;
    float tanHalfFovY = 1;
    float aspect = 1;
};
View viewOf(const Camera& camera);
// GL's right-handed perspective (camera looking down -Z, depth to [-1, 1]).
Mat4 glPerspective(float fovYDegrees, float aspect, float nearZ, float farZ);
// Mirrors the Z axis.
Mat4 flipZ();

// One mesh drawn by a MeshRenderer, this frame.
struct Renderable {
    std::shared_ptr<const Mesh> mesh;
    int material = 0;
    Mat4 model;
    Vec3 centre;       // of the mesh's bounds, in the world
    float radius = 0;  // of a sphere around them
};

// A camera-facing quad of the particle pass.
struct ParticleDraw {
    Vec3 position;
    float size = 1;
    Colour colour;
};

struct SceneItems {
    std::vector<Renderable> renderables;
    std::vector<const Camera*> cameras;  // lower depth first, ties in scene order
    std::vector<ParticleDraw> particles;
};
// Active objects only; renderers switched off, filters without a mesh and
// disabled cameras are left out.
void gatherScene(const Scene& scene, SceneItems& out);

// A run of instances sharing mesh and material: one instanced draw call.
struct Batch {
    const Mesh* mesh = nullptr;
    std::shared_ptr<const Mesh> keep;  // the mesh lives while the batch does
    int material = 0;
    size_t first = 0;  // into DrawList::instances
    size_t count = 0;
};

struct DrawList {
    std::vector<Mat4> instances;
    std::vector<Batch> opaque;       // one batch per (mesh, material), each nearest first
    // Back to front in slices of kGlassSlice along the view; inside a slice one
    // batch per (mesh, material). Panes closer than that seldom cover each other.
    std::vector<Batch> transparent;
    // Opaque objects that cast shadows near the eye (huge ones such as the ground don't).
    bool hasCasters = false;
    Vec3 castersMin, castersMax;
};
constexpr float kShadowDistance = 150;    // from the eye
constexpr float kLargestCasterRadius = 60;
constexpr float kGlassSlice = 3;
void buildDrawList(const std::vector<Renderable>& items, Vec3 eye, Vec3 forward, DrawList& out);

// Farthest first along `forward`.
void sortBackToFront(std::vector<ParticleDraw>& particles, Vec3 eye, Vec3 forward);

}  // namespace bf::render
