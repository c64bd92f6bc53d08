// Sleepers hold still only while they stand on something: released at rest,
// or left behind when what held them goes, a body or welded group that
// stands on nothing falls.
#include <map>

#include "physics_scene.h"
#include "welded_building.h"

namespace bf::test {
namespace {

class SupportTest : public PhysicsScene {
public:
    // Placed kinematic, then let go at rest, as the game releases its blocks.
    GameObject& released(Vec3 at, Vec3 size = Vec3::one()) {
        GameObject& o = box(at, size, 10);
        body(o).setKinematic(true);
        held.push_back(&o);
        return o;
    }
    void release() {
        step();
        for (GameObject* o : held) body(*o).setKinematic(false);
        held.clear();
    }
    static void weld(GameObject& a, GameObject& b) {
        a.add<FixedJoint>().setConnectedBody(b.get<RigidBody>());
    }
    std::vector<GameObject*> held;
};

struct ReleaseCase {
    const char* name;
    void (*build)(SupportTest&, std::vector<GameObject*>& watched);
    bool falls;
};

class ReleaseTest : public SupportTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, ABodyLetGoAtRestSleepsOnlyWhereItStands) {
    SupportTest& t = *this;
    t.ground();
    std::vector<GameObject*> watched;
    GetParam().build(t, watched);
    std::vector<Vec3> start;
    for (GameObject* o : watched) start.push_back(o->position());
    t.release();
    t.seconds(3);
    for (size_t i = 0; i < watched.size(); ++i) {
        SCOPED_TRACE(i);
        if (GetParam().falls) {
            EXPECT_LT(watched[i]->position().y, start[i].y - 1);
        } else {
            EXPECT_EQ(watched[i]->position(), start[i]);
        }
        EXPECT_TRUE(body(*watched[i]).isSleeping());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseTest,
    ::testing::Values(ReleaseCase{"InMidAir",
                                  [](SupportTest& t, std::vector<GameObject*>& w) {
                                      w.push_back(&t.released({0, 3, 0}));
                                  },
                                  true},
                      ReleaseCase{"WeldedPairInMidAir",
                                  [](SupportTest& t, std::vector<GameObject*>& w) {
                                      GameObject& a = t.released({0, 3, 0});
                                      GameObject& b = t.released({1, 3, 0});
                                      SupportTest::weld(a, b);
                                      w = {&a, &b};
                                  },
                                  true},
                      ReleaseCase{"OnTheGround",
                                  [](SupportTest& t, std::vector<GameObject*>& w) {
                                      w.push_back(&t.released({0, 0.5f, 0}));
                                  },
                                  false},
                      ReleaseCase{"OnABlock",
                                  [](SupportTest& t, std::vector<GameObject*>& w) {
                                      w.push_back(&t.released({0, 0.5f, 0}));
                                      w.push_back(&t.released({0, 1.5f, 0}));
                                  },
                                  false},
                      ReleaseCase{"WeldedBesideABlockThatStands",
                                  [](SupportTest& t, std::vector<GameObject*>& w) {
                                      GameObject& post = t.released({0, 1, 0}, {1, 2, 1});
                                      GameObject& arm = t.released({1, 1.5f, 0});
                                      SupportTest::weld(arm, post);
                                      w = {&post, &arm};
                                  },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A block resting on another, unwelded, and how the one below goes away.
struct LossCase {
    const char* name;
    void (*remove)(Scene&, GameObject& below);
};

class LossTest : public SupportTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, ABlockFallsWhenWhatItStoodOnGoes) {
    SupportTest& t = *this;
    t.ground();
    GameObject& below = t.released({0, 0.5f, 0});
    GameObject& above = t.released({0, 1.5f, 0});
    // Touching the upper block's side: a wall does not hold what slides along it.
    GameObject& wall = t.released({1, 1, 0}, {1, 2, 1});
    t.release();
    t.seconds(1);
    ASSERT_EQ(above.position().y, 1.5f);
    GetParam().remove(t.scene, below);
    t.seconds(3);
    EXPECT_NEAR(above.position().y, 0.5f, 0.05f);
    EXPECT_TRUE(body(above).isSleeping());
    EXPECT_LT(distance(wall.position(), {1, 1, 0}), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LossTest,
    ::testing::Values(
        LossCase{"Destroyed", [](Scene& s, GameObject& o) { s.destroy(o); }},
        LossCase{"Deactivated", [](Scene&, GameObject& o) { o.setActive(false); }},
        // As a fragmenting block goes: its collider first, the body at the frame's end.
        LossCase{"ColliderOffThenDestroyed",
                 [](Scene& s, GameObject& o) {
                     o.get<BoxCollider>()->setEnabled(false);
                     s.destroy(o);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The support sinks away under the sleeper, slower than anything that would
// wake it by coming near: the end of their contact wakes it.
TEST_F(SupportTest, ABlockFollowsWhatItStoodOnWhenThatSinksAway) {
    GameObject& slab = released({0, 2, 0}, {3, 0.5f, 1});
    body(slab).setUseGravity(false);
    release();
    step();
    body(slab).sleep();  // a fixed anchor where it floats
    GameObject& above = released({0, 2.75f, 0});
    release();
    seconds(1);
    ASSERT_TRUE(body(above).isSleeping());
    for (int i = 0; i < 150; ++i) {
        body(slab).setVelocity({0, -0.3f, 0});
        step();
    }
    EXPECT_NEAR(above.position().y - slab.position().y, 0.75f, 0.05f);
}

// What holds a body, as the world reports it: its joints, and what touches it
// (within 2 cm, on layers that meet, triggers aside).
TEST_F(SupportTest, JointsAndTouchingCollidersHoldABody) {
    ground();
    GameObject& zone = scene.create("zone");
    zone.setPosition({10, 5, 0});
    zone.add<BoxCollider>(Vec3{4, 4, 4}).setTrigger(true);
    struct Case {
        const char* what;
        Vec3 at;
        bool jointed, touching;
    };
    const Case cases[] = {
        {"on the ground", {0, 0.5f, 0}, false, true},
        {"a centimetre above it", {3, 0.51f, 0}, false, true},
        {"five centimetres above it", {6, 0.55f, 0}, false, false},
        {"inside a trigger only", {10, 5, 0}, false, false},
        {"welded to a body half a metre away", {20, 5, 0}, true, false},
    };
    std::vector<GameObject*> boxes;
    for (const Case& c : cases) {
        GameObject& o = box(c.at);
        body(o).setUseGravity(false);
        boxes.push_back(&o);
    }
    GameObject& partner = box({21.5f, 5, 0});
    body(partner).setUseGravity(false);
    weld(*boxes[4], partner);
    step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(world.isJointed(body(*boxes[i])), cases[i].jointed);
        EXPECT_EQ(world.isTouching(body(*boxes[i])), cases[i].touching);
    }
    GameObject& elsewhere = box({0, 3, 0});
    body(elsewhere).setUseGravity(false);
    world.setLayerCollision(0, 3, false);
    elsewhere.layer = 3;
    elsewhere.setPosition({0, 0.5f, 3});
    step();
    EXPECT_FALSE(world.isTouching(body(elsewhere)));  // its layer does not meet the ground's
}

// Thin parts tumbled onto ground as wide as the game's come to rest touching it.
TEST_F(SupportTest, PartsAtRestOnAVeryWideGroundTouchIt) {
    GameObject& g = scene.create("ground");
    g.setPosition({0, -0.5f, 0});
    g.add<BoxCollider>(Vec3{2000, 1, 2000});
    std::vector<GameObject*> parts;
    for (int i = 0; i < 40; ++i) {
        GameObject& p = box({float(i % 8) * 2 - 8, 1 + float(i % 3), float(i / 8) * 2 - 5},
                            {0.8f, 0.5f, 0.1f}, 5);
        p.setRotation(Quat::euler(float(i) * 37, float(i) * 53, float(i) * 71));
        parts.push_back(&p);
    }
    seconds(6);
    for (GameObject* p : parts) {
        ASSERT_TRUE(body(*p).isSleeping());
        EXPECT_TRUE(world.isTouching(body(*p))) << p->position().x << " " << p->position().z;
    }
}

// A welded beam on posts loses posts: it stays up while its weight lies over
// the posts left, and topples off the last one when it does not.
struct PostsCase {
    const char* name;
    std::vector<int> removed;  // posts under beam blocks 0, 2 and 3
    bool falls;
};

class PostsTest : public SupportTest, public ::testing::WithParamInterface<PostsCase> {};

TEST_P(PostsTest, ABeamStaysUpOnlyWhileItsWeightLiesOverWhatItStandsOn) {
    SupportTest& t = *this;
    t.ground();
    std::vector<GameObject*> beam;
    for (int i = 0; i < 4; ++i) {
        beam.push_back(&t.released({float(i), 1.5f, 0}));
        if (i > 0) weld(*beam[size_t(i) - 1], *beam[size_t(i)]);
    }
    std::map<int, GameObject*> posts;
    for (int i : {0, 2, 3}) {
        posts[i] = &t.released({float(i), 0.5f, 0});
        weld(*posts[i], *beam[size_t(i)]);
    }
    t.release();
    t.seconds(1);
    ASSERT_EQ(beam[3]->position().y, 1.5f);
    for (int i : GetParam().removed) t.scene.destroy(*posts[i]);
    t.seconds(3);
    if (GetParam().falls)
        EXPECT_LT(beam[3]->position().y, 1.0f);
    else
        EXPECT_NEAR(beam[3]->position().y, 1.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Posts, PostsTest,
                         ::testing::Values(PostsCase{"EndPostGone", {3}, false},
                                           PostsCase{"OnlyTheFirstPostLeft", {2, 3}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A welded tower loses one wall of its ground floor and stands on the rest,
// or loses the whole ground floor and comes down onto the ground.
class TowerTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(TowerTest, StandsOnWhatIsLeftOfItsGroundFloorOrComesDown) {
    const bool wholeFloor = GetParam();
    makeGround(scene);
    BuildingPlan plan;
    plan.cellsX = plan.cellsZ = 1;
    plan.storeys = 4;
    Building tower = buildWeldedBuilding(scene, world, plan);
    seconds(0.5f);
    std::vector<size_t> upper;
    bool shot = false;
    for (size_t i = 0; i < tower.blocks.size(); ++i) {
        if (tower.start[i].y > kWallSize.y) {
            upper.push_back(i);
        } else if (wholeFloor || !shot) {
            scene.destroy(*tower.blocks[i]);
            shot = true;
        }
    }
    seconds(4);
    for (size_t i : upper) {
        SCOPED_TRACE(tower.blocks[i]->name);
        float drop = tower.start[i].y - tower.blocks[i]->position().y;
        if (wholeFloor)
            EXPECT_GT(drop, kWallSize.y * 0.75f);
        else
            EXPECT_LT(drop, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(GroundFloor, TowerTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "AllShotAway" : "OneWallShotAway";
                         });

}  // namespace
}  // namespace bf::test
