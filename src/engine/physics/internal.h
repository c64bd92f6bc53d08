#pragma once
// The simulation's side of the physics components: their Bullet objects, the
// world's working lists and the parts of a step. Only physics sources use it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/weld_constraint.h"

namespace bf::detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 vec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat quat(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline btTransform poseOf(const GameObject& o) {
    return btTransform(bt(o.rotation()), bt(o.position()));
}

// Changes whenever a transform on the chain from `o` up to (not including)
// `stop` changes: versions only grow.
uint64_t poseSignature(const GameObject& o, const GameObject* stop = nullptr);

// The physics components' private members, for the world.
struct Access {
    static BodyState*& state(RigidBody& c) { return *c.state_; }
    static BodyState* state(const RigidBody& c) { return *c.state_; }
    static ColliderState*& state(Collider& c) { return *c.state_; }
    static JointState*& state(FixedJoint& c) { return *c.state_; }
    static JointState* state(const FixedJoint& c) { return *c.state_; }
    static Vec3& storedVelocity(RigidBody& c) { return c.velocity_; }
    static Vec3& storedAngularVelocity(RigidBody& c) { return c.angularVelocity_; }
    static uint64_t& order(Collider& c) { return *c.order_; }
    static bool hasConnected(const FixedJoint& j) { return j.hasConnected_; }
};

using Impl = PhysicsWorld::Impl;
struct JointState;
struct ColliderState;

// Every surface's friction; Bullet multiplies the two of a contact, so pairs
// get 0.6, the usual default.
constexpr btScalar kSurfaceFriction = 0.7746f;

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2, kChunkObject = 3 };

struct Chunk;

struct BodyState {
    Impl* world = nullptr;
    RigidBody* component = nullptr;
    GameObject* object = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCollisionShape> shape;  // own compound or empty shape, if any
    std::vector<ColliderState*> solids;       // in compound child order
    std::vector<ColliderState*> triggers;     // own objects that follow this body
    std::vector<JointState*> joints;          // made joints naming this body
    btVector3 inertia{0.1f, 0.1f, 0.1f};      // local, per kilogram
    bool placed = false;                      // colliders may join it
    bool inBullet = false;                    // in the Bullet world
    bool anchored = false;                    // asleep and fixed in place for the solver
    bool startAsleep = false;                 // released from kinematic before it joined Bullet
    bool empty = true;                        // no solid shape
    bool shapeDirty = true;
    bool queued = false;  // in Impl::pendingBodies
    bool reshapeQueued = false;
    bool wakeQueued = false;
    bool moverQueued = false;
    bool changedQueued = false;
    bool supportQueued = false;  // in Impl::supportChecks
    bool releasedQueued = false;  // in Impl::released
    btVector3 changedFrom[2];    // bounds before the change that queued it
    uint64_t group = 0;          // the last support check's group it was found in
    // Net motion while awake: the pose it last moved beyond the settle
    // distance or angle from, how long it has stayed near there, and its net
    // speeds over that while.
    btTransform settleFrom;
    btQuaternion settleTurn;  // settleFrom's rotation, kept rather than taken from it each step
    float settledFor = -1;  // below 0: not yet looked at since it woke
    float netLinear = 0, netAngular = 0;
    Chunk* chunk = nullptr;             // moves as part of it, out of the Bullet world
    int chunkSlot = -1;                 // its child in the chunk's compound
    float looseUntil = 0;               // no chunk takes it in before this (simulated seconds)
    int awakeIndex = -1;                // in Impl::awake
    btDbvtNode* sleeperLeaf = nullptr;  // in Impl::sleeperTree while anchored
    uint64_t serial = 0;                // when it joined the world, from 1
    int index = -1;                     // in Impl::bodies
    int layer = 0;
    uint64_t poseSig = 0;
    // Taken into the next step.
    btVector3 force{0, 0, 0}, impulse{0, 0, 0}, deltaV{0, 0, 0}, accel{0, 0, 0};
    btVector3 torque{0, 0, 0}, angularImpulse{0, 0, 0}, deltaW{0, 0, 0}, angularAccel{0, 0, 0};
    bool hasTargetPosition = false, hasTargetRotation = false;
    Vec3 targetPosition;
    Quat targetRotation;
    btTransform moveFrom;

    bool dynamic() const { return !component->isKinematic(); }
    bool pushed() const {
        return !(force.isZero() && impulse.isZero() && deltaV.isZero() && accel.isZero() &&
                 torque.isZero() && angularImpulse.isZero() && deltaW.isZero() &&
                 angularAccel.isZero());
    }
    bool awake() const { return awakeIndex >= 0; }
};

struct ColliderState {
    Impl* world = nullptr;
    Collider* component = nullptr;
    GameObject* object = nullptr;
    uint64_t order = 0;
    BodyState* body = nullptr;                // moves with it; null when static
    std::unique_ptr<btCollisionShape> shape;  // at the object's scale
    std::unique_ptr<btCollisionShape> inner;  // what a wrapper shape refers to
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btCollisionObject> own;          // static colliders and triggers
    btTransform local = btTransform::getIdentity();  // shape pose in the body (or world)
    Vec3 centre;                                     // shape offset in the object, scaled
    Vec3 scale = Vec3::one();
    uint64_t poseSig = 0;
    int layer = 0;
    int slot = -1;   // index in the body's solids or triggers
    int index = -1;  // in Impl::colliders
    bool placed = false;
    bool concave = false;
    bool queued = false;  // in Impl::pendingColliders
    bool shapeDirty = false;
    bool changedQueued = false;
    btVector3 changedFrom[2];
    bool trigger() const { return component->isTrigger(); }
};

