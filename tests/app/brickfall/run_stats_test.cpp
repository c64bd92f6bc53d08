#include "app/brickfall/run_stats.h"

#include <gtest/gtest.h>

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
