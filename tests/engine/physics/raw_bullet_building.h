/*
 * Rebuilds an existing welded building as plain Bullet bodies and fixed constraints, so that the
 * same scene can be stepped without the engine's physics layer. The constructor reads block poses
 * and joints from the finished building and keeps no reference to it afterwards. Blocks keep their
 * index from the building, which is how joints find their two bodies and how callers ask for a
 * position. Each step call then advances 0.02 s, split into the configured substeps.
 */
#pragma once
// The same welded building straight in Bullet, with Bullet's own islands,
// sleeping and joint breaking: the yardstick for our layer's step time.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

#include "welded_building.h"

namespace bf::test {

struct RawJoint {
    int a, b;  // block indices
};

// The blocks and joints of a building made through our layer.
inline std::vector<RawJoint> jointsOf(const Building& b) {
    std::map<const GameObject*, int> index;
    for (size_t i = 0; i < b.blocks.size(); ++i) index[b.blocks[i]] = int(i);
    std::vector<RawJoint> out;
    // Each joint is listed once, under the block that owns it. Joints without a connected body are
    // skipped, and at() throws if the other body is not one of the building's blocks.
    for (size_t i = 0; i < b.blocks.size(); ++i)
        for (FixedJoint* j : b.blocks[i]->getAll<FixedJoint>())
            if (j->connectedBody())
                out.push_back({int(i), index.at(&j->connectedBody()->gameObject())});
    return out;
}

class RawBulletBuilding {
public:
    // Bodies start asleep, as ours do; settings as far as Bullet has them.
    RawBulletBuilding(const Building& b, const BuildingPlan& plan, const PhysicsSettings& s)
        : world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
        btContactSolverInfo& info = world_.getSolverInfo();
        info.m_numIterations = s.solverIterations;
        info.m_erp = s.contactErp;
        info.m_splitImpulse = s.splitImpulse;
        info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS |
                             SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                             SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
        // With 4 substeps, for example, each one lasts 0.005 s.
        dt_ = 0.02f / float(s.substeps);
        substeps_ = s.substeps;
        // Half a unit of half-height centred at -0.5 puts the top face at y = 0; mass 0 makes it
        // static.
        ground_ =
            add(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)), 0, {0, -0.5f, 0}, {});
        for (size_t i = 0; i < b.blocks.size(); ++i) {
            const GameObject& o = *b.blocks[i];
            Vec3 size = o.name == "slab" ? kSlabSize : kWallSize;
            // Bullet's box takes half extents, hence the 0.5.
            auto box = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
            btRigidBody* rb = add(std::move(box), plan.blockMass, o.position(), o.rotation());
            rb->setActivationState(ISLAND_SLEEPING);
            blocks_.push_back(rb);
        }
        for (const RawJoint& j : jointsOf(b)) {
            btRigidBody& A = *blocks_[size_t(j.a)];
            btRigidBody& B = *blocks_[size_t(j.b)];
            // The joint frame sits at A's centre, and B's frame is the same place seen from B, so
            // the weld starts with no error. With A at x = 0 and B at x = 1, both unrotated, B's
            // frame lies at x = -1.
            btTransform pivot = A.getWorldTransform();
            auto c = std::make_unique<btFixedConstraint>(A, B, btTransform::getIdentity(),
                                                         B.getWorldTransform().inverse() * pivot);
            for (int axis = 0; axis < 6; ++axis)
                c->setParam(BT_CONSTRAINT_STOP_ERP, s.jointErp, axis);
            // Bullet compares an impulse per solver step, so the force is scaled by the substep:
            // 300 N over 0.005 s is 1.5 N s. Past the threshold it disables the constraint, which
            // brokenJoints() counts.
            c->setBreakingImpulseThreshold(plan.breakForce * dt_);
            world_.addConstraint(c.get(), true);
            joints_.push_back(std::move(c));
        }
    }
    // Constraints go before the bodies they refer to, and both leave the world before their owning
    // vectors free them.
    ~RawBulletBuilding() {
        for (auto& c : joints_) world_.removeConstraint(c.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }

    void launchSphere(Vec3 at, Vec3 velocity, float radius, float mass) {
        btRigidBody* s = add(std::make_unique<btSphereShape>(radius), mass, at, {});
        s->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
    }
    void step() {
        // Zero maximum substeps makes Bullet advance by exactly dt_ in one go, without its own
        // time accumulator.
        for (int i = 0; i < substeps_; ++i) world_.stepSimulation(dt_, 0, dt_);
    }
    int awake() const {
        int n = 0;
        for (auto* b : blocks_) n += b->isActive() ? 1 : 0;
        return n;
    }
    Vec3 position(size_t block) const {
        const btVector3& p = blocks_[block]->getWorldTransform().getOrigin();
        return {float(p.x()), float(p.y()), float(p.z())};
    }
    int brokenJoints() const {
        int n = 0;
        for (auto& c : joints_) n += c->isEnabled() ? 0 : 1;
        return n;
    }

private:
    // Bullet keeps raw pointers to the shape and body. Moving the owners into the vectors leaves
    // those addresses valid, even when the vectors grow.
    btRigidBody* add(std::unique_ptr<btCollisionShape> shape, float mass, Vec3 at, Quat rot) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_friction = 0.6f;
        info.m_startWorldTransform =
            btTransform(btQuaternion(rot.x, rot.y, rot.z, rot.w), btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        world_.addRigidBody(body.get());
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::move(body));
        return bodies_.back().get();
    }

    // Declaration order matters: the world uses the four objects above it, so they must be built
    // before it and destroyed after it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btFixedConstraint>> joints_;
    std::vector<btRigidBody*> blocks_;
    btRigidBody* ground_ = nullptr;
    float dt_ = 0.02f;
    int substeps_ = 1;
};

}  // namespace bf::test
