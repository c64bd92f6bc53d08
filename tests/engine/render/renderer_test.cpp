/*
 * Draws small scenes through a real GL context and judges them by the pixels read back and the
 * renderer's own counters. The fixture opens a hidden window and gives the renderer to the scene
 * as a service; a test fills the scene with camera() and box(), calls draw(), then looks at at()
 * or stats(). at() needs a draw() first, since pixels_ starts empty. The tests run once on desktop
 * GL and once on OpenGL ES, and skip where no window opens.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh.h"
#include "engine/core/particles.h"
#include "engine/platform/quality.h"
#include "engine/render/gl_test_support.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

using namespace bf;
using namespace bf::render;

namespace {

constexpr int kW = 320, kH = 240;

struct Rgb {
    int r, g, b;
};

class RendererTest : public ::testing::TestWithParam<bool> {  // parameter: OpenGL ES 3.0
protected:
    void SetUp() override {
        test::chooseVideoDriver();
        WindowSettings s;
        s.width = kW;
        s.height = kH;
        s.hidden = true;
        s.vsync = false;
        s.gles = GetParam();
        WindowError error;
        window_ = Window::open(s, error);
        // A skip in SetUp also keeps the test body from running, so renderer_ is not used while
        // null.
        if (!window_) GTEST_SKIP() << "no GL window here: " << error.message;
        renderer_ = &scene_.setService(std::make_unique<Renderer>(window_->drawableWidth(), window_->drawableHeight()));
    }

    GameObject& camera(Vec3 at, Quat rotation = {}) {
        GameObject& o = scene_.create("camera");
        o.setPosition(at);
        o.setRotation(rotation);
        o.add<Camera>();
        return o;
    }
    GameObject& box(Vec3 at, Vec3 size, const char* material, std::shared_ptr<const Mesh> mesh = nullptr) {
        GameObject& o = scene_.create("box");
        o.setPosition(at);
        // size counts only when no mesh is given. The brick test passes one shared mesh so that
        // its boxes can be drawn in batches.
        o.add<MeshFilter>(mesh ? mesh : makeBoxMesh(size));
        o.add<MeshRenderer>(material);
        return o;
    }
    void draw() {
        scene_.frame(1.0f / 60);
        pixels_ = renderer_->readPixels();
    }
    // x, y from the bottom-left, as fractions of the picture.
    Rgb at(float fx, float fy) const {
        // Scaling by width - 1 keeps a fraction of 1 on the last pixel: at 320 x 240, at(0.5f,
        // 0.95f) reads column 159 of row 227, counted from the bottom. A pixel takes four bytes;
        // the fourth is dropped.
        size_t x = size_t(fx * float(renderer_->width() - 1)), y = size_t(fy * float(renderer_->height() - 1));
        const uint8_t* p = &pixels_[(y * size_t(renderer_->width()) + x) * 4];
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<Window> window_;  // outlives the scene: GL objects go first
    Scene scene_;
    Renderer* renderer_ = nullptr;
    std::vector<uint8_t> pixels_;
};

// Blue must lead red by more than 20 and be bright as well: (90, 130, 200) passes, grey (200, 200,
// 200) fails the first condition and dark blue (0, 0, 100) the second.
bool skyish(Rgb c) { return c.b > c.r + 20 && c.b > 120; }

TEST_P(RendererTest, SkyAboveGroundBelowAndTheSceneSeenTheRightWayRound) {
    camera({0, 2, -10});
    box({0, -0.5f, 0}, {400, 1, 400}, "ground");
    box({3, 2, 0}, {2, 2, 2}, "wood");  // +X: right of the picture in a left-handed scene
    draw();
    EXPECT_TRUE(skyish(at(0.5f, 0.95f)));
    Rgb ground = at(0.5f, 0.05f);
    EXPECT_GT(ground.g, ground.b);
    EXPECT_GT(ground.g, ground.r);
    Rgb right = at(0.74f, 0.5f), left = at(0.26f, 0.5f);
    EXPECT_GT(right.r, right.b + 30) << right.r << " " << right.g << " " << right.b;  // wood
    EXPECT_TRUE(skyish(left));
}

TEST_P(RendererTest, FrontFacesAreDrawnAndBackFacesCulled) {
    // Only the box's -Z face: seen from -Z it shows, from +Z it is culled.
    auto full = makeBoxMesh({4, 4, 4});
    auto face = std::make_shared<Mesh>();
    face->vertices.assign(full->vertices.begin(), full->vertices.begin() + 4);
    face->normals.assign(full->normals.begin(), full->normals.begin() + 4);
    face->indices.assign(full->indices.begin(), full->indices.begin() + 6);
    box({0, 0, 0}, {}, "wood", face);
    GameObject& cam = camera({0, 0, -6});
    draw();
    EXPECT_FALSE(skyish(at(0.5f, 0.5f)));
    cam.setPosition({0, 0, 6});
    // Turned round to look back at the origin; otherwise the camera would face away and see sky
    // whether or not the face was culled.
    cam.setRotation(Quat::euler(0, 180, 0));
    draw();
    EXPECT_TRUE(skyish(at(0.5f, 0.5f)));
}

TEST_P(RendererTest, ThousandsOfBlocksCostAHandfulOfDrawCalls) {
    camera({0, 20, -60}, Quat::euler(15, 0, 0));
    box({0, -0.5f, 0}, {400, 1, 400}, "ground");
    std::shared_ptr<const Mesh> brick = makeBoxMesh({1, 0.5f, 0.5f});
    // Two walls of 40 columns by 25 rows, at z 0 and z 2. Brick 1234 is column 34, row 30 % 25 =
    // 5, in the second wall: x 14, y 2.75, z 2. The materials alternate, so the bricks make two
    // batches and the ground a third.
    for (int i = 0; i < 2000; ++i)
        box({float(i % 40) - 20, 0.25f + 0.5f * float(i / 40 % 25), float(i / 1000) * 2}, {}, i % 2 ? "plaster" : "concrete",
            brick);
    draw();
    const RenderStats& s = renderer_->stats();
    EXPECT_EQ(s.instances, 2001);
    // Three batches in the shadow pass and the main pass, and the sky.
    EXPECT_LE(s.drawCalls, 7);
    EXPECT_GE(s.shadowDrawCalls, 1);
}

TEST_P(RendererTest, GlassShowsWhatIsBehindIt) {
    camera({0, 0, -8});
    box({0, 0, 4}, {6, 6, 1}, "wood");
    draw();
    Rgb wood = at(0.5f, 0.5f);
    box({0, 0, 0}, {2, 2, 0.2f}, "glass");
    draw();
    Rgb through = at(0.5f, 0.5f);
    EXPECT_NE(through.b, wood.b);
    EXPECT_GT(through.r, 40);  // the wood still shows
    EXPECT_GT(std::abs(through.b - wood.b), 10);
}

TEST_P(RendererTest, QualityLevelsChangeShadowsAndAntiAliasing) {
    camera({0, 2, -10});
    box({0, 1, 0}, {2, 2, 2}, "concrete");
    auto& q = scene_.setService(std::make_unique<platform::Quality>(0));
    draw();
    EXPECT_EQ(renderer_->stats().shadowMapSize, 0);
    EXPECT_EQ(renderer_->stats().msaaSamples, 0);
    EXPECT_EQ(renderer_->stats().shadowDrawCalls, 0);
    q.setLevel(5, false);  // the expensive parts wait
    draw();
    EXPECT_EQ(renderer_->stats().shadowMapSize, 0);
    // The level is 5 already, so this call must apply the parts held back above and not return
    // early because the number is the same.
    q.setLevel(5);
    draw();
    EXPECT_EQ(renderer_->stats().shadowMapSize, 4096);
    EXPECT_EQ(renderer_->stats().msaaSamples, std::min(8, renderer_->maxSamples()));
    EXPECT_GT(renderer_->stats().shadowDrawCalls, 0);
}

TEST_P(RendererTest, ParticlesDrawAsQuadsFacingTheCamera) {
    camera({0, 0, -5});
    ParticleSystem::setDetail(1);
    GameObject& fx = scene_.create("fx");
    // Kept inactive until the fields are set, so the system starts with one burst particle and no
    // steady emission. Speed 0 and a life of 100 s keep it at the origin for the one frame drawn.
    fx.setActive(false);
    auto& ps = fx.add<ParticleSystem>();
    ps.burst = 1;
    ps.emissionRate = 0;
    ps.startSpeed = 0;
    ps.startSize = 3;
    ps.startLifetime = 100;
    ps.colour = ps.endColour = {1, 0.1f, 0.1f, 1};
    fx.setActive(true);
    draw();
    EXPECT_EQ(renderer_->stats().particles, 1);
    Rgb c = at(0.5f, 0.5f);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 120);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlEs3" : "Gl33Core"; });

}  // namespace
