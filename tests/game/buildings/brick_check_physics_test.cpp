// Block damage in a running simulation: spheres strike a block for real.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/brick_check.h"
#include "game/buildings/vocabulary.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

// The kind struck in these tests; its fragment sets are pooled under names such as `base_block_1`,
// the tag followed by the level.
const std::string kBaseTag = vocab::names(vocab::BlockKind::Base).brickTag;

struct StruckBlock {
    test::TempDir dir;
    Scene scene;
    GameObject setTemplate{"set"};
    GameObject* block = nullptr;
    BrickCheck* check = nullptr;
    int roll = 70;  // level 1 with the record's shares

    // `pooled`: the tags whose fragment sets the pool holds; none, no pool at all.
    explicit StruckBlock(const std::vector<std::string>& pooled) {
        // Both this and `drawOverride` are process-wide, so they are set before anything runs in
        // the scene and undone in the destructor. Two of these structs must not be alive at once.
        platform::setDataDirectoryOverride(dir.path());
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        scene.setService(std::make_unique<Audio>());
        // The level roll is told apart by its upper bound of 100; any other draw, the one for the
        // flip, is answered with 1.
        BrickCheck::drawOverride = [this](int, int hi) { return hi == 100 ? roll : 1; };
        setTemplate.createChild("part");
        if (!pooled.empty()) {
            GameObject poolTemplate("pool");
            auto& p = poolTemplate.add<PoolGO>();
            for (const std::string& tag : pooled)
                for (int level = 1; level <= 3; ++level)
                    p.allPools.push_back(
                        {vocab::fragmentPoolName(tag, level), Ref<GameObject>(setTemplate), 1});
            // The template must be filled before this call, since the scene's pool is made from it
            // and the template itself ends with this block.
            scene.instantiate(poolTemplate);
        }
        block = &scene.create("base_block target");
        block->setTag(vocab::kTagBrick);
        // A starting turn other than identity makes a later flip or a reset of the rotation
        // visible to the comparison.
        block->setRotation(Quat::euler(0, 30, 0));
        block->add<BoxCollider>(Vec3{2, 2, 2});
        // A kinematic body is not pushed or turned by the impact, so a change of rotation can come
        // only from the damage code.
        block->add<RigidBody>().setKinematic(true);
        auto clip = std::make_shared<AudioClip>();
        clip->samples.assign(4410, 0);
        block->add<AudioSource>().clip = clip;
        check = &block->add<BrickCheck>();
        check->brickTag = kBaseTag;
        check->minMagnitude = 5;
        // Lets the check have its first run before a contact arrives.
        scene.frame(0.02f);
    }
    ~StruckBlock() {
        BrickCheck::drawOverride = nullptr;
        platform::setDataDirectoryOverride({});
    }

    // A sphere thrown at the block at 20 m/s, well above its threshold.
    void strike() {
        // The sphere covers 0.4 units a frame, so ten frames carry it 4 units from z = -3, enough
        // to run into the block at the origin. It is then destroyed, and one more frame carries
        // that out, so each strike uses a fresh sphere.
        GameObject& s = scene.create("sphere");
        s.setTag(vocab::kTagSphere);
        s.setPosition({0, 0, -3});
        s.add<SphereCollider>(0.5f);
        auto& rb = s.add<RigidBody>();
        rb.setUseGravity(false);
        rb.setMass(100);
        rb.setVelocity({0, 0, 20});
        for (int i = 0; i < 10; ++i) scene.frame(0.02f);
        scene.destroy(s);
        scene.frame(0.02f);
    }
};

// Runs once without a pool and once with a pool holding only another kind's sets. Both must leave
// the block unspent and unturned, though the name it looked for stays readable. Two strikes
// produce one message.
TEST(BrickCheckStruck, WithoutItsFragmentSetABlockStaysUntouchedAndLiveAndSaysSoOnce) {
    const std::vector<std::string> pools[] = {{}, {vocab::names(vocab::BlockKind::Beams).brickTag}};
    for (const auto& pooled : pools) {
        SCOPED_TRACE(pooled.empty() ? "no pool" : "a pool without the block's sets");
        // Created before the block, so it catches messages from setup too, and anew for each case,
        // so the count starts from nothing.
        log::Capture log;
        StruckBlock t(pooled);
        const Quat turn = t.block->rotation();
        t.strike();
        t.strike();
        EXPECT_EQ(t.check->fragmentPoolName, "base_block_1");
        EXPECT_EQ(t.block->rotation(), turn);
        EXPECT_FALSE(t.check->spent);
        EXPECT_FALSE(t.block->destroyQueued());
        EXPECT_EQ(log.count("no fragment set in pool 'base_block_1'"), 1u);
        // Still live: the next hard contact decides again.
        t.roll = 10;
        // A roll of 10 falls in the share where the block stays whole: it is spent and plays its
        // sound. One voice in total also shows that the two earlier strikes were silent.
        t.strike();
        EXPECT_TRUE(t.check->spent);
        EXPECT_EQ(t.scene.service<Audio>()->voicesStarted(), 1u);
    }
}

TEST(BrickCheckStruck, WithItsFragmentSetTheBlockGivesWay) {
    StruckBlock t({kBaseTag});
    // The counter is static and keeps its value between tests, so only the difference means
    // anything.
    const long long fragmented = BrickCheck::counts.fragmented;
    t.strike();
    EXPECT_EQ(BrickCheck::counts.fragmented, fragmented + 1);
    // `strike` ends with a further frame, so the queued destruction has been carried out by now.
    EXPECT_EQ(t.scene.findWithTag(vocab::kTagBrick), nullptr);
}

}  // namespace
