// A welded building of N blocks in the five seconds after a 5,000 kg sphere
// strikes it at 40 m/s: through our layer, and the same blocks and joints
// straight in Bullet with its own islands. Also the standing building.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/engine/physics/raw_bullet_building.h"
#include "../tests/engine/physics/welded_building.h"

using namespace bf;
using namespace bf::test;

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsAfterHit = 250;  // five seconds
// Where the sphere is aimed. Both launches start it 3 m short of this point in z and send it along
// +z.
const Vec3 kImpact{1.5f * kPitch, 7, 0};

// Picks the size class that a request falls into, not an exact count: 1000 gives 1,008 blocks, and
// anything above 2000 gives the largest plan. The blocks counter therefore reports what was really
// built.
BuildingPlan planFor(int blocks) {
    BuildingPlan s;
    if (blocks <= 1000) {
        s.cellsX = s.cellsZ = 4;  // 1,008 blocks
        s.storeys = 14;
    } else if (blocks <= 2000) {
        s.cellsX = s.cellsZ = 6;  // 2,028
        s.storeys = 13;
    } else {
        s.cellsX = s.cellsZ = 8;  // 4,080
        s.storeys = 15;
    }
    return s;
}

// The scene owns the physics world and the reference only points at it, so scene must stay
// declared before world.
struct Ours {
    Scene scene;
    PhysicsWorld& world;
    Building building;
    explicit Ours(const BuildingPlan& plan)
        : world(scene.setService(std::make_unique<PhysicsWorld>(scene))) {
        makeGround(scene);
        building = buildWeldedBuilding(scene, world, plan);
        // One frame runs before any launch or timing, so the measured steps start from a building
        // that has already been through a frame.
        scene.frame(kStep);
    }
    // With a radius of 1.5 the leading face starts 1.5 m short of the impact point. At 40 m/s the
    // sphere covers about 0.8 m per step.
    void launch() {
        GameObject& s = scene.create("sphere");
        s.setTag("sphere");
        s.setPosition(kImpact - Vec3{0, 0, 3});
        s.add<SphereCollider>(1.5f);
        RigidBody& rb = s.add<RigidBody>();
        rb.setMass(5000);
        rb.setLinearDrag(0.03f);
        rb.setVelocity({0, 0, 40});
    }
};

void report(benchmark::State& state, size_t blocks) {
    state.counters["blocks"] = double(blocks);
    // The rate divides simulated seconds by measured time: 250 steps are 5 s, so 2.5 s of measured
    // time reads as 2, twice real time.
    state.counters["sim_s_per_s"] =
        benchmark::Counter(double(state.iterations()) * kStep, benchmark::Counter::kIsRate);
}

// Iterations are successive steps of one collapse, not repeats of it, so the cost changes as the
// building breaks up.
void BM_PhysicsStep_Ours(benchmark::State& state) {
    Ours o(planFor(int(state.range(0))));
    o.launch();
    for (auto _ : state) o.scene.frame(kStep);
    report(state, o.building.blocks.size());
    state.counters["joints_broken"] = double(o.world.stats().jointsBroken);
}

void BM_PhysicsStep_RawBullet(benchmark::State& state) {
    BuildingPlan plan = planFor(int(state.range(0)));
    // Serves as the source of blocks and joints and is not stepped in the loop; only the raw copy
    // is.
    Ours o(plan);  // the same blocks and joints
    RawBulletBuilding raw(o.building, plan, o.world.settings());
    // Position, velocity, radius and mass must match launch(), or the two results cannot be
    // compared.
    raw.launchSphere(kImpact - Vec3{0, 0, 3}, {0, 0, 40}, 1.5f, 5000);
    for (auto _ : state) raw.step();
    report(state, o.building.blocks.size());
    state.counters["joints_broken"] = double(raw.brokenJoints());
}

// No sphere is launched, so this gives the cost of the building left to itself.
void BM_PhysicsStep_Standing(benchmark::State& state) {
    Ours o(planFor(int(state.range(0))));
    for (auto _ : state) o.scene.frame(kStep);
    report(state, o.building.blocks.size());
}

void BM_PhysicsStep_StandingRawBullet(benchmark::State& state) {
    BuildingPlan plan = planFor(int(state.range(0)));
    Ours o(plan);
    RawBulletBuilding raw(o.building, plan, o.world.settings());
    for (auto _ : state) raw.step();
    report(state, o.building.blocks.size());
}

}  // namespace

// The iteration count is fixed because the library would otherwise choose its own, and the mean
// would then cover a different stretch of the collapse on each machine.
BENCHMARK(BM_PhysicsStep_Ours)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(kStepsAfterHit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_RawBullet)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(kStepsAfterHit)
    ->Unit(benchmark::kMillisecond);
// The same 250 steps as the struck runs, so the figures cover equal simulated time.
BENCHMARK(BM_PhysicsStep_Standing)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(kStepsAfterHit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_StandingRawBullet)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(kStepsAfterHit)
    ->Unit(benchmark::kMillisecond);
