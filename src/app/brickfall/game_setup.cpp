#include "app/brickfall/game_setup.h"

#include "engine/core/camera.h"
#include "engine/core/mesh.h"
#include "engine/core/particles.h"

namespace bf::app {
namespace {

// A demo until the level assembly lands: a block tower of about two thousand
// blocks on the ground, with glass, a sphere and a smoke plume.
constexpr int kStoreys = 20;
constexpr int kAcross = 10;  // blocks along each facade

void addBlock(Scene& scene, GameObject& parent, const std::shared_ptr<const Mesh>& mesh, Vec3 at,
              const char* material) {
    GameObject& b = scene.create("block", &parent);
    b.setLocalPosition(at);
    b.add<MeshFilter>(mesh);
    b.add<MeshRenderer>(material);
}

}  // namespace

void buildGameScene(Scene& scene, const Options&) {
    GameObject& ground = scene.create("ground");
    ground.setTag("base");
    ground.setPosition({0, -0.5f, 0});
    ground.add<MeshFilter>(makeBoxMesh({400, 1, 400}));
    ground.add<MeshRenderer>("ground");

    GameObject& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    Vec3 eye{-26, 14, -34};
    cam.setPosition(eye);
    cam.setRotation(Quat::lookRotation(Vec3{0, 9, 0} - eye));
    cam.add<Camera>();

    // Each storey: a ring of wall blocks (4 x 1 x 0.5 m) around a 4 m-spaced
    // square, windows of glass every third block, a concrete slab on top.
    std::shared_ptr<const Mesh> wallX = makeBoxMesh({2, 1, 0.5f});
    std::shared_ptr<const Mesh> wallZ = makeBoxMesh({0.5f, 1, 2});
    std::shared_ptr<const Mesh> slab = makeBoxMesh({4, 0.25f, 4});
    GameObject& building = scene.create("building");
    const float half = kAcross;  // 2 m blocks: the facade spans 2 * kAcross m
    for (int s = 0; s < kStoreys; ++s) {
        float y0 = float(s) * 2.25f;
        for (int row = 0; row < 2; ++row) {
            float y = y0 + 0.5f + float(row);
            for (int i = 0; i < kAcross; ++i) {
                float a = -half + 1 + 2 * float(i);
                bool window = row == 1 && i % 3 == 1;
                const char* m = window ? "glass" : (s % 2 ? "plaster" : "concrete");
                addBlock(scene, building, wallX, {a, y, -half + 0.25f}, m);
                addBlock(scene, building, wallX, {a, y, half - 0.25f}, m);
                if (i == 0 || i == kAcross - 1) continue;  // corners belong to the X walls
                addBlock(scene, building, wallZ, {-half + 0.25f, y, a}, window ? "glass" : "wood");
                addBlock(scene, building, wallZ, {half - 0.25f, y, a}, window ? "glass" : "wood");
            }
        }
        for (int i = 0; i < kAcross; i += 2)
            for (int j = 0; j < kAcross; j += 2)
                addBlock(scene, building, slab, {-half + 2 + 2 * float(i), y0 + 2.125f, -half + 2 + 2 * float(j)},
                         "concrete");
    }

    GameObject& sphere = scene.create("sphere");
    sphere.setPosition({-14, 1.5f, -16});
    sphere.add<MeshFilter>(makeSphereMesh(1.5f, 24));
    sphere.add<MeshRenderer>("sphere");

    GameObject& smoke = scene.create("smoke");
    smoke.setPosition({8, 0.5f, -16});
    smoke.setRotation(Quat::euler(-90, 0, 0));
    auto& ps = smoke.add<ParticleSystem>();
    ps.looping = true;
    ps.emissionRate = 60;
    ps.startSpeed = 2;
    ps.startLifetime = 3;
    ps.startSize = 0.8f;
    ps.sizeGrowth = 0.6f;
    ps.spreadDegrees = 20;
    ps.colour = {0.55f, 0.52f, 0.5f, 0.6f};
    ps.endColour = {0.8f, 0.8f, 0.8f, 0};
}

}  // namespace bf::app
