// The welded building: stands untouched, and breaks only where it is hit.
#include <string>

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

// What one strike did, run in a building of its own.
struct StrikeOutcome {
    Vec3 at;
    int moved = 0;     // blocks more than 0.5 m from where they stood
    int farMoved = 0;  // of those beyond 10 m of the impact, more than 5 cm
    bool settled = false;  // all asleep by the end, ten seconds on
    long long broken = 0;
    bool tearsAHoleLocally() const { return moved >= 10 && farMoved == 0 && settled && broken > 0; }
};

StrikeOutcome strike(Vec3 impact) {
    Scene scene;
    PhysicsWorld& world = scene.setService(std::make_unique<PhysicsWorld>(scene));
    makeGround(scene);
    Building building = buildWeldedBuilding(scene, world);
    auto step = [&] { scene.frame(scene.time().fixedDeltaTime); };
    for (int i = 0; i < 50; ++i) step();
    GameObject& sphere = scene.create("sphere");
    sphere.setTag("sphere");
    sphere.setPosition(impact - Vec3{0, 0, 3});
    sphere.add<SphereCollider>(1.5f);
    RigidBody& rb = sphere.add<RigidBody>();
    rb.setMass(5000);
    rb.setLinearDrag(0.03f);
    rb.setAngularDrag(0.05f);
    sphere.add<RollOut>();
    step();
    rb.setVelocity({0, 0, 40});
    auto allAsleep = [&] {
        for (GameObject* o : building.blocks)
            if (!o->get<RigidBody>()->isSleeping()) return false;
        return true;
    };
    for (int i = 0; i < 500; ++i) step();
    StrikeOutcome out;
    out.at = impact;
    out.settled = allAsleep();
    out.broken = world.stats().jointsBroken;
    for (size_t i = 0; i < building.blocks.size(); ++i) {
        float d = distance(building.blocks[i]->position(), building.start[i]);
        if (d > 0.5f) ++out.moved;
        if (distance(building.start[i], impact) > 10 && !(d < 0.05f)) ++out.farMoved;
    }
    return out;
}

// A hit is chaotic: the solver's order alone decides whether one more weld
// gives way, and now and then a crack runs on past 10 m. So each hit is tried
// at five points 10 cm apart, and three of the five must tear a hole of ten
// blocks or more, leave everything beyond 10 m within 5 cm and settle.
class StrikeTest : public ::testing::TestWithParam<Vec3> {};

TEST_P(StrikeTest, AHeavySphereTearsAHoleAndTheRestKeepsItsShape) {
    int local = 0;
    std::string runs;
    for (float dx : {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}) {
        StrikeOutcome o = strike(GetParam() + Vec3{dx, 0, 0});
        if (o.tearsAHoleLocally()) ++local;
        runs += "\n  at x " + std::to_string(o.at.x) + ": " + std::to_string(o.moved) +
                " moved, " + std::to_string(o.farMoved) + " beyond 10 m moved, " +
                std::to_string(o.broken) + " joints broken, " + (o.settled ? "asleep" : "awake");
    }
    EXPECT_GE(local, 3) << runs;
}

// Into the middle of facade walls, at three storeys.
INSTANTIATE_TEST_SUITE_P(Hits, StrikeTest,
                         ::testing::Values(Vec3{11, 7, 0}, Vec3{11, 9, 0}, Vec3{6.6f, 5, 0}));

}  // namespace
}  // namespace bf::test
