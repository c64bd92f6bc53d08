#include "app/brickfall/run_stats.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"

using namespace bf;

// Four blocks: one stays, one moves a little, one moves far, one breaks.
TEST(RunStats, MovedBlocksCountBrokenOnesAndFarOnesAreMeasuredFromTheImpact) {
    Scene scene;
    GameObject* b[4];
    const Vec3 at[4] = {{0, 0, 0}, {3, 0, 0}, {12, 0, 0}, {20, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        b[i] = &scene.create("block");
        b[i]->setTag(vocab::kTagBrick);
        b[i]->setPosition(at[i]);
    }
    scene.create("not a block").setPosition({30, 0, 0});
    app::RunStats stats;
    stats.recordBlockPlaces(scene);
    b[1]->setPosition({3, 0.4f, 0});
    b[2]->setPosition({12, 0, 0.6f});
    scene.destroy(*b[3]);
    scene.frame(0);

    EXPECT_EQ(stats.blocksMoved(scene, 0.5), 2);  // the far one and the broken one
    EXPECT_NEAR(stats.maxDisplacementBeyond(scene, {0, 0, 0}, 10), 0.6, 1e-6);
    EXPECT_NEAR(stats.maxDisplacementBeyond(scene, {14, 0, 0}, 10), 0.4,
                1e-6);  // the far one is near
    EXPECT_EQ(stats.maxDisplacementBeyond(scene, {0, 0, 0}, 100), 0);
}

// Asleep in mid-air with nothing holding them: only blocks and fragment parts count.
TEST(RunStats, FloatingCountsSleepingBlocksAndPartsThatNothingHolds) {
    Scene scene;
    scene.setService(std::make_unique<PhysicsWorld>(scene));
    GameObject& ground = scene.create("ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>(Vec3{50, 1, 50});
    auto body = [&](const char* tag, Vec3 at) -> RigidBody& {
        GameObject& o = scene.create(tag);
        o.setTag(tag);
        o.setPosition(at);
        o.add<BoxCollider>();
        return o.add<RigidBody>();
    };
    RigidBody* sleepers[] = {
        &body(vocab::kTagBrick, {0, 0.5f, 0}),    // on the ground
        &body(vocab::kTagBrick, {5, 5, 0}),       // in mid-air
        &body(vocab::kTagBrickPart, {10, 5, 0}),  // in mid-air
        &body("Untagged", {15, 5, 0}),            // in mid-air, not a block
        &body(vocab::kTagBrick, {20, 5, 0}),      // welded to the next
        &body(vocab::kTagBrick, {22, 5, 0}),
    };
    sleepers[4]->gameObject().add<FixedJoint>().setConnectedBody(sleepers[5]);
    RigidBody& falling = body(vocab::kTagBrick, {25, 5, 0});  // awake
    scene.frame(0.02f);
    for (RigidBody* b : sleepers) b->sleep();
    scene.frame(0.02f);
    EXPECT_FALSE(falling.isSleeping());
    EXPECT_EQ(app::RunStats::floating(scene), 2);
}
