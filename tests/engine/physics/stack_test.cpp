#include "physics_scene.h"

namespace bf::test {
namespace {

struct StackCase {
    const char* name;
    bool placedKinematic;  // as the game places blocks, then releases them
    int substeps, iterations;
};

class StackTest : public ::testing::TestWithParam<StackCase> {};

// Ten blocks stand ten seconds within a millimetre: released at rest as the
// game releases its blocks, or dropped in awake with a finer solver (Bullet's
// default solver lets an awake stack of ten sink and lean by centimetres).
TEST_P(StackTest, TenBlocksStandTenSeconds) {
    const StackCase& c = GetParam();
    PhysicsSettings settings;
    settings.substeps = c.substeps;
    settings.solverIterations = c.iterations;
    struct Stack : PhysicsScene {
        explicit Stack(PhysicsSettings s) : PhysicsScene(s) {}
        void TestBody() override {}
    } s(settings);
    s.ground();
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 10; ++i) {
        GameObject& b = s.box({0, 0.25f + 0.5f * float(i), 0}, Vec3{1, 0.5f, 1}, 10);
        if (c.placedKinematic) s.body(b).setKinematic(true);
        blocks.push_back(&b);
    }
    s.step();
    for (GameObject* b : blocks) s.body(*b).setKinematic(false);
    s.seconds(10);
    for (int i = 0; i < 10; ++i) {
        Vec3 p = blocks[size_t(i)]->position();
        EXPECT_LT(distance(p, {0, 0.25f + 0.5f * float(i), 0}), 1e-3f) << c.name << " block " << i;
    }
    EXPECT_TRUE(s.body(*blocks.back()).isSleeping());
    // Still a real stack: a ball dropped on it knocks the top block along.
    GameObject& ball = s.ball({0.4f, 7, 0}, 0.3f, 20);
    s.body(ball).setVelocity({0, -5, 0});
    s.seconds(1);
    EXPECT_GT(distance(blocks.back()->position(), {0, 4.75f, 0}), 0.01f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, StackTest,
                         ::testing::Values(StackCase{"released", true, 1, 10},
                                           StackCase{"awake", false, 8, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same scene and inputs give the same positions.
std::vector<Vec3> tumble() {
    Scene s;
    s.setService(std::make_unique<PhysicsWorld>(s));
    GameObject& g = s.create("ground");
    g.setPosition({0, -0.5f, 0});
    g.add<BoxCollider>(Vec3{50, 1, 50});
    std::vector<GameObject*> objs;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = s.create("o");
        o.setPositionAndRotation({float(i % 5) * 0.6f, 1 + float(i) * 0.7f, float(i % 3) * 0.4f},
                                 Quat::euler(float(i) * 17, float(i) * 31, 0));
        if (i % 2)
            o.add<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        else
            o.add<SphereCollider>(0.3f);
        o.add<RigidBody>();
        objs.push_back(&o);
    }
    for (int i = 0; i < 200; ++i) s.frame(0.02f);
    std::vector<Vec3> out;
    for (auto* o : objs) out.push_back(o->position());
    return out;
}

TEST(Determinism, SameSceneSamePositions) {
    auto a = tumble();
    auto b = tumble();
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace bf::test
