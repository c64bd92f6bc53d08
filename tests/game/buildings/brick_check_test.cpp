/*
 * Checks what a contact does to a building block: whether it is hard enough, which damage level
 * the roll selects, and how the fragment set is placed. Contacts are made up and handed straight
 * to `onContactBegin`, and random draws are answered from `roll` and `flip`, so no physics runs
 * and each outcome is chosen by the test. Order matters: the interface runs a frame to load its
 * record, then `makeBlock` runs one in which the check copies the shares, and only then can `hit`
 * be called. Tests that alter the shares do so before `makeBlock`.
 */
#include "game/buildings/brick_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/platform/data_dir.h"
#include "game/buildings/building_fixture.h"
#include "game/buildings/vocabulary.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

const std::string kBase = vocab::names(vocab::BlockKind::Base).brickTag;
const std::string kBeams = vocab::names(vocab::BlockKind::Beams).brickTag;
const std::string kWindow = vocab::names(vocab::BlockKind::Window).brickTag;

// A block with its check and sound, the interface with the shares, and a pool
// holding two fragment sets of each level for the block's kind.
struct DamageFixture : testing::Test {
    // Declared first and so destroyed last: the directory outlives the scene, which may use it.
    test::TempDir dir;
    Scene scene;
    GameObject setTemplate{"set"};
    GameObject* block = nullptr;
    BrickCheck* check = nullptr;
    PoolGO* pool = nullptr;
    UiController* ui = nullptr;
    int roll = 50, flip = 1;
    // Counts every draw, so a test can show that a spent block no longer asks for any.
    int draws = 0;

    DamageFixture() {
        platform::setDataDirectoryOverride(dir.path());
        scene.setService(std::make_unique<Audio>());
        setTemplate.createChild("part");
        // One hook serves both draws and tells them apart by the upper bound: 100 is the level
        // roll, anything else the flip. It captures `this` in a static, so the destructor has to
        // clear it.
        BrickCheck::drawOverride = [this](int lo, int hi) {
            EXPECT_EQ(lo, 1);
            ++draws;
            return hi == 100 ? roll : flip;
        };
        GameObject& uiObj = scene.create("interface");
        uiObj.setTag(vocab::kTagUiController);
        ui = &uiObj.add<UiController>();
        scene.frame(0.01f);  // the interface loads its record first
    }
    ~DamageFixture() override {
        BrickCheck::drawOverride = nullptr;
        platform::setDataDirectoryOverride({});
    }

    // May be called several times in a test. Each call adds a pool and a block, and `pool`,
    // `block` and `check` then point to the newest ones.
    void makeBlock(const std::string& brickTag, Quat rotation = Quat::identity()) {
        GameObject poolTemplate("pool");
        auto& p = poolTemplate.add<PoolGO>();
        // Two sets per level, so that taking one leaves a different one in front; `front` relies
        // on this to show that a level has spawned.
        for (int level = 1; level <= 3; ++level)
            p.allPools.push_back({vocab::fragmentPoolName(brickTag, level), Ref<GameObject>(setTemplate), 2});
        pool = scene.instantiate(poolTemplate).get<PoolGO>();

        GameObject& b = scene.create("block");
        b.setTag(vocab::kTagBrick);
        // Away from the origin, so a fragment set left at its default place can't pass for one put
        // where the block stood.
        b.setPositionAndRotation({1, 2, 3}, rotation);
        auto& sound = b.add<AudioSource>();
        auto clip = std::make_shared<AudioClip>();
        clip->samples.assign(44100, 0);
        sound.clip = clip;
        check = &b.add<BrickCheck>();
        check->brickTag = brickTag;
        check->minMagnitude = 10;
        block = &b;
        scene.frame(0.01f);  // first run: shares copied
    }

    // The velocity has a single component, so its length is exactly `speed` and threshold cases
    // can be set to the last bit.
    void hit(const char* tag, float speed) {
        GameObject& other = scene.create("other");
        other.setTag(tag);
        Contact c;
        c.other = &other;
        c.relativeVelocity = {0, 0, speed};
        check->onContactBegin(c);
    }
    // Counts voices over the whole scene since it began; a test that loops over several blocks
    // must compare against an earlier reading.
    uint64_t plays() const { return scene.service<Audio>()->voicesStarted(); }
    // The front of a level's queue moves on when that level spawns.
    GameObject* front(int level) const {
        return pool->queue(vocab::fragmentPoolName(check->brickTag, level)).front().get();
    }
};

