/*
 * Checks what handlers are told when bodies meet. Recorders gather the callbacks while the scene
 * steps, and the tests then count them and look at the other object, normal and velocity in each.
 * Counts matter as much as contents: a pair reports once when it starts touching, and again only
 * after it has parted.
 */
#include "engine/core/log.h"
#include "physics_scene.h"

namespace bf::test {
namespace {

using ContactTest = PhysicsScene;

TEST_F(ContactTest, BeginsOncePerTouchingPairOnBothSides) {
    GameObject& g = ground();
    Recorder& onGround = g.add<Recorder>();
    GameObject& b = ball({0, 2, 0}, 0.5f, 2);
    Recorder& onBall = b.add<Recorder>();
    seconds(3);  // falls, bounces (no restitution), rests, sleeps
    // Resting on the ground for many steps, and falling asleep there, must not add further
    // reports.
    ASSERT_EQ(onBall.contacts.size(), 1u);
    ASSERT_EQ(onGround.contacts.size(), 1u);
    const Contact& c = onBall.contacts[0];
    EXPECT_EQ(c.other, &g);
    EXPECT_EQ(c.otherCollider, g.get<Collider>());
    // The ball's underside starts 1.5 m up, so it lands at about 5.4 m/s. The value is the other's
    // velocity minus one's own, hence positive here; the tolerance leaves room for stepping in
    // fixed intervals.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.25f);  // ground minus ball
    EXPECT_NEAR(c.normal.y, 1, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(c.point.y, 0, 0.05f);
    EXPECT_EQ(onGround.contacts[0].other, &b);
    EXPECT_NEAR(onGround.contacts[0].normal.y, -1, 1e-3f);
    // Lifted off and dropped again: a new pair.
    b.setPosition({0, 2, 0});
    seconds(2);
    EXPECT_EQ(onBall.contacts.size(), 2u);
}

TEST_F(ContactTest, HeadOnHitReportsTheRelativeVelocityBeforeTheSolver) {
    GameObject& a = ball({-3, 0, 0}, 0.5f, 1, "a");
    GameObject& b = ball({3, 0, 0}, 0.5f, 1, "b");
    for (GameObject* o : {&a, &b}) body(*o).setUseGravity(false);
    Recorder& ra = a.add<Recorder>();
    Recorder& rb = b.add<Recorder>();
    step();
    body(a).setVelocity({5, 0, 0});
    body(b).setVelocity({-5, 0, 0});
    seconds(1);
    ASSERT_EQ(ra.contacts.size(), 1u);
    ASSERT_EQ(rb.contacts.size(), 1u);
    // For a, the other's -5 minus its own 5 gives -10; b sees the same with the sign turned.
    EXPECT_NEAR(ra.contacts[0].relativeVelocity.x, -10, 1e-3f);
    EXPECT_NEAR(rb.contacts[0].relativeVelocity.x, 10, 1e-3f);
    EXPECT_LT(body(a).velocity().x, 0.5f);  // and the solver then stopped them
}

TEST_F(ContactTest, KinematicAndFrozenBodiesReportContactsWithDynamicOnes) {
    ground();
    // It already touches the ground from the start, which is what makes the count of one below
    // telling.
    GameObject& k = box({0, 0.5f, 0}, Vec3::one(), 1, "kinematic");
    body(k).setKinematic(true);
    Recorder& rk = k.add<Recorder>();
    GameObject& f = box({3, 3, 0}, Vec3::one(), 1, "frozen");
    body(f).setConstraints(FreezeAll);
    Recorder& rf = f.add<Recorder>();
    GameObject& onK = box({0, 2, 0}, Vec3::one(), 1, "onK");
    GameObject& onF = box({3, 5, 0}, Vec3::one(), 1, "onF");
    seconds(2);
    ASSERT_EQ(rk.contacts.size(), 1u);  // not the ground: kinematic and static do not meet
    EXPECT_EQ(rk.contacts[0].other, &onK);
    ASSERT_EQ(rf.contacts.size(), 1u);
    EXPECT_EQ(rf.contacts[0].other, &onF);
    // Frozen body's centre 3, plus two half boxes of 0.5. It hangs in the air, so only its
    // constraints keep it there.
    EXPECT_NEAR(onF.position().y, 4, 0.02f);  // the frozen body holds it up
    EXPECT_NEAR(f.position().y, 3, 1e-6f);
}

TEST_F(ContactTest, TriggerEntryIsReportedOnceToBothSides) {
    GameObject& zone = scene.create("zone");
    zone.setPosition({0, 0, 0});
    // The zone has no body; the ball's body alone is enough for both sides to be told.
    zone.add<BoxCollider>(Vec3{4, 1, 4}).setTrigger(true);
    Recorder& rz = zone.add<Recorder>();
    GameObject& b = ball({0, 3, 0}, 0.25f);
    Recorder& rb = b.add<Recorder>();
    seconds(2);  // falls through it and beyond
    ASSERT_EQ(rz.triggers.size(), 1u);
    EXPECT_EQ(rz.triggers[0], b.get<Collider>());
    ASSERT_EQ(rb.triggers.size(), 1u);
    EXPECT_EQ(rb.triggers[0], zone.get<Collider>());
    EXPECT_TRUE(rz.contacts.empty());
    EXPECT_LT(b.position().y, -5);  // triggers do not stop anything
    // At height 2 the ball is wholly above the zone, whose top is at 0.5, so falling in again
    // counts as a new entry. Clearing the velocity makes it a fresh fall from rest.
    b.setPosition({0, 2, 0});
    body(b).setVelocity({});
    seconds(1);
    EXPECT_EQ(rz.triggers.size(), 2u);
}

class Thrower : public Behaviour<Thrower> {
public:
    void onContactBegin(const Contact&) override { throw std::runtime_error("boom"); }
};

TEST_F(ContactTest, AHandlerThatThrowsIsLoggedAndOthersStillRun) {
    // Must exist before the steps run, since it is asked afterwards for what was logged during
    // them.
    log::Capture logs;
    ground();
    GameObject& b = ball({0, 1, 0});
    // Shares the object with the recorder and is added first, so both handlers are due for the
    // same contact and the exception must not cost the recorder its call.
    b.add<Thrower>();
    Recorder& r = b.add<Recorder>();
    seconds(1);
    EXPECT_EQ(r.contacts.size(), 1u);
    EXPECT_TRUE(logs.contains("boom"));
}

}  // namespace
}  // namespace bf::test