struct SharedWeld;

struct JointState {
    Impl* world = nullptr;
    FixedJoint* component = nullptr;
    GameObject* object = nullptr;
    BodyState* a = nullptr;                      // this object's body
    BodyState* b = nullptr;                      // the connected body; null for the world
    std::unique_ptr<WeldConstraint> constraint;  // while made
    // Copies of this weld made with it, if any: only the first one's
    // constraint goes to the solver, for all of them.
    std::shared_ptr<SharedWeld> shared;
    btJointFeedback feedback{};
    int worldIndex = -1;  // in the Bullet world's constraint list
    int index = -1;       // in Impl::joints
    int pendingAt = -1;   // place in Impl::pendingJoints
    int waitingAt = -1;   // place in Impl::waitingJoints
    bool broken = false;
    bool dead = false;    // its connected body was destroyed
    bool solved = false;  // took part in the last pass
    // Its component's limits, and what its constraint holds (its copies'
    // together when it leads them), as of `limitsAt` limit sets.
    float ownForce = 0, ownTorque = 0, heldForce = 0, heldTorque = 0;
    uint64_t limitsAt = ~0ull;  // never: read them
    Vec3 force, torque;
    // The reaction when the joint last left the solver: the load its sleeping
    // bodies were left holding.
    btVector3 restForce{0, 0, 0}, restTorque{0, 0, 0};
};

// Joints made between the same two bodies at the same frame: the welding
// rules make several where neighbours find each other more than once, and
// each carries its own strength. The solver takes them as one constraint,
// as strong as all of them, and each copy carries the share of its load
// that fills the copies in the order they were made, up to each one's
// limits; so the first breaks when the load passes its limit and the rest
// carry on, as when each was solved on its own. A sleeping end wakes on the
// weld's load as a whole, against all the copies' limits.
struct SharedWeld {
    std::vector<JointState*> copies;  // in the order they were made
};

// The joint whose constraint stands in the solver for `j` and its copies.
inline JointState& leadOf(JointState& j) { return j.shared ? *j.shared->copies.front() : j; }

// The limits are read from the components only after one was set: the
// solver asks for them every step, and a collapse has thousands of joints.
inline void readLimits(JointState& j) {
    if (j.limitsAt == JointLimit::sets()) return;
    j.limitsAt = JointLimit::sets();
    j.ownForce = j.component->breakForce;
    j.ownTorque = j.component->breakTorque;
    if (!j.shared || j.shared->copies.front() != &j) {
        j.heldForce = j.ownForce;
        j.heldTorque = j.ownTorque;
        return;
    }
    float force = 0, torque = 0;
    for (JointState* c : j.shared->copies) {
        readLimits(*c);
        force += c->ownForce;
        torque += c->ownTorque;
    }
    j.heldForce = force;
    j.heldTorque = torque;
}

// The joint's own limits.
inline void ownLimits(JointState& j, float& force, float& torque) {
    readLimits(j);
    force = j.ownForce;
    torque = j.ownTorque;
}

// What the joint's constraint holds in one step: its own limits, or its
// copies' together.
inline void heldLimits(JointState& j, float& force, float& torque) {
    readLimits(j);
    force = j.heldForce;
    torque = j.heldTorque;
}

// A welded group that moves as one rigid body: one compound of its blocks'
// shapes, mass and inertia from the blocks. Its blocks leave the Bullet world
// and their joints leave the solver until it splits back into them.
struct Chunk {
    Impl* world = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> shape;
    std::vector<BodyState*> members;  // compound child i is members[i]'s collider
    std::vector<btTransform> local;   // each member's frame in the chunk's
    btScalar mass = 0;
    btScalar reach = 0;             // farthest member centre from the chunk's centre of mass
    std::vector<JointState*> ties;  // joints from its blocks to bodies outside it
    // How far the bonds' loads may grow from what they carried when it formed
    // before one nears its limit, and the loads from outside (contacts, ties,
    // spin) in its first step, as force and as torque about a bond.
    btScalar forceRoom = 0, torqueRoom = 0;
    btScalar formedForce = -1, formedTorque = 0;  // below 0: not yet seen
    btVector3 lastAngular{0, 0, 0};
    bool splitQueued = false;
    bool resting = false;  // its blocks sleep when it splits
    int index = -1;        // in Impl::chunks
};

struct ContactEvent {
    Ref<Collider> a, b;
    Vec3 velocityA, velocityB, point, normalOnB;
};

struct TriggerEvent {
    Ref<Collider> trigger, other;
};

struct BreakEvent {
    Ref<FixedJoint> joint;
    float force;
};

// A list an item is on at most once, its flag telling whether it is.
template <class T>
void queue(std::vector<T*>& list, T& item, bool& flag) {
    if (flag) return;
    flag = true;
    list.push_back(&item);
}

template <class T>
void unqueue(std::vector<T*>& list, T& item, bool& flag) {
    if (!flag) return;
    flag = false;
    std::erase(list, &item);
}

}  // namespace bf::detail
