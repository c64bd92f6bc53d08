/*
 * Checks the path from a scene to what the renderer draws: gatherScene collects the visible
 * renderables, cameras and particles, and buildDrawList turns the renderables into batches that
 * point into one shared instance array. Solids are grouped by mesh and material to save draw
 * calls, while glass has to keep its depth order. The view tests cover the change from the
 * left-handed scene to GL clip space, where a mirror applied twice or not at all would flip the
 * picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/materials.h"

using namespace bf;
using namespace bf::render;

namespace {

// Returns the object so a caller can hide or reparent it. The mesh may be null, which the tests
// use for a box that must not be drawn.
GameObject& addBox(Scene& scene, Vec3 at, const std::shared_ptr<const Mesh>& mesh, const char* material) {
    GameObject& o = scene.create("box");
    o.setPosition(at);
    o.add<MeshFilter>(mesh);
    o.add<MeshRenderer>(material);
    return o;
}

// Projects a world point to normalized device coordinates. Matrices are indexed m[column][row], so
// the translation is in m[3]. The point must not lie in the camera's own plane, where w is zero.
Vec3 clip(const View& v, Vec3 world) {
    Mat4 vp = v.projection * v.view;
    float x = vp.m[0][0] * world.x + vp.m[1][0] * world.y + vp.m[2][0] * world.z + vp.m[3][0];
    float y = vp.m[0][1] * world.x + vp.m[1][1] * world.y + vp.m[2][1] * world.z + vp.m[3][1];
    float z = vp.m[0][2] * world.x + vp.m[1][2] * world.y + vp.m[2][2] * world.z + vp.m[3][2];
    float w = vp.m[0][3] * world.x + vp.m[1][3] * world.y + vp.m[2][3] * world.z + vp.m[3][3];
    return {x / w, y / w, z / w};
}

}  // namespace

TEST(GlView, TurnsTheLeftHandedSceneIntoGlClipSpaceOnce) {
    // GL's projection after the mirror is the scene's own left-handed one.
    Mat4 both = glPerspective(60, 1.5f, 0.3f, 100) * flipZ();
    // The same field of view, aspect and clip planes as above, so any difference comes from the
    // handedness.
    Mat4 lh = Mat4::perspective(60, 1.5f, 0.3f, 100);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(both.m[c][r], lh.m[c][r], 1e-5f) << c << "," << r;

    Scene scene;
    GameObject& o = scene.create("cam");
    o.setPosition({5, 2, -10});
    o.setRotation(Quat::euler(0, 90, 0));  // looking along +X; +Z is then on the left
    auto& cam = o.add<Camera>();
    View v = viewOf(cam);
    Vec3 ahead = clip(v, {15, 2, -10});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_LT(clip(v, {15, 2, -5}).x, 0);  // +Z left of the screen's centre
    EXPECT_GT(clip(v, {15, 4, -10}).y, 0);  // up is up
    // The same pixel the camera itself reports.
    Vec3 p = cam.worldToScreenPoint({15, 3, -12});
    Vec3 c = clip(v, {15, 3, -12});
    // Maps -1..1 to pixels: x = 0 gives half the width. Y isn't flipped, so the camera's screen
    // origin is at the bottom.
    EXPECT_NEAR((c.x + 1) * 0.5f * cam.pixelWidth, p.x, 1e-2f);
    EXPECT_NEAR((c.y + 1) * 0.5f * cam.pixelHeight, p.y, 1e-2f);
}

TEST(DrawList, GroupsByMeshAndMaterialAndLeavesOutWhatIsNotShown) {
    Scene scene;
    std::shared_ptr<const Mesh> a = makeBoxMesh({1, 1, 1}), b = makeBoxMesh({2, 1, 1});
    for (int i = 0; i < 50; ++i) addBox(scene, {float(i), 0, 10}, a, "plaster");
    for (int i = 0; i < 30; ++i) addBox(scene, {float(i), 1, 10}, a, "concrete");
    for (int i = 0; i < 20; ++i) addBox(scene, {float(i), 2, 10}, b, "plaster");
    // This box and the next four are the odd ones: inactive, renderer disabled, no mesh, inactive
    // parent, and unknown material. Only the last is drawn, with the default material.
    addBox(scene, {0, 5, 10}, a, "plaster").setActive(false);
    addBox(scene, {0, 6, 10}, a, "plaster").get<MeshRenderer>()->setEnabled(false);
    addBox(scene, {0, 7, 10}, nullptr, "plaster");
    GameObject& parent = scene.create("off");
    parent.setActive(false);
    addBox(scene, {0, 8, 10}, a, "plaster").setParent(&parent);
    addBox(scene, {0, 9, 10}, a, "no such material");

    SceneItems items;
    gatherScene(scene, items);
    // 50 + 30 + 20 boxes, plus the one with the unknown material.
    ASSERT_EQ(items.renderables.size(), 101u);
    EXPECT_EQ(items.renderables.back().material, materialIndex("default"));
    DrawList list;
    buildDrawList(items.renderables, {0, 0, 0}, {0, 0, 1}, list);
    ASSERT_EQ(list.opaque.size(), 4u);
    std::vector<size_t> counts;
    for (const Batch& batch : list.opaque) {
        EXPECT_LE(batch.first + batch.count, list.instances.size());
        counts.push_back(batch.count);
        if (batch.mesh == b.get()) {
            EXPECT_EQ(batch.count, 20u);
        }
    }
    std::sort(counts.begin(), counts.end());
    // Sorted first, because the order of the opaque batches is not part of what is checked.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 20, 30, 50}));
    EXPECT_EQ(list.instances.size(), 101u);
}

TEST(DrawList, GlassGoesBackToFrontAfterTheSolids) {
    Scene scene;
    std::shared_ptr<const Mesh> a = makeBoxMesh({1, 1, 1}), b = makeBoxMesh({1, 2, 1});
    // Alternating meshes in depth: slices far apart keep the order between them.
    const float depths[] = {5, 40, 20, 30, 10};
    // From far to near the meshes run a, a, b, b, b for depths 40, 30, 20, 10 and 5. Neighbours do
    // share a mesh, so five batches show that distance alone keeps panes apart.
    for (int i = 0; i < 5; ++i) addBox(scene, {0, 0, depths[i]}, i % 2 ? a : b, "glass");
    addBox(scene, {0, 0, 50}, a, "wood");
    SceneItems items;
    gatherScene(scene, items);
    DrawList list;
    buildDrawList(items.renderables, {0, 0, 0}, {0, 0, 1}, list);
    ASSERT_EQ(list.opaque.size(), 1u);
    // The solid's instances come first in the shared array, ahead of the glass.
    EXPECT_EQ(list.opaque[0].first, 0u);
    ASSERT_EQ(list.transparent.size(), 5u);
    float last = 1e9f;
    for (const Batch& batch : list.transparent) {
        // The eye is at the origin looking along +Z, so an instance's z is its depth.
        float z = list.instances[batch.first].translation().z;
        EXPECT_LT(z, last);
        last = z;
    }
    // Panes within one slice share a draw call when mesh and material match.
    Scene close;
    // Depths run from 12 to 12 + 0.05 x 39 = 13.95. Two batches are allowed because a slice
    // boundary may fall inside that range.
    for (int i = 0; i < 40; ++i) addBox(close, {float(i % 8), float(i / 8), 12.0f + 0.05f * float(i)}, a, "glass");
    gatherScene(close, items);
    // The items and the list are reused, so both calls must drop the earlier contents; the five
    // old glass batches alone would break the limit below.
    buildDrawList(items.renderables, {0, 0, 0}, {0, 0, 1}, list);
    EXPECT_LE(list.transparent.size(), 2u);
}

TEST(DrawList, CamerasInDepthOrderAndParticlesFadeWithAge) {
    Scene scene;
    auto& c1 = scene.create("late").add<Camera>();
    c1.depth = 5;
    auto& c2 = scene.create("early").add<Camera>();
    c2.depth = -1;
    auto& c3 = scene.create("off").add<Camera>();
    c3.setEnabled(false);
    GameObject& fx = scene.create("fx");
    auto& ps = fx.add<ParticleSystem>();
    ps.burst = 10;
    ps.emissionRate = 0;
    ps.startLifetime = 2;
    ps.colour = {1, 0, 0, 1};
    ps.endColour = {0, 0, 1, 0};
    scene.frame(1.0f / 60);
    ps.play();
    // 60 frames of 1/60 s make one second of a two-second life, so red has faded halfway to blue
    // and alpha from 1 to about 0.5.
    for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);  // half their life

    SceneItems items;
    gatherScene(scene, items);
    ASSERT_EQ(items.cameras.size(), 2u);
    EXPECT_EQ(items.cameras[0], &c2);
    EXPECT_EQ(items.cameras[1], &c1);
    ASSERT_EQ(items.particles.size(), 10u);
    EXPECT_NEAR(items.particles[0].colour.r, 0.5f, 0.05f);
    EXPECT_NEAR(items.particles[0].colour.a, 0.5f, 0.05f);

    // Starts at depths 1, 9 and 4, neither sorted nor reversed, so leaving the order alone or just
    // reversing it would fail.
    std::vector<ParticleDraw> ps2 = {{{0, 0, 1}, 1, {}}, {{0, 0, 9}, 1, {}}, {{0, 0, 4}, 1, {}}};
    sortBackToFront(ps2, {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(ps2[0].position.z, 9);
    EXPECT_EQ(ps2[2].position.z, 1);
}
