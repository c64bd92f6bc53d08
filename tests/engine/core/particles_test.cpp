/*
 * Checks how long particles and their systems count as alive while a scene is stepped by hand.
 * Each test sets up emission, runs frames of 0.02 s and then reads the particle count and the
 * alive state. Time scale, child systems and stopping are the things varied.
 */
#include <gtest/gtest.h>

#include "engine/core/particles.h"
#include "engine/core/scene.h"

using namespace bf;

TEST(Particles, BurstLivesItsLifetimeInGameTime) {
    Scene scene;
    GameObject& o = scene.create("fx");
    auto& ps = o.add<ParticleSystem>();
    ps.burst = 20;
    ps.emissionRate = 0;
    ps.duration = 0.1f;
    ps.startLifetime = 1;
    ps.play();
    EXPECT_EQ(ps.particleCount(), 20);
    scene.setTimeScale(0.5f);
    // 50 frames of 0.02 s at half speed are 0.5 s, inside the 1 s lifetime; the 60 below bring it
    // to 1.1 s.
    for (int i = 0; i < 50; ++i) scene.frame(0.02f);  // 0.5 s of game time
    EXPECT_TRUE(ps.isAlive());
    for (int i = 0; i < 60; ++i) scene.frame(0.02f);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, ChildSystemsKeepTheParentAlive) {
    Scene scene;
    GameObject& parent = scene.create("explosion");
    auto& main = parent.add<ParticleSystem>();
    main.stop();
    auto& child = parent.createChild("sparks").add<ParticleSystem>();
    child.burst = 3;
    child.emissionRate = 0;
    child.startLifetime = 2;
    child.duration = 0;
    child.play();
    scene.frame(0.02f);
    EXPECT_FALSE(main.isAlive(false));
    EXPECT_TRUE(main.isAlive(true));
}

TEST(Particles, StopEndsEmissionButNotLiveParticles) {
    Scene scene;
    auto& ps = scene.create("smoke").add<ParticleSystem>();
    ps.looping = true;
    ps.emissionRate = 100;
    ps.startLifetime = 1;
    for (int i = 0; i < 10; ++i) scene.frame(0.02f);
    int live = ps.particleCount();
    // 0.2 s at 100 per second is about 20 particles, none old enough to die yet.
    EXPECT_GT(live, 10);
    ps.stop();
    scene.frame(0.02f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_LE(ps.particleCount(), live);
    EXPECT_GT(ps.particleCount(), 0);
}
