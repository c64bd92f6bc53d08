/*
 * Flies a pooled rocket through a simulated weapons scene and follows it from launch to impact,
 * blast, fading and return to the pool. The field blastStep tracks this: it reads 1 after the
 * first frame of the blast, -1 while the explosion fades and 0 once the rocket is recycled. Some
 * tests let the rocket reach its target by flying, others call onContactBegin directly to set off
 * the blast at a known moment. Either way the rocket has to run one frame after the shot first,
 * which fireRocket takes care of.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/buildings/brick_check.h"
#include "game/weapons/rocket_controller.h"
#include "game/weapons/slow_time.h"
#include "weapons_fixture.h"

using namespace bf;
using test::WeaponsScene;

namespace {
// Selects the rocket, taps to shoot and returns the controller of the object the shot sent off,
// which has then been through one frame.
RocketController& fireRocket(WeaponsScene& w) {
    w.chooseWeapon("Rocket");
    w.tap();
    w.frames(1);  // its first run, before any contact can reach it
    auto* rc = w.shot->projectile()->get<RocketController>();
    EXPECT_NE(rc, nullptr);
    return *rc;
}
// Only the other object is filled in and the rest of the contact keeps its defaults, which is
// enough to set off an explosion without a flight.
Contact contactWith(GameObject& other) {
    Contact c;
    c.other = &other;
    return c;
}
// A block standing in the rocket's path, held in place.
GameObject& blockInTheWay(WeaponsScene& w, const char* name, Vec3 size) {
    GameObject& b = w.scene.create(name);
    b.setTag(vocab::kTagBrick);
    b.layer = vocab::kBricksLayer;
    b.setPosition({0, 9, 20});
    b.add<BoxCollider>(size);
    b.add<RigidBody>().setKinematic(true);
    return b;
}
// Flies the rocket until it blows up; false if it never does.
bool flyToImpact(WeaponsScene& w, RocketController& rc) {
    for (int i = 0; i < 200 && !rc.exploding; ++i) w.frames(1);
    return rc.exploding;
}
}  // namespace

TEST(Rocket, FliesStraightAndFasterEachStep) {
    WeaponsScene w;
    w.wall->setActive(false);
    w.wall->setActive(true);
    auto& rc = fireRocket(w);
    GameObject& r = rc.gameObject();
    Vec3 p0 = r.position();
    w.frames(1);
    Vec3 p1 = r.position();
    w.frames(1);
    Vec3 p2 = r.position();
    // The small allowance absorbs rounding in the two distances.
    EXPECT_GT(distance(p2, p1), distance(p1, p0) - 1e-4f);
    // The bonus grows by 0.2 a step, so the frame in fireRocket and the two here make 0.6. The
    // tolerance admits one step more or less.
    EXPECT_NEAR(rc.speedBonus, 0.2f * 3, 0.21f);
}

TEST(Rocket, FliesOnThroughGlassAndBlowsUpAtWhatIsBehind) {
    WeaponsScene w;
    blockInTheWay(w, "glass_block_x_4 pane", {6, 6, 0.5f});
    auto& rc = fireRocket(w);
    ASSERT_TRUE(flyToImpact(w, rc));
    // The pane stands at z = 20, so an explosion beyond 35 means the rocket got past it.
    EXPECT_GT(rc.gameObject().position().z, 35.0f);  // at the wall, 40 m out
}

TEST(Rocket, ABlockItStrikesJudgesTheContactByTheRocketThreshold) {
    WeaponsScene w;
    GameObject& block = blockInTheWay(w, "base_block target", {6, 6, 1});
    auto& check = block.add<BrickCheck>();
    check.brickTag = vocab::names(vocab::BlockKind::Base).brickTag;
    // The rocket itself moves by displacement, so the contact is slow: only a
    // zero threshold breaks on it, and only for a tag that has one.
    check.minMagnitude = 0;
    BrickCheck::drawOverride = [](int, int) { return 1; };  // stays whole
    auto& rc = fireRocket(w);
    bool hit = flyToImpact(w, rc);
    // Cleared before the ASSERT, which leaves the test on failure and would otherwise let the
    // static override reach later tests.
    BrickCheck::drawOverride = nullptr;
    ASSERT_TRUE(hit);
    // The block is centred on z = 20, so the rocket blew up on its near side.
    EXPECT_LT(rc.gameObject().position().z, 20.0f);
    EXPECT_TRUE(check.spent);
}

TEST(Rocket, ASlowMotionZoneSeesItPass) {
    WeaponsScene w;
    GameObject& level = w.scene.create("level");
    level.setPosition({0, 9, 15});
    auto& zone = *addSlowMotionZone(level, {10, 10, 4}).get<SlowTime>();
    fireRocket(w);
    float lowest = 1;
    bool started = false;
    // Runs until the zone has been busy and is idle again; the started flag keeps the loop from
    // ending before the rocket arrives.
    for (int i = 0; i < 1000 && (!started || zone.zoneBusy); ++i) {
        w.frames(1);
        started = started || zone.zoneBusy;
        lowest = std::min(lowest, w.scene.time().timeScale);
    }
    EXPECT_TRUE(started);
    EXPECT_FALSE(zone.zoneBusy);
    EXPECT_LT(lowest, zone.timeMin + 0.01f);
    EXPECT_EQ(w.scene.time().timeScale, zone.timeMax);
}

TEST(Rocket, BlastLastsExactlyOnePhysicsStepThenFadesAndRecycles) {
    WeaponsScene w(5);
    auto& rc = fireRocket(w);
    GameObject& r = rc.gameObject();
    rc.onContactBegin(contactWith(*w.wall));
    EXPECT_TRUE(rc.exploding);
    auto* blast = r.get<SphereCollider>();
    EXPECT_TRUE(blast->enabled());
    // The radius is the rocket size of 1.8 times 1.5, which is 2.7.
    EXPECT_FLOAT_EQ(blast->radius(), 1.8f * 1.5f);
    EXPECT_FLOAT_EQ(rc.rocketExplossion->startSize, 45.0f);
    EXPECT_NEAR(rc.rocketBoom->startSize, 14.4f, 1e-4);
    EXPECT_TRUE(rc.rocketPartsExplossion->gameObject().activeSelf());  // quality above 3
    EXPECT_NEAR(rc.rocketPartsExplossion->gameObject().localScale().x, 1.8f * 0.065f + 0.5f, 1e-5);
    // A second contact during the blast changes nothing.
    rc.onContactBegin(contactWith(*w.wall));
    w.frames(1);
    EXPECT_EQ(rc.blastStep, 1);
    EXPECT_TRUE(blast->enabled());
    // The collider has to stay on through one physics step for the blast to touch anything. The
    // second frame switches it off, hides the body and begins the fade.
    w.frames(1);
    EXPECT_EQ(rc.blastStep, -1);
    EXPECT_FALSE(blast->enabled());
    EXPECT_FALSE(rc.rocketBody->activeSelf());
    rc.onContactBegin(contactWith(*w.wall));  // fading: ignored too
    EXPECT_EQ(rc.blastStep, -1);
    for (int i = 0; i < 200 && r.activeSelf(); ++i) w.frames(1);
    EXPECT_FALSE(r.activeSelf());  // recycled once the explosion died out
    EXPECT_EQ(rc.blastStep, 0);
    EXPECT_TRUE(rc.rocketBody->activeSelf());
    EXPECT_FALSE(rc.rocketExplossion->gameObject().activeSelf());
}

TEST(Rocket, DebrisOnlyAboveQualityThree) {
    // Quality 3 is the boundary: debris needs a value strictly above it.
    for (int q : {0, 3}) {
        WeaponsScene w(q);
        auto& rc = fireRocket(w);
        rc.onContactBegin(contactWith(*w.wall));
        EXPECT_FALSE(rc.rocketPartsExplossion->gameObject().activeSelf()) << q;
    }
}

TEST(Rocket, HandedOutWhileFadingItDoesNotFly) {
    WeaponsScene w;
    auto& rc = fireRocket(w);
    rc.onContactBegin(contactWith(*w.wall));
    // Two frames take the rocket past its blast and into the fade.
    w.frames(2);
    ASSERT_EQ(rc.blastStep, -1);
    // The pool hands the same rocket out again (every other one is in use).
    GameObject& r = rc.gameObject();
    GameObject* again = nullptr;
    // Each spawn moves the queue on by one, so the loop stops once the fading rocket has come
    // round again.
    for (int i = 0; i < 6 && again != &r; ++i) {
        again = &w.pool->Spawn("rocket", {0, 0, 0}, Quat::identity());
        again->setActive(true);
    }
    ASSERT_EQ(again, &r);
    Vec3 p = r.position();
    w.frames(1);
    // It was activated at the spawn position, yet it must stay there because the old explosion is
    // still running.
    EXPECT_EQ(r.position(), p);
    // The fade still runs to its end and recycles the rocket, although it has been handed out
    // again.
    for (int i = 0; i < 200 && r.activeSelf(); ++i) w.frames(1);
    EXPECT_FALSE(r.activeSelf());
}

TEST(Rocket, ResetToPoolKeepsTheSpeedBonus) {
    WeaponsScene w;
    auto& rc = fireRocket(w);
    w.frames(3);
    float bonus = rc.speedBonus;
    EXPECT_GT(bonus, 0);
    w.pool->ReturnAll();
    EXPECT_FALSE(rc.gameObject().activeSelf());
    // The reset restores the body's visibility and freezes the rigid body again, but leaves the
    // bonus gathered in flight as it was.
    EXPECT_EQ(rc.speedBonus, bonus);
    EXPECT_TRUE(rc.rocketBody->activeSelf());
    EXPECT_EQ(rc.gameObject().get<RigidBody>()->constraints(), FreezeAll);
}
