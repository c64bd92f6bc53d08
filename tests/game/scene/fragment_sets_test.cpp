/*
 * Checks the broken forms of each block: that the parts of a set make up the whole block, that
 * each set has its own named pool, and that a set handed out twice is whole again the second time.
 * The first two tests read the sets and pool definitions without a scene. The last one puts a pool
 * in a scene, scatters a part and spawns again.
 */
#include "game/scene/fragment_sets.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/mesh.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/reset_position.h"
#include "game/scene/block_table.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

struct Box {
    Vec3 lo, hi;
};

// Volume shared by two boxes, as the product of the lengths they share along each axis. Unit boxes
// shifted by 0.5 along x share 0.5 * 1 * 1 = 0.5.
float overlap(const Box& a, const Box& b) {
    float v = 1;
    for (int i = 0; i < 3; ++i) {
        auto lo = [&](const Box& x) { return i == 0 ? x.lo.x : i == 1 ? x.lo.y : x.lo.z; };
        auto hi = [&](const Box& x) { return i == 0 ? x.hi.x : i == 1 ? x.hi.y : x.hi.z; };
        // Without the clamp to zero, boxes apart along two axes would multiply two negative
        // lengths into a positive volume.
        v *= std::max(0.0f, std::min(hi(a), hi(b)) - std::max(lo(a), lo(b)));
    }
    return v;
}

TEST(FragmentSets, PartsFillTheBlockAndGetSmallerLevelByLevel) {
    FragmentSets sets = makeFragmentSets();
    for (const auto& def : kBlockDefs) {
        const Vec3 h = def.size * 0.5f;
        const float volume = def.size.x * def.size.y * def.size.z;
        // Starting from zero also makes the first level prove that it has parts at all.
        size_t previous = 0;
        for (int level = 1; level <= kFragmentLevels; ++level) {
            const GameObject& set = sets.of(def.kind, level);
            SCOPED_TRACE(set.name);
            EXPECT_EQ(set.name, vocab::fragmentPoolName(vocab::names(def.kind).brickTag, level));
            EXPECT_FALSE(set.activeSelf());
            EXPECT_EQ(set.get<RigidBody>(), nullptr);  // the parts are loose
            EXPECT_EQ(set.childCount(), size_t(fragmentCut(def.kind, level).parts()));
            EXPECT_GT(set.childCount(), previous);
            previous = set.childCount();

            std::vector<Box> boxes;
            float partsVolume = 0, mass = 0;
            for (auto& part : set.children()) {
                EXPECT_EQ(part->tag(), vocab::kTagBrickPart);
                ASSERT_NE(part->get<ResetPosition>(), nullptr);
                ASSERT_NE(part->get<BoxCollider>(), nullptr);
                ASSERT_NE(part->get<RigidBody>(), nullptr);
                EXPECT_EQ(part->get<MeshRenderer>()->material, def.material);
                // Only the part's position is added to its mesh bounds, so the box is in the set's
                // space as long as parts are neither turned nor scaled.
                const Vec3 lo = part->get<MeshFilter>()->mesh->boundsMin() + part->localPosition();
                const Vec3 hi = part->get<MeshFilter>()->mesh->boundsMax() + part->localPosition();
                // The collider is the visible box, a hair smaller.
                const Vec3 gap = hi - lo - part->get<BoxCollider>()->size();
                EXPECT_GT(gap.x, 0.0f);
                EXPECT_LT(gap.x, 0.01f);
                EXPECT_GE(lo.x, -h.x - 1e-5f);
                EXPECT_GE(lo.y, -h.y - 1e-5f);
                EXPECT_GE(lo.z, -h.z - 1e-5f);
                EXPECT_LE(hi.x, h.x + 1e-5f);
                EXPECT_LE(hi.y, h.y + 1e-5f);
                EXPECT_LE(hi.z, h.z + 1e-5f);
                // Each part is compared with those before it, which covers every pair once. Parts
                // that merely touch share no volume; the small limit leaves room for rounding.
                for (const Box& other : boxes) EXPECT_LT(overlap(other, {lo, hi}), 1e-6f);
                boxes.push_back({lo, hi});
                const Vec3 s = hi - lo;
                partsVolume += s.x * s.y * s.z;
                mass += part->get<RigidBody>()->mass();
            }
            // Inside the block, not overlapping, and as much of it as the block: they fill it.
            EXPECT_NEAR(partsVolume, volume, volume * 1e-4f);
            EXPECT_NEAR(mass, def.mass, def.mass * 1e-4f);
        }
    }
}

TEST(FragmentSets, EighteenPoolsNamedByBrickTagAndLevel) {
    FragmentSets sets = makeFragmentSets();
    PoolGO pool;
    addFragmentPools(pool, sets);
    ASSERT_EQ(pool.allPools.size(), 18u);
    // A set, so that a name used twice would show as a count below 18.
    std::set<std::string> names;
    for (const auto& def : pool.allPools) {
        names.insert(def.tag);
        ASSERT_TRUE(def.go);
        EXPECT_EQ(def.go->name, def.tag);  // each pool copies its own set
        EXPECT_GT(def.minCount, 0);
    }
    EXPECT_EQ(names.size(), 18u);
    for (const auto& k : vocab::kBlockKinds)
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(names.count(vocab::fragmentPoolName(k.brickTag, level)), 1u);
}

// A set that is reused comes back assembled wherever its parts had flown.
TEST(FragmentSets, AReusedSetComesBackAssembled) {
    test::TempDir dir;
    // The override stays in force after this test's directory is gone unless it is cleared, which
    // the last line does.
    platform::setDataDirectoryOverride(dir.path());
    FragmentSets sets = makeFragmentSets();
    Scene scene;
    GameObject poolTemplate("pool");
    auto& def = poolTemplate.add<PoolGO>();
    addFragmentPools(def, sets);
    // With a single copy in each pool, the second Spawn has to hand out the same set. The counts
    // are lowered before instantiate, because the scene gets its own copy of the pool.
    for (auto& d : def.allPools) d.minCount = 1;
    PoolGO& pool = *scene.instantiate(poolTemplate).get<PoolGO>();
    scene.frame(0.02f);

    const std::string tag = vocab::fragmentPoolName(vocab::names(vocab::BlockKind::WallLarge).brickTag, 2);
    GameObject& set = pool.Spawn(tag, {5, 1, 0}, Quat::euler(0, 90, 0));
    set.setActive(true);
    GameObject& part = set.child(3);
    // Noted after the set is spawned and before the part is moved, so it is the assembled place
    // relative to the set.
    const Vec3 assembled = part.localPosition();
    part.setPosition({40, -3, 7});
    part.setRotation(Quat::euler(10, 20, 30));
    // The set is still active with its part far away, so putting it together again is left to the
    // pool and the parts.
    GameObject& again = pool.Spawn(tag, {-5, 1, 0}, Quat::identity());
    again.setActive(true);
    EXPECT_EQ(&again, &set);
    EXPECT_EQ(part.localPosition(), assembled);
    EXPECT_EQ(part.localRotation(), Quat::identity());
    // The plain sum holds because the set now stands unrotated; under the first spawn's quarter
    // turn the local offset would have to be turned too.
    EXPECT_EQ(part.position(), Vec3(-5, 1, 0) + assembled);
    platform::setDataDirectoryOverride({});
}

}  // namespace
