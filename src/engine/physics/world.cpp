// The physics world service and its fixed step.
#include <algorithm>
#include <chrono>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

PhysicsWorld::Impl::Impl(Scene& s, const PhysicsSettings& st) : scene(s), settings(st) {
    // step divides dt by the substep count, so it must be at least one.
    settings.substeps = std::max(1, settings.substeps);
    settings.solverIterations = std::max(1, settings.solverIterations);
    for (auto& row : matrix)
        for (bool& v : row) v = true;
    world.setGravity(bt(settings.gravity));
    // Bullet now refreshes the bounds of active objects only; an inactive one that is moved needs
    // its bounds updated explicitly.
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = settings.solverIterations;
    info.m_erp2 = settings.contactErp;
    solver.weldWarmStart = settings.weldWarmStart;
    solver.weldWarmSpeed = settings.weldWarmSpeed;
    info.m_splitImpulse = settings.splitImpulse ? 1 : 0;
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS |
                         SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                         SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
    installCollisionCallbacks(*this);
}

// Members die in reverse order of declaration, so the bodies and joints would go before the Bullet
// world declared ahead of them. clearAll runs first, while all of them still exist.
PhysicsWorld::Impl::~Impl() { clearAll(); }

void PhysicsWorld::Impl::step(float dt) {
    auto start = std::chrono::steady_clock::now();
    sync();
    syncLayers();
    // A Bullet global, shared by every world in the process, so it is set again before each step.
    gDeactivationTime = settings.sleepTime;
    stepDt = dt;
    simTime += dt;
    processWakeRequests();
    applyVelocityChanges(dt);
    wakeNearMovers(dt);
    splitBeforeStrikes(dt);
    // Saved once, before the substeps: moveKinematic is given fractions of the whole step, with
    // four substeps 0.25, 0.5, 0.75 and 1.
    for (BodyState* b : movers) b->moveFrom = b->rb->getWorldTransform();
    forgetHeldImpulses();
    const int n = settings.substeps;
    const btScalar h = dt / btScalar(n);
    stepping = true;
    for (int k = 1; k <= n; ++k) {
        moveKinematic(float(k) / float(n));
        // Bullet adds to a joint's feedback instead of overwriting it. Without this reset,
        // checkJoints would see the loads of earlier substeps summed with this one's.
        for (int i = 0; i < world.getNumConstraints(); ++i)
            if (btJointFeedback* fb = world.getConstraint(i)->getJointFeedback())
                *fb = btJointFeedback();
        // Zero as the substep limit makes Bullet advance by exactly h, with no time carried over
        // or interpolated.
        world.stepSimulation(h, 0, h);
        checkJoints();
        checkChunks(float(h));
    }
    solver.endStep();
    stepping = false;
    writeBack();
    processSplitRequests();
    anchorSleepers();
    formChunks();
    processWakeRequests();
    endStepPairs();
    // Taken before the events go out, so the time spent delivering them is not counted.
    lastStepMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    deliverEvents();
}

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings settings)
    : impl_(std::make_unique<Impl>(scene, settings)) {
    // Takes in what the scene already holds when the world is made.
    for (auto& r : scene.roots()) impl_->adoptTree(*r);
}

// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    if (impl_->matrix[a][b] == collide) return;
    // Written both ways, so the matrix stays symmetric and the order of the layers never matters.
    impl_->matrix[a][b] = impl_->matrix[b][a] = collide;
    // Pairs left out before may meet now.
    while (!impl_->chunks.empty()) impl_->splitChunk(*impl_->chunks.back());
    for (auto& bs : impl_->bodies)
        if (bs->inBullet) impl_->refreshProxy(*bs->rb);
    for (auto& c : impl_->colliders)
        if (c->own) impl_->refreshProxy(*c->own);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return impl_->matrix[a][b];
}

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

PhysicsStats PhysicsWorld::stats() const {
    const Impl& w = *impl_;
    PhysicsStats s;
    for (auto& b : w.bodies)
        if (b->inBullet) ++s.bodies;
    s.chunks = int(w.chunks.size());
    for (auto& c : w.chunks) s.chunkedBodies += int(c->members.size());
    // Chunk members are not in the awake list, yet they move, so they are added: 5 awake bodies
    // and two chunks of 10 give 25.
    s.awakeBodies = int(w.awake.size()) + s.chunkedBodies;
    for (auto& c : w.colliders)
        if (c->placed) ++s.colliders;
    // A joint without a constraint, such as one not made yet, is left out.
    for (auto& j : w.joints)
        if (j->constraint) ++s.joints;
    s.solvedJoints = w.solvedJoints;
    s.solverWelds = w.solverWelds;
    s.manifolds = w.dispatcher.getNumManifolds();
    s.jointsBroken = w.jointsBroken;
    s.contactsBegun = w.contactsBegun;
    s.bodiesSlept = w.bodiesSlept;
    s.sleepersWoken = w.sleepersWoken;
    s.nonFinite = w.nonFinite;
    s.lastStepMs = w.lastStepMs;
    s.solverPoolBytes = w.solver.poolBytes();
    return s;
}

double PhysicsWorld::lastStepMs() const { return impl_->lastStepMs; }

void PhysicsWorld::fixedStep(Scene&, float dt) {
    // A zero, negative or NaN dt runs nothing, so pending changes wait for the next real step.
    if (dt > 0) impl_->step(dt);
}

}  // namespace bf
