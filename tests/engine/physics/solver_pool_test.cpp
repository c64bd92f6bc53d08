// The solver's working arrays follow what the steps need: a collapse's are
// kept while it goes on and given back once it is over.
#include "engine/physics/solver.h"
#include "physics_scene.h"
#include "welded_building.h"

namespace bf::test {
namespace {

class SolverPoolTest : public PhysicsScene {
protected:
    size_t poolBytes() const { return world.stats().solverPoolBytes; }
    static constexpr int kWindow = bf::detail::Solver::kWindowSteps;
};

TEST_F(SolverPoolTest, ACollapsesArraysAreKeptWhileItFallsAndGivenBackAfter) {
    GameObject& ground = makeGround(scene);
    const BuildingPlan plan{.cellsX = 3, .cellsZ = 3, .storeys = 3};
    const Building building = buildWeldedBuilding(scene, world, plan);
    step(10);
    EXPECT_LT(poolBytes(), 64u * 1024) << "asleep, it needs no solver";

    // Its footing gone, the whole building falls welded: every joint is solved each step.
    scene.destroy(ground);
    step(kWindow);
    const size_t falling = poolBytes();
    ASSERT_GT(falling, 512u * 1024);
    step(2 * kWindow);
    EXPECT_GE(poolBytes(), falling * 3 / 4) << "still needed: kept, not freed each window";

    for (GameObject* block : building.blocks) scene.destroy(*block);
    step(2 * kWindow);
    EXPECT_LT(poolBytes(), falling / 10);
    EXPECT_EQ(world.stats().bodies, 0);
}

}  // namespace
}  // namespace bf::test
