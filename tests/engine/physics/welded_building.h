#pragma once
// A grid building of wall blocks and floor slabs, welded the way the game
// welds: blocks start frozen and kinematic, each weld point chains the bricks
// its sphere finds (in the order the overlap query returns them) with fixed
// joints, then releases its block. Shared by the tests and the benchmarks.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace bf::test {

inline constexpr Vec3 kWallSize{4, 2, 0.4f};
inline constexpr Vec3 kSlabSize{4, 0.3f, 2};
inline constexpr float kPitch = 4.4f;  // grid line spacing: a wall and its thickness
inline constexpr int kBrickLayer = 8;

struct BuildingPlan {
    int cellsX = 4;
    int cellsZ = 4;
    int storeys = 14;
    float blockMass = 400;
    // Strong enough to bridge a hole under the storeys above it; the torque
    // limit is what a direct hit overcomes.
    float breakForce = 1e5f;
    float breakTorque = 4e4f;
    float weldReach = 0.21f;  // radius of a weld point's sphere: reaches the walls across a corner
};

struct Building {
    std::vector<GameObject*> blocks;
    std::vector<Vec3> start;  // each block's position when built
    int joints = 0;
    // 4 x 4 cells x 14 storeys: about a thousand blocks.
    static int blockCount(const BuildingPlan& s) {
        int walls = (s.cellsZ + 1) * s.cellsX + (s.cellsX + 1) * s.cellsZ;
        return (walls + 2 * s.cellsX * s.cellsZ) * s.storeys;
    }
    float height(const BuildingPlan& s) const { return float(s.storeys) * kWallSize.y; }
};

// The ground the building stands on: a static box with its top at y = 0.
inline GameObject& makeGround(Scene& scene) {
    GameObject& g = scene.create("ground");
    g.setTag("base");
    g.setPosition({0, -0.5f, 0});
    g.add<BoxCollider>(Vec3{400, 1, 400});
    return g;
}

namespace detail {
inline GameObject& makeBlock(Scene& scene, Building& b, const BuildingPlan& plan, const char* name,
                             Vec3 at, Quat rot, Vec3 size, bool meshCollider) {
    GameObject& o = scene.create(name);
    o.setPositionAndRotation(at, rot);
    o.setTag("brick");
    o.layer = kBrickLayer;
    if (meshCollider) {
        o.add<MeshFilter>(makeBoxMesh(size));
        o.add<MeshCollider>(true);
    } else {
        o.add<BoxCollider>(size);
    }
    RigidBody& rb = o.add<RigidBody>();
    rb.setMass(plan.blockMass);
    rb.setConstraints(FreezeAll);
    rb.setKinematic(true);
    b.blocks.push_back(&o);
    b.start.push_back(at);
    return o;
}
}  // namespace detail

// Builds, welds and releases the building; it is asleep when this returns.
inline Building buildWeldedBuilding(Scene& scene, PhysicsWorld& world,
                                    const BuildingPlan& plan = {}) {
    Building b;
    const float H = kWallSize.y;
    const Quat alongZ = Quat::euler(0, 90, 0);
    std::vector<GameObject*> weldPoints;
    // At one top end of each block, where it meets its neighbours.
    auto weldPoint = [&](GameObject& block, Vec3 size) {
        GameObject& w = block.createChild("weld");
        w.setLocalPosition({size.x * 0.5f, size.y * 0.5f, 0});
        weldPoints.push_back(&w);
    };
    for (int s = 0; s < plan.storeys; ++s) {
        float y0 = float(s) * H;
        for (int k = 0; k <= plan.cellsZ; ++k)
            for (int i = 0; i < plan.cellsX; ++i)
                weldPoint(detail::makeBlock(
                              scene, b, plan, "wall_block_x",
                              {float(i) * kPitch + kPitch / 2, y0 + H / 2, float(k) * kPitch},
                              Quat(), kWallSize, false),
                          kWallSize);
        for (int j = 0; j <= plan.cellsX; ++j)
            for (int k = 0; k < plan.cellsZ; ++k)
                weldPoint(detail::makeBlock(
                              scene, b, plan, "wall_block_z",
                              {float(j) * kPitch, y0 + H / 2, float(k) * kPitch + kPitch / 2},
                              alongZ, kWallSize, false),
                          kWallSize);
        // Slabs fill each cell between the walls, flush with the wall tops.
        for (int i = 0; i < plan.cellsX; ++i)
            for (int k = 0; k < plan.cellsZ; ++k)
                for (int half = 0; half < 2; ++half)
                    weldPoint(detail::makeBlock(
                                  scene, b, plan, "slab",
                                  {float(i) * kPitch + kPitch / 2, y0 + H - kSlabSize.y / 2,
                                   float(k) * kPitch + 0.2f + kSlabSize.z * (float(half) + 0.5f)},
                                  Quat(), kSlabSize, true),
                              kSlabSize);
    }
    // Each weld point chains the bricks it finds, then releases its block.
    struct Weld {
        GameObject* point;
        std::vector<Collider*> bricks;
        bool weld;
    };
    std::vector<Weld> welds;
    for (GameObject* w : weldPoints) {
        auto found = world.overlapSphere(w->position(), plan.weldReach, layerBit(kBrickLayer));
        Weld weld{w, {}, found.size() > 1};
        for (Collider* c : found)
            if (c->gameObject().tag() == "brick") weld.bricks.push_back(c);
        welds.push_back(std::move(weld));
    }
    for (Weld& w : welds) {
        if (w.weld)
            for (size_t i = 0; i + 1 < w.bricks.size(); ++i) {
                FixedJoint& j = w.bricks[i]->gameObject().add<FixedJoint>();
                j.breakTorque = plan.breakTorque;
                j.breakForce = plan.breakForce;
                j.enablePreprocessing = false;
                j.setConnectedBody(w.bricks[i + 1]->gameObject().get<RigidBody>());
                ++b.joints;
            }
        RigidBody& rb = *w.point->parent()->get<RigidBody>();
        rb.setConstraints(FreezeNone);
        rb.setKinematic(false);
        scene.destroy(*w.point);
    }
    scene.frame(0);
    return b;
}

}  // namespace bf::test
