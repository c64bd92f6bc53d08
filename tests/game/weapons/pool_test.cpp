/*
 * Checks the object pool, where spawning takes the object at the front of a named queue and puts
 * it back at the end, so a full round hands out the oldest one again even if it is in use. Further
 * cases grow the fragment queues from a building's block count and the percentage shares in the
 * record, switch active objects off, and ask for unknown or empty pools. The fixture creates the
 * pool by instantiating a template in a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/vocabulary.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {
struct PoolFixture : testing::Test {
    test::TempDir dir;
    Scene scene;
    // Two kinds of prefab are needed because Spawn deactivates a reused object that has children
    // and merely moves one that has none.
    GameObject leaf{"leaf"};
    GameObject withChild{"fragments"};
    PoolFixture() {
        platform::setDataDirectoryOverride(dir.path());
        withChild.createChild("part");
    }
    ~PoolFixture() override { platform::setDataDirectoryOverride({}); }
    PoolGO& makePool(std::vector<PoolClass> defs) {
        GameObject tmpl("pool");
        // The definitions go on the template so that the instance already has them when it is
        // created. The template ends with this call, while the returned component belongs to the
        // instance in the scene.
        tmpl.add<PoolGO>().allPools = std::move(defs);
        return *scene.instantiate(tmpl).get<PoolGO>();
    }
};
}  // namespace

TEST_F(PoolFixture, SpawnRotatesOldestFirst) {
    PoolGO& pool = makePool({{"sphere", Ref<GameObject>(leaf), 3}});
    // The new pool makes itself reachable through the static PoolData.
    EXPECT_EQ(PoolGO::PoolData, &pool);
    std::vector<GameObject*> got;
    for (int i = 0; i < 4; ++i) {
        // The x coordinate carries the spawn number, so the 3 found at the end proves that the
        // reused first object was moved.
        GameObject& o = pool.Spawn("sphere", {float(i), 0, 0}, Quat::identity());
        o.setActive(true);
        got.push_back(&o);
    }
    EXPECT_EQ(got[3], got[0]);  // the (N+1)-th spawn reuses the first, even though it is in use
    EXPECT_NE(got[1], got[0]);
    EXPECT_EQ(got[3]->position().x, 3.0f);
    EXPECT_EQ(pool.queue("sphere").size(), 3u);
}

TEST_F(PoolFixture, ObjectsWithChildrenComeBackDeactivated) {
    PoolGO& pool = makePool({{"base_block_1", Ref<GameObject>(withChild), 1}, {"sphere", Ref<GameObject>(leaf), 1}});
    GameObject& a = pool.Spawn("base_block_1", {}, Quat::identity());
    a.setActive(true);
    GameObject& again = pool.Spawn("base_block_1", {1, 2, 3}, Quat::identity());
    EXPECT_EQ(&again, &a);
    EXPECT_FALSE(again.activeSelf());
    GameObject& s = pool.Spawn("sphere", {}, Quat::identity());
    s.setActive(true);
    EXPECT_TRUE(pool.Spawn("sphere", {}, Quat::identity()).activeSelf());  // childless: just moves
}

TEST_F(PoolFixture, GrowthFollowsTheWorkedValues) {
    // All pools start empty, so every object counted below comes from GrowFragmentPools.
    PoolGO& pool = makePool({{"x_1", Ref<GameObject>(withChild), 0},
                             {"x_2", Ref<GameObject>(withChild), 0},
                             {"x_3", Ref<GameObject>(withChild), 0}});
    struct Case {
        int blocks;
        size_t one, two, three;
    };
    // Defaults 20/10/5: 100 blocks need 15, 7, 3; 260 need 40, 20, 10; smaller levels add nothing.
    const Case cases[] = {{100, 15, 7, 3}, {100, 15, 7, 3}, {260, 40, 20, 10}, {50, 40, 20, 10}};
    // The sizes follow blocks x share / 130, rounded down: 100 x 20 / 130 = 15.4 gives 15. The
    // result is a total to reach, not an amount to add, so repeating 100 changes nothing, and 50
    // blocks, which need 7, leave the 40 in place.
    for (auto& c : cases) {
        pool.GrowFragmentPools(c.blocks, "x_1", "x_2", "x_3");
        EXPECT_EQ(pool.queue("x_1").size(), c.one) << c.blocks;
        EXPECT_EQ(pool.queue("x_2").size(), c.two) << c.blocks;
        EXPECT_EQ(pool.queue("x_3").size(), c.three) << c.blocks;
        EXPECT_EQ(size_t(pool.allPools[0].minCount), c.one);
    }
    pool.data->PartsLvlOne = 0;
    // A share of 0 is valid and asks for nothing; the default of 20 would have asked for 769.
    // Unknown pool names are skipped here, whereas Spawn throws on them.
    pool.GrowFragmentPools(5000, "x_1", "nothing", "nothing");
    EXPECT_EQ(pool.queue("x_1").size(), 40u);
}

// Shares from an edited save and counts from a damaged catalogue grow no more than any
// building could use.
TEST_F(PoolFixture, GrowthStaysInsideSaneBounds) {
    PoolGO& pool = makePool({{"x_1", Ref<GameObject>(withChild), 0},
                             {"x_2", Ref<GameObject>(withChild), 0},
                             {"x_3", Ref<GameObject>(withChild), 0}});
    pool.data->PartsLvlOne = INT32_MAX;  // used as its default, 20
    pool.data->PartsLvlTwo = -5;         // 10
    // A full share is used as it stands: 260 x 100 / 130 = 200.
    pool.data->PartsLvlThree = 100;
    pool.GrowFragmentPools(260, "x_1", "x_2", "x_3");
    EXPECT_EQ(pool.queue("x_1").size(), 40u);
    EXPECT_EQ(pool.queue("x_2").size(), 20u);
    EXPECT_EQ(pool.queue("x_3").size(), 200u);
    pool.data->PartsLvlOne = 1;
    // The block count is capped at kMaxBuildingBlocks, so a share of 1 yields that limit divided
    // by 130. Since the queue already holds 40, the match also needs this quotient to be at least
    // 40.
    pool.GrowFragmentPools(2000000000, "x_1", "nothing", "nothing");
    EXPECT_EQ(pool.queue("x_1").size(), size_t(vocab::kMaxBuildingBlocks / 130));
}

TEST_F(PoolFixture, ReturnAllDeactivatesOnlyActiveObjectsAndKeepsOrder) {
    PoolGO& pool = makePool({{"x_1", Ref<GameObject>(leaf), 3}});
    GameObject& first = pool.Spawn("x_1", {}, Quat::identity());
    first.setActive(true);
    // Copied after the spawn, which itself rotates the queue, so a difference found below could
    // only come from ReturnAll.
    auto before = pool.queue("x_1");
    pool.ReturnAll();
    EXPECT_FALSE(first.activeSelf());
    auto after = pool.queue("x_1");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].get(), before[i].get());
}

TEST_F(PoolFixture, BadPoolsFailClearly) {
    EXPECT_THROW(makePool({{"x", Ref<GameObject>(leaf), 1}}).Spawn("nope", {}, Quat::identity()),
                 std::out_of_range);
    // A known pool without objects raises the same error as an unknown name.
    EXPECT_THROW(makePool({{"e", Ref<GameObject>(leaf), 0}}).Spawn("e", {}, Quat::identity()),
                 std::out_of_range);
}
