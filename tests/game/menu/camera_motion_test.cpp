#include "game/menu/camera_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"

using namespace bf;

namespace {

// The x Euler angle as a signed tilt: 359 reads as -1.
float signedTilt(const GameObject& o) {
    float x = o.localRotation().eulerAngles().x;
    return x > 180 ? x - 360 : x;
}

struct Motion : testing::Test {
    Scene scene;
    Motion() { random::seed(62); }
    GameObject& object(const char* name) { return scene.create(name); }
};

TEST_F(Motion, TiltTurnsBackJustPastTheHorizontalAndAtTheTurningAngle) {
    struct Case {
        const char* what;
        float startTilt;
        bool block;     // tilting negatively at the start
        float extreme;  // the signed tilt where it turns back
    };
    // One degree a frame; the flip frame still moves once more the old way.
    const Case cases[] = {
        {"down through the horizontal: 359.5 exceeds turnAngle + 25", 5.5f, true, -1.5f},
        {"up from -20.5: no turn while the angle reads 335 or more", -20.5f, false, 31.5f},
        {"up from 10.5", 10.5f, false, 31.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = object("rig");
        o.setLocalRotation(Quat::euler(c.startTilt, 0, 0));
        auto& rv = o.add<RotationVertical>();
        rv.speed = 10;
        rv.maxAngel = 30;
        rv.block = c.block;
        float extreme = c.startTilt;
        bool flipped = false;
        for (int i = 0; i < 80 && !flipped; ++i) {
            bool before = rv.block;
            scene.frame(0.1f);
            flipped = rv.block != before;
            extreme = c.block ? std::min(extreme, signedTilt(o)) : std::max(extreme, signedTilt(o));
        }
        ASSERT_TRUE(flipped);
        EXPECT_NEAR(extreme, c.extreme, 0.01f);
        scene.frame(0.1f);  // the next frame goes the new way
        if (c.block) {
            EXPECT_GT(signedTilt(o), extreme);
            EXPECT_GE(rv.turnAngle, 5.0f);  // a fresh turning angle from maxAngel - 25 to maxAngel
            EXPECT_LE(rv.turnAngle, 30.0f);
        } else {
            EXPECT_LT(signedTilt(o), extreme);
        }
        scene.destroy(o);
        scene.frame(0);
    }
}

TEST_F(Motion, ZoomTurnsBetween13And20ForwardAnd0And10Backward) {
    GameObject& cam = object("camera");
    auto& zoom = cam.add<CameraMenuZoom>();
    zoom.speed = 5;
    zoom.minZoom = 0;
    zoom.maxZoom = 20;
    const float step = 5 * 0.02f;
    std::vector<float> uppers, lowers;  // the turning points drawn at each flip
    std::vector<float> peaks, troughs;  // where the camera turned
    bool block = false;
    float z = 0;
    for (int i = 0; i < 10000; ++i) {
        scene.frame(0.02f);
        const float moved = cam.localPosition().z - z;
        z = cam.localPosition().z;
        // Always the direction decided at the start of the frame, the flip frame too.
        ASSERT_NEAR(moved, block ? -step : step, 1e-3f) << "frame " << i;
        if (zoom.block != block) {
            block = zoom.block;
            (block ? lowers : uppers).push_back(block ? zoom.lowerTurn : zoom.upperTurn);
            (block ? peaks : troughs).push_back(z);
        }
    }
    for (float p : peaks) EXPECT_TRUE(p > 13 && p <= 20 + 2 * step + 1e-3f) << p;
    for (float t : troughs) EXPECT_TRUE(t >= -2 * step - 1e-3f && t < 10) << t;
    ASSERT_GT(uppers.size(), 30u);
    ASSERT_GT(lowers.size(), 30u);
    auto [backLo, backHi] = std::minmax_element(lowers.begin(), lowers.end());
    EXPECT_GE(*backLo, 0.0f);
    EXPECT_LE(*backHi, 10.0f);
    auto [fwLo, fwHi] = std::minmax_element(uppers.begin(), uppers.end());
    EXPECT_GE(*fwLo, 13.0f);
    EXPECT_LE(*fwHi, 20.0f);
    // Drawn afresh each time, over the whole range.
    EXPECT_LT(*backLo, 2.0f);
    EXPECT_GT(*backHi, 8.0f);
    EXPECT_LT(*fwLo, 14.5f);
    EXPECT_GT(*fwHi, 18.5f);
}

TEST_F(Motion, AStillFrameMovesNothing) {
    GameObject& turner = object("turner");
    turner.setLocalRotation(Quat::euler(0, 40, 0));
    turner.add<RotationHorizontal>().speed = 12;
    GameObject& tilt = object("tilt");
    tilt.setLocalRotation(Quat::euler(20, 0, 0));
    auto& rv = tilt.add<RotationVertical>();
    rv.speed = 8;
    rv.maxAngel = 30;
    GameObject& cam = object("camera");
    cam.setLocalPosition({1, 2, 15});
    auto& zoom = cam.add<CameraMenuZoom>();
    zoom.speed = 3;
    zoom.maxZoom = 20;
    scene.frame(0.02f);
    const Quat turned = turner.localRotation(), tilted = tilt.localRotation();
    const Vec3 placed = cam.localPosition();
    scene.setTimeScale(0);
    for (int i = 0; i < 10; ++i) scene.frame(0.02f);
    EXPECT_EQ(turner.localRotation(), turned);
    EXPECT_EQ(tilt.localRotation(), tilted);
    EXPECT_EQ(cam.localPosition(), placed);
    scene.setTimeScale(1);
    scene.frame(0.25f);
    // And at speed: 12 degrees a second about its own vertical.
    EXPECT_NEAR(turner.localRotation().eulerAngles().y, turned.eulerAngles().y + 3, 0.01f);
}

}  // namespace
