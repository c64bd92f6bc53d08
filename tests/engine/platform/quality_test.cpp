/*
 * Checks the table of quality levels and how a Quality object moves between them. Particle detail
 * is static state of ParticleSystem and follows a level change at once, while shadow map size and
 * multisampling wait when setLevel is told not to apply them.
 */
#include <gtest/gtest.h>

#include "engine/core/particles.h"
#include "engine/platform/quality.h"

using namespace bf;
using namespace bf::platform;

TEST(Quality, SixLevelsEachAtLeastAsGoodAsTheOneBelow) {
    const auto& levels = defaultQualityLevels();
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_EQ(levels[0].shadowMapSize, 0);
    EXPECT_GT(levels[5].shadowMapSize, levels[1].shadowMapSize);
    EXPECT_GT(levels[5].msaaSamples, levels[1].msaaSamples);
    EXPECT_LT(levels[0].particleDetail, levels[5].particleDetail);
    // Neighbours may be equal; only a step down is an error.
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize) << i;
        EXPECT_GE(levels[i].msaaSamples, levels[i - 1].msaaSamples) << i;
        EXPECT_GE(levels[i].particleDetail, levels[i - 1].particleDetail) << i;
    }
}

TEST(Quality, LevelsClampAndExpensiveChangesWaitUntilApplied) {
    Quality q(1);
    EXPECT_EQ(q.settings().shadowMapSize, 1024);
    EXPECT_FLOAT_EQ(ParticleSystem::detail(), 0.5f);
    uint64_t v = q.version();
    q.setLevel(5, false);
    EXPECT_EQ(q.level(), 5);
    EXPECT_EQ(q.settings().shadowMapSize, 1024);  // kept until applied
    EXPECT_EQ(q.settings().msaaSamples, 0);
    EXPECT_FLOAT_EQ(ParticleSystem::detail(), 1.0f);  // cheap: at once
    EXPECT_GT(q.version(), v);
    q.setLevel(5);
    EXPECT_EQ(q.settings().shadowMapSize, 4096);
    // Out-of-range levels go to the nearest end: 17 becomes 5 and -3 becomes 0.
    q.setLevel(17);
    EXPECT_EQ(q.level(), 5);
    q.setLevel(-3);
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(Quality(2, {{}, {512, 2, 1}}).level(), 1);  // a platform with fewer levels
    // Puts back the shared particle detail, which the levels above have changed.
    ParticleSystem::setDetail(1);
}
