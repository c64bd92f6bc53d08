// The welded building: stands untouched, and breaks only where it is hit.
#include "physics_scene.h"
#include "welded_building.h"

namespace bf::test {
namespace {

class BuildingTest : public PhysicsScene {
protected:
    void SetUp() override {
        makeGround(scene);
        building = buildWeldedBuilding(scene, world, plan);
    }
    bool allAsleep() const {
        for (GameObject* o : building.blocks)
            if (!o->get<RigidBody>()->isSleeping()) return false;
        return true;
    }
    BuildingPlan plan;
    Building building;
};

TEST_F(BuildingTest, StandsThirtySecondsUntouchedAndAsleep) {
    ASSERT_GE(building.blocks.size(), 1000u);
    EXPECT_GT(building.joints, 2000);
    seconds(30);
    EXPECT_EQ(world.stats().jointsBroken, 0);
    EXPECT_EQ(world.stats().joints, building.joints);
    for (size_t i = 0; i < building.blocks.size(); ++i)
        ASSERT_EQ(building.blocks[i]->position(), building.start[i]) << building.blocks[i]->name;
    EXPECT_TRUE(allAsleep());
    EXPECT_EQ(world.stats().awakeBodies, 0);
}

// As the game's sphere does: some time after it lands, it rolls out.
class RollOut : public Behaviour<RollOut> {
public:
    void onContactBegin(const Contact& c) override {
        if (c.other->tag() == "base") startSequence(settle());
    }
    Sequence settle() {
        co_await waitSeconds(3);
        gameObject().get<RigidBody>()->setLinearDrag(1);
        gameObject().get<RigidBody>()->setAngularDrag(1);
    }
};

struct Strike {
    Vec3 at;  // where the sphere's centre meets the facade (z = 0)
};
class StrikeTest : public BuildingTest, public ::testing::WithParamInterface<Strike> {};

TEST_P(StrikeTest, AHeavySphereTearsAHoleAndTheRestKeepsItsShape) {
    seconds(1);
    Vec3 impact = GetParam().at;
    GameObject& sphere = ball(impact - Vec3{0, 0, 3}, 1.5f, 5000, "sphere");
    sphere.setTag("sphere");
    RigidBody& rb = body(sphere);
    rb.setLinearDrag(0.03f);
    rb.setAngularDrag(0.05f);
    sphere.add<RollOut>();
    step();
    rb.setVelocity({0, 0, 40});
    float asleepAt = -1;
    for (int i = 0; i < 500; ++i) {
        step();
        if (allAsleep()) {
            if (asleepAt < 0) asleepAt = float(i + 1) * scene.time().fixedDeltaTime;
        } else {
            asleepAt = -1;
        }
    }
    // How far the hole reaches back along the struck bay (its floor strip can
    // come down whole or in part) and how many blocks it takes turn on which
    // weld gives first, and so on the solver's order alone: across 14 orders
    // the strip dropped slabs up to 12 m behind the facade and 8 to 29 blocks
    // moved. Everything else beyond 10 m stayed within 5 cm.
    // The struck bay: out to its cross walls sideways, a storey up and down.
    auto inStruckBay = [&](Vec3 p) {
        return std::fabs(p.x - impact.x) < 0.6f * kPitch &&
               std::fabs(p.y - impact.y) < 1.2f * kWallSize.y;
    };
    int moved = 0;
    for (size_t i = 0; i < building.blocks.size(); ++i) {
        float d = distance(building.blocks[i]->position(), building.start[i]);
        if (d > 0.5f) ++moved;
        if (distance(building.start[i], impact) > 10 && !inStruckBay(building.start[i])) {
            EXPECT_LT(d, 0.05f) << building.blocks[i]->name << " at " << building.start[i].x << ","
                                << building.start[i].y << "," << building.start[i].z;
        }
    }
    EXPECT_GE(moved, 5);
    EXPECT_GE(asleepAt, 0) << "still awake after ten seconds";
    EXPECT_GT(world.stats().jointsBroken, 0);
}

// Into the middle of facade walls, at three storeys.
INSTANTIATE_TEST_SUITE_P(Hits, StrikeTest,
                         ::testing::Values(Strike{{11, 7, 0}}, Strike{{11, 9, 0}},
                                           Strike{{6.6f, 5, 0}}));

}  // namespace
}  // namespace bf::test
