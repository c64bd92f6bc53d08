// The physics components: settings kept on the component, forwarded to the
// world while the component is in the simulation. On a template (no scene)
// a component only keeps its settings.
#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {
// Null for a component without a scene, or whose scene has no physics service; the onEnable
// methods then do nothing and no state is asked for.
Impl* worldOf(const Component& c) {
    PhysicsWorld* w = physicsOf(c);
    return w ? &w->impl() : nullptr;
}
// The body's state when it is in Bullet.
BodyState* live(const RigidBody& b) {
    // A body can have state before it joins Bullet. It counts as not live until then, so setters
    // only update the component and getters answer from the stored values.
    BodyState* s = Access::state(b);
    return s && s->inBullet ? s : nullptr;
}
// ... out of its chunk, about to be changed.
BodyState* changing(const RigidBody& b) {
    BodyState* s = live(b);
    if (s) s->world->loosen(*s);
    return s;
}
// Bits 0 to 2 of `f` freeze movement along x, y and z, bits 3 to 5 rotation about them. With f =
// 10 (binary 001010) the movement mask is (1, 0, 1) and the rotation mask (0, 1, 1). Multiplying
// by the mask zeroes the frozen axes.
btVector3 frozenMask(uint8_t f, bool rotation) {
    int shift = rotation ? 3 : 0;
    auto on = [&](int axis) { return (f >> (shift + axis)) & 1 ? btScalar(0) : btScalar(1); };
    return {on(0), on(1), on(2)};
}
}  // namespace

PhysicsWorld* physicsOf(const Component& c) {
    Scene* s = c.scene();
    return s ? s->service<PhysicsWorld>() : nullptr;
}

GameObject* RaycastHit::object() const { return collider ? &collider->gameObject() : nullptr; }

// ---- RigidBody ------------------------------------------------------------

void RigidBody::setMass(float kg) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // Bullet takes a mass of zero to mean a static body, so the mass must stay above it.
    if (!(kg > 1e-6f)) kg = 1e-6f;
    mass_ = kg;
    if (BodyState* s = changing(*this)) s->world->applyMass(*s);
}

// The order of the arguments matters: with 0 first, std::max also turns NaN into 0.
void RigidBody::setLinearDrag(float d) { linearDrag_ = std::max(0.0f, d); }
void RigidBody::setAngularDrag(float d) { angularDrag_ = std::max(0.0f, d); }

void RigidBody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // Not live() here: a body still waiting to join Bullet has to note the change too.
    BodyState* s = Access::state(*this);
    if (!s) return;
    if (s->inBullet)
        s->world->setMode(*s);
    else
        s->startAsleep = !on;
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    if (BodyState* s = changing(*this)) s->world->applyGravity(*s);
}

void RigidBody::setConstraints(uint8_t freeze) {
    constraints_ = freeze & FreezeAll;
    if (BodyState* s = changing(*this)) {
        s->world->applyFreeze(*s);
        btRigidBody& rb = *s->rb;
        // The factors are read back after applyFreeze, so this must follow it. They limit later
        // pushes but do not remove speed the body already has: with a factor of (1, 0, 1), a
        // velocity of (2, 3, 0) becomes (2, 0, 0).
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    }
}

Vec3 RigidBody::velocity() const {
    if (BodyState* s = live(*this)) return s->anchored ? Vec3() : vec(s->rb->getLinearVelocity());
    return velocity_;
}

namespace {
// Sets a linear or angular velocity, kept on the component while the body is
// out of the simulation; frozen axes stay still and kinematic bodies ignore it.
void setMotion(BodyState* s, Vec3 v, btVector3 mask, bool kinematic, Vec3& stored,
               void (btRigidBody::*set)(const btVector3&)) {
    // A NaN or infinite component rejects the whole vector, and the earlier velocity stays.
    if (!isFinite(v)) return;
    v = vec(bt(v) * mask);
    // Tested before `kinematic`, so a kinematic body outside the simulation still keeps the value
    // on its component.
    if (!s) {
        stored = v;
        return;
    }
    if (kinematic) return;
    // An anchored body reports zero velocity, so it is woken before the new one is written.
    s->world->wake(*s);
    ((*s->rb).*set)(bt(v));
}

// Adds to the push the body takes into its next step.
void push(BodyState* s, Vec3 f, btVector3 mask, bool kinematic, ForceMode mode, btVector3& force,
          btVector3& impulse, btVector3& deltaV, btVector3& accel) {
    if (!s || kinematic || !isFinite(f)) return;
    btVector3 v = bt(f) * mask;
    // Each mode has its own sum, and calls before a step add up: two impulses of (0, 2, 0) leave
    // (0, 4, 0). The mask is the one in force at the time of the call.
    switch (mode) {
        case ForceMode::Force:
            force += v;
            break;
        case ForceMode::Impulse:
            impulse += v;
            break;
        case ForceMode::VelocityChange:
            deltaV += v;
            break;
        case ForceMode::Acceleration:
            accel += v;
            break;
    }
    s->world->wake(*s);
}
}  // namespace

void RigidBody::setVelocity(Vec3 v) {
    setMotion(live(*this), v, frozenMask(constraints_, false), kinematic_, velocity_,
              &btRigidBody::setLinearVelocity);
}