// Thresholds are inclusive, and the factor on `minMagnitude` depends on the tag: 1 for spheres and
// rockets, 0.6 for bricks, 1.6 for brick parts, 1.4 for the base. `nextafter` gives the closest
// float below a bound. Precision matters: in float 10 * 0.6f is exactly 6, but in double it is
// about 6.0000002, and a speed of 6 would fall short.
TEST_F(DamageFixture, ThresholdsPerTagInSinglePrecision) {
    struct Case {
        const char* tag;
        float speed;
        bool breaks;
    };
    const float m = 10;
    const Case cases[] = {
        {vocab::kTagSphere, m, true},
        {vocab::kTagSphere, std::nextafter(m, 0.0f), false},
        {vocab::kTagRocket, m, true},
        {vocab::kTagBrick, m * 0.6f, true},
        {vocab::kTagBrick, m * 0.59f, false},
        {vocab::kTagBrickPart, m * 1.6f, true},
        {vocab::kTagBrickPart, std::nextafter(m * 1.6f, 0.0f), false},
        {vocab::kTagBase, m * 1.4f, true},
        {vocab::kTagBase, std::nextafter(m * 1.4f, 0.0f), false},
        {"Untagged", 1000, false},
        {vocab::kTagUiController, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        makeBlock(kBase);
        roll = 65;  // a bound: nothing but spent, so the block is still there to look at
        hit(c.tag, c.speed);
        EXPECT_EQ(check->spent, c.breaks);
        // The speed is recorded whether or not the contact breaks the block, even for tags that
        // never do.
        EXPECT_FLOAT_EQ(check->impactSpeed, c.speed);
        scene.frame(0.01f);
        EXPECT_FALSE(block->destroyQueued());
    }
}

// A roll under the first share leaves the block standing but spent. Contacts after that must
// change nothing: no sound, no fragment set, not even a draw, however hard they are.
TEST_F(DamageFixture, WholeOutcomePlaysOnceAndNeverBreaksAgain) {
    makeBlock(kBase);
    GameObject* first = front(1);
    roll = 10;  // below the default 65
    hit(vocab::kTagSphere, 50);
    EXPECT_TRUE(check->spent);
    EXPECT_EQ(plays(), 1u);
    EXPECT_TRUE(check->hitSound->isPlaying());
    for (int i = 0; i < 3; ++i) {
        roll = 70;  // would be level 1 on a live block
        hit(vocab::kTagSphere, 500);
        hit(vocab::kTagRocket, 500);
        scene.frame(0.01f);
    }
    EXPECT_EQ(plays(), 1u);
    EXPECT_FALSE(block->destroyQueued());
    EXPECT_EQ(front(1), first);
    EXPECT_EQ(draws, 2);  // one roll and one flip, then nothing
}

TEST_F(DamageFixture, SharesAreCopiedOnceAtFirstRun) {
    // Different from the defaults in all three shares, so the checks below can't pass on values
    // the block started with.
    ui->data->PartsLvlZero = 0;
    ui->data->PartsLvlOne = 100;
    ui->data->PartsLvlTwo = 0;
    makeBlock(kBase);
    ui->data->PartsLvlZero = 100;  // later changes reach only later blocks
    EXPECT_EQ(check->uiController.get(), ui);
    EXPECT_EQ(check->partsLvlZero, 0);
    EXPECT_EQ(check->partsLvlOne, 100);
    EXPECT_EQ(check->partsLvlTwo, 0);
}

// The shares add up to bounds, and a roll must lie strictly between two of them. With 65/20/10 the
// bounds are 65, 85 and 95: 64 gives 0, 66 gives 1, 86 gives 2 and 96 gives 3, while a roll equal
// to a bound gives 0. With all shares at 0 the bounds coincide at 0, so a roll of 1 is already
// above them and gives 3.
TEST(FragmentLevel, StrictBoundsGiveNothingOnTheEdges) {
    struct Case {
        int z, o, t, roll, level;
    };
    const Case cases[] = {
        {100, 0, 0, 1, 0},   {100, 0, 0, 99, 0}, {100, 0, 0, 100, 0},
        {0, 100, 0, 1, 1},   {0, 100, 0, 99, 1}, {0, 100, 0, 100, 0},
        {65, 20, 10, 64, 0}, {65, 20, 10, 65, 0}, {65, 20, 10, 66, 1}, {65, 20, 10, 84, 1},
        {65, 20, 10, 85, 0}, {65, 20, 10, 86, 2}, {65, 20, 10, 94, 2}, {65, 20, 10, 95, 0},
        {65, 20, 10, 96, 3}, {65, 20, 10, 100, 3}, {0, 0, 0, 1, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fragmentLevel(c.roll, c.z, c.o, c.t), c.level)
            << c.z << "/" << c.o << "/" << c.t << " roll " << c.roll;
}

// Level 0 covers two outcomes, which the sound separates: a roll below the first share plays it, a
// roll on a bound plays nothing. With one share at 100 a bound lies at 100, so that roll spends
// the block without sound or fragments.
TEST_F(DamageFixture, RollOfOneHundredGivesNothingWithAllOnOneShare) {
    struct Case {
        int z, o, roll;
        uint64_t plays;
        int level;
    };
    const Case cases[] = {
        {100, 0, 1, 1, 0}, {100, 0, 99, 1, 0}, {100, 0, 100, 0, 0},
        {0, 100, 1, 0, 1}, {0, 100, 99, 0, 1}, {0, 100, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.z) + "/" + std::to_string(c.o) + " roll " + std::to_string(c.roll));
        ui->data->PartsLvlZero = c.z;
        ui->data->PartsLvlOne = c.o;
        ui->data->PartsLvlTwo = 0;
        const uint64_t before = plays();
        makeBlock(kBase);
        // Read before the hit, because spawning moves the queue on.
        GameObject* first = front(1);
        roll = c.roll;
        hit(vocab::kTagSphere, 50);
        EXPECT_TRUE(check->spent);
        EXPECT_EQ(plays() - before, c.plays);
        EXPECT_EQ(block->destroyQueued(), c.level != 0);
        EXPECT_EQ(front(1) != first, c.level == 1);
        // Carries out the queued destruction before the next case builds its block.
        scene.frame(0.01f);
    }
}

TEST_F(DamageFixture, FragmentSetTakesTheBlocksPlaceTurnedOnItsOwnSide) {
    // The 90 degree tilt lays the block's own Y axis on its side. On an upright block a half turn
    // about its own Y and one about the world's Y would be the same, and the test couldn't tell
    // the two orders of multiplication apart.
    const Quat turn = Quat::euler(0, 30, 90);
    makeBlock(kBase, turn);
    GameObject* set = front(2);
    // With the default shares 90 lies between 85 and 95. The speed of 16 is just at the brick-part
    // threshold, 10 * 1.6.
    roll = 90;  // level 2 with the defaults
    flip = 2;   // half turn about the block's own Y
    hit(vocab::kTagBrickPart, 16);
    EXPECT_EQ(check->fragmentPoolName, "base_block_2");
    EXPECT_TRUE(set->activeSelf());
    EXPECT_EQ(set->position(), block->position());
    // Multiplying the flip on the right applies it in the block's own axes; the reversed product
    // checked below would turn about the world's Y.
    const Quat own = turn * Quat::euler(0, 180, 0);
    EXPECT_TRUE(test::sameRotation(set->rotation(), own));
    EXPECT_FALSE(test::sameRotation(set->rotation(), Quat::euler(0, 180, 0) * turn, 1.0));
    scene.frame(0.01f);
    EXPECT_EQ(scene.findWithTag(vocab::kTagBrick), nullptr);  // the block is gone
    // The set must outlast the block it replaces, so it is checked again after the frame that
    // removes the block.
    EXPECT_TRUE(set->activeSelf());
}

// Beams and windows are never turned upside down: draws 1 and 2 both give the half turn about Y,
// and 3 leaves them as they are. The base kind has three distinct turns, and none of them is
// identity.
TEST(FragmentFlip, UprightKindsOnlyTurnAboutY) {
    const Quat y180 = Quat::euler(0, 180, 0);
    for (const std::string& tag : {kBeams, kWindow}) {
        EXPECT_EQ(fragmentFlip(tag, 1), y180);
        EXPECT_EQ(fragmentFlip(tag, 2), y180);
        EXPECT_EQ(fragmentFlip(tag, 3), Quat::identity());
    }
    EXPECT_EQ(fragmentFlip(kBase, 1), Quat::euler(180, 180, 0));
    EXPECT_EQ(fragmentFlip(kBase, 2), y180);
    EXPECT_EQ(fragmentFlip(kBase, 3), Quat::euler(180, 0, 0));
    // Euler(180, 180, 0) is the half turn about Z.
    EXPECT_TRUE(test::sameRotation(fragmentFlip(kBase, 1), Quat::angleAxis(180, {0, 0, 1})));
}

TEST_F(DamageFixture, BeamsWithFlipThreeKeepTheirOrientationExactly) {
    const Quat turn = Quat::euler(90, 37, 0);
    makeBlock(kBeams, turn);
    // Read back from the block, so the exact comparisons below are made against the rotation it
    // really holds.
    const Quat before = block->rotation();
    GameObject* set = front(3);
    // Above the last bound of 95, so level 3. With flip 3 the turn is identity, and the set must
    // then match the block exactly, with no tolerance.
    roll = 98;  // level 3
    flip = 3;
    hit(vocab::kTagRocket, 10);
    EXPECT_EQ(block->rotation(), before);
    EXPECT_EQ(set->rotation(), before);
}

}  // namespace
