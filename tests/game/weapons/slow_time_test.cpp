/*
 * Checks the slow-motion zone on a bare scene: a projectile's entry starts one cycle in which the
 * time scale ramps down, holds and climbs back to timeMax. The flag zoneBusy covers the whole
 * cycle, slowingDown only the descent. The loops step frames until zoneBusy clears, with a cap so
 * that a stuck cycle fails instead of hanging.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/weapons/slow_time.h"

using namespace bf;

namespace {
struct Zone {
    Scene scene;
    SlowTime* st;
    GameObject* sphere;
    Zone() {
        GameObject& z = scene.create("zone");
        st = &z.add<SlowTime>();
        st->timeMin = 0.2f;
        st->timeMax = 1;
        st->timeSpeed = 2;
        st->timeSlowInterval = 0.1f;
        sphere = &scene.create("sphere");
        sphere->setTag("sphere");
        scene.frame(0.02f);
    }
    // Calls the handler directly with a collider, so the tests need no physics world.
    void enter() { st->onTriggerEnter(sphere->add<SphereCollider>()); }
};
}  // namespace

TEST(SlowTime, RampsDownHoldsAndEndsExactlyAtTimeMax) {
    Zone z;
    z.enter();
    float lowest = 1;
    for (int i = 0; i < 2000 && z.st->zoneBusy; ++i) {
        z.scene.frame(0.05f);
        lowest = std::min(lowest, z.scene.time().timeScale);
    }
    EXPECT_FALSE(z.st->zoneBusy);
    EXPECT_LT(lowest, 0.2f);                    // the last step down is not clamped...
    // Each step takes off timeSpeed x frame time x current scale, here a tenth, so a last step
    // from just above 0.2 ends no lower than 0.18.
    EXPECT_GT(lowest, 0.2f * (1 - 2 * 0.05f) - 1e-4f);  // ...but at most one step below
    EXPECT_EQ(z.scene.time().timeScale, 1.0f);  // the ramp up ends exactly at timeMax
}

TEST(SlowTime, EntryWhileAlreadyLowHoldsAtOnce) {
    Zone z;
    // Already under the timeMin of 0.2, so there is no descent, and the hold must not lift the
    // scale to timeMin.
    z.scene.setTimeScale(0.1f);
    z.enter();
    z.scene.frame(0.05f);
    EXPECT_FALSE(z.st->slowingDown);
    EXPECT_FLOAT_EQ(z.scene.time().timeScale, 0.1f);
    for (int i = 0; i < 2000 && z.st->zoneBusy; ++i) z.scene.frame(0.05f);
    EXPECT_EQ(z.scene.time().timeScale, 1.0f);
}

TEST(SlowTime, OnlyProjectilesAndOneCycleAtATime) {
    Zone z;
    GameObject& block = z.scene.create("block");
    block.setTag("brick");
    z.st->onTriggerEnter(block.add<BoxCollider>());
    EXPECT_FALSE(z.st->zoneBusy);
    z.enter();
    z.scene.frame(0.05f);
    float s = z.scene.time().timeScale;
    z.st->slowingDown = false;  // as if the hold had begun
    z.enter();                  // a second projectile starts nothing
    // A restarted cycle would have set this flag again.
    EXPECT_FALSE(z.st->slowingDown);
    EXPECT_EQ(z.scene.time().timeScale, s);
}

TEST(SlowTime, ALongFrameNeverDrivesTheScaleToZero) {
    Zone z;
    z.st->timeSpeed = 50;
    z.enter();
    z.scene.frame(0.3f);  // one step would be 50 x 0.3 = 15 below
    // Because the steps shrink with the scale itself, a scale of zero could never climb back.
    EXPECT_GT(z.scene.time().timeScale, 0.0f);
    for (int i = 0; i < 2000 && z.st->zoneBusy; ++i) z.scene.frame(0.3f);
    EXPECT_FALSE(z.st->zoneBusy);
    EXPECT_EQ(z.scene.time().timeScale, 1.0f);
}