Vec3 RigidBody::angularVelocity() const {
    if (BodyState* s = live(*this)) return s->anchored ? Vec3() : vec(s->rb->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    setMotion(live(*this), w, frozenMask(constraints_, true), kinematic_, angularVelocity_,
              &btRigidBody::setAngularVelocity);
}

// A body that entered the world this frame gets its push when it is placed.
void RigidBody::addForce(Vec3 f, ForceMode mode) {
    // With no state at all the push is dropped; unlike a velocity, it is not kept on the
    // component.
    BodyState* s = Access::state(*this);
    if (s)
        push(s, f, frozenMask(constraints_, false), kinematic_, mode, s->force, s->impulse,
             s->deltaV, s->accel);
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
    BodyState* s = Access::state(*this);
    if (s)
        push(s, t, frozenMask(constraints_, true), kinematic_, mode, s->torque, s->angularImpulse,
             s->deltaW, s->angularAccel);
}

void RigidBody::movePosition(Vec3 p) {
    BodyState* s = live(*this);
    // Only a kinematic body in the simulation gets a target for the step; any other has its
    // transform set at once.
    if (!s || !kinematic_) {
        gameObject().setPosition(p);
        return;
    }
    s->hasTargetPosition = true;
    s->targetPosition = p;
    // The flag is shared with moveRotation, so a body given both targets is listed once. A second
    // call before the step just replaces the target.
    if (!s->moverQueued) {
        s->moverQueued = true;
        s->world->movers.push_back(s);
    }
}

void RigidBody::moveRotation(Quat q) {
    BodyState* s = live(*this);
    if (!s || !kinematic_) {
        gameObject().setRotation(q);
        return;
    }
    s->hasTargetRotation = true;
    s->targetRotation = q.normalized();
    if (!s->moverQueued) {
        s->moverQueued = true;
        s->world->movers.push_back(s);
    }
}

bool RigidBody::isSleeping() const {
    BodyState* s = live(*this);
    // An anchored body counts as asleep whatever Bullet's own activation state says; one outside
    // the simulation never does.
    return s && (s->anchored || s->rb->getActivationState() == ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (BodyState* s = live(*this)) s->world->wake(*s);
}

void RigidBody::sleep() {
    if (BodyState* s = live(*this)) s->world->anchor(*s);
}

void RigidBody::onEnable() {
    if (Impl* w = worldOf(*this)) w->enableBody(*this);
}

void RigidBody::onDisable() {
    // Goes by the state rather than the scene, so a body that was never taken in is skipped.
    if (BodyState* s = Access::state(*this)) s->world->disableBody(*this);
}

void RigidBody::onDestroy() { onDisable(); }

// ---- colliders --------------------------------------------------------------

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    // True marks a change between solid and trigger; shapeChanged() passes false for a change of
    // shape alone.
    if (ColliderState* s = *state_) s->world->colliderChanged(*this, true);
}

RigidBody* Collider::attachedBody() const {
    bool inScene = scene() != nullptr;
    // The search starts at the collider's own object and the nearest body wins. In a scene,
    // disabled bodies are passed over and a higher one may be found; on a template nothing is
    // active, so the first body counts.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* b = o->get<RigidBody>(); b && (!inScene || b->isActiveAndEnabled())) return b;
    return nullptr;
}

void Collider::onEnable() {
    if (Impl* w = worldOf(*this)) w->enableCollider(*this);
}

void Collider::onDisable() {
    if (ColliderState* s = *state_) s->world->disableCollider(*this);
}

void Collider::onDestroy() { onDisable(); }

void Collider::shapeChanged() {
    // Without state there is nothing to rebuild, and the new settings simply stay on the
    // component.
    if (ColliderState* s = *state_) s->world->colliderChanged(*this, false);
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}

void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    // The sign is dropped, so -0.5 is kept as 0.5.
    radius_ = std::fabs(r);
    shapeChanged();
}

void SphereCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void MeshCollider::setConvex(bool on) {
    convex_ = on;
    shapeChanged();
}

std::shared_ptr<const Mesh> MeshCollider::mesh() const {
    // A mesh set here takes precedence over the object's MeshFilter; setMesh(nullptr) goes back to
    // the filter's. The result is null when neither has one.
    if (mesh_) return mesh_;
    auto* f = gameObject().get<MeshFilter>();
    return f ? f->mesh : nullptr;
}

void MeshCollider::setMesh(std::shared_ptr<const Mesh> m) {
    mesh_ = std::move(m);
    shapeChanged();
}

// ---- FixedJoint ---------------------------------------------------------------

void FixedJoint::setConnectedBody(RigidBody* body) {
    connected_ = body;
    // Kept apart from the reference, so a joint that was given a body can still be told from one
    // fixed to the world after that body is gone.
    hasConnected_ = body != nullptr;
    if (JointState* s = *state_) s->world->jointChanged(*this);
}

Vec3 FixedJoint::currentForce() const {
    JointState* s = *state_;
    // Zero unless the constraint is currently made, so an old reading is not reported after it is
    // gone.
    return s && s->constraint ? s->force : Vec3();
}

Vec3 FixedJoint::currentTorque() const {
    JointState* s = *state_;
    return s && s->constraint ? s->torque : Vec3();
}

bool FixedJoint::broken() const {
    JointState* s = *state_;
    // The flag lives in the state, so a joint without state reads as not broken.
    return s && s->broken;
}

void FixedJoint::onEnable() {
    if (Impl* w = worldOf(*this)) w->enableJoint(*this);
}

void FixedJoint::onDisable() {
    if (JointState* s = *state_) s->world->disableJoint(*this);
}

void FixedJoint::onDestroy() { onDisable(); }

}  // namespace bf
