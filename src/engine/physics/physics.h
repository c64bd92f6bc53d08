#pragma once
// Rigid-body physics on scene objects. Components hold the settings; the
// PhysicsWorld service (a scene system) keeps them in the simulation while
// their object is active, steps it in the scene's fixed steps, moves the
// objects after each step and delivers contact, trigger and joint-break
// handlers. Units: metres, kilograms, seconds; gravity (0, -9.81, 0).
//
// Sleeping: a body that comes to rest falls asleep (welded bodies together)
// and then costs nothing; it holds still as a fixed anchor for the bodies
// still moving around it until a moving body comes near or strikes it, the
// load on a joint to it changes much, a joint to it goes, something it
// touches leaves the world or moves off it, or code moves or pushes it. A
// body released from kinematic at rest starts asleep. So damage stays where a
// building is hit and the rest keeps its shape. But a sleeper holds nothing
// up by itself: whenever one is released or woken, its welded group is looked
// at, and a group that stands on nothing outside itself (the static world, a
// kinematic body or another sleeping group), or whose centre of mass no longer
// lies over the bodies it stands with, wakes whole and falls.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/core/scene.h"

namespace bf {

class PhysicsWorld;
class RigidBody;
class Collider;

enum class ForceMode {
    Force,           // dv = F * dt / m over one step
    Impulse,         // dv = F / m
    VelocityChange,  // dv = F
    Acceleration,    // dv = F * dt
};

// Per-axis freezing (world axes); combine with |.
enum Freeze : uint8_t {
    FreezeNone = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// What a behaviour learns when its object starts touching another.
struct Contact {
    GameObject* other = nullptr;  // the other collider's object
    Collider* otherCollider = nullptr;
    Vec3 relativeVelocity;  // other body's velocity minus this one's, before the solver
    Vec3 point;             // a contact point in the world
    Vec3 normal;            // unit, pointing from the other object towards this one
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* object() const;
};

namespace detail {
struct BodyState;  // the simulation's side of a component, owned by the world
struct ColliderState;
struct JointState;
struct Access;
}  // namespace detail

class RigidBody : public Behaviour<RigidBody> {
public:
    float mass() const { return mass_; }
    void setMass(float kg);  // clamped to at least 1e-6
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    uint8_t constraints() const { return constraints_; }
    void setConstraints(uint8_t freeze);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    // Taken into the next step. Wakes the body.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves through the simulation: a kinematic body sweeps to it during the
    // next step (pushing what is in the way); a dynamic one teleports.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct detail::Access;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    uint8_t constraints_ = FreezeNone;
    Vec3 velocity_{};  // while out of the simulation
    Vec3 angularVelocity_{};
    Transient<detail::BodyState*> state_;
};

class Collider : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    // The body this collider moves with: the nearest active one on its object
    // or an ancestor; null for a static collider.
    RigidBody* attachedBody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    void shapeChanged();

private:
    friend struct detail::Access;
    bool trigger_ = false;
    Transient<uint64_t> order_;  // when it first joined the simulation, from 1
    Transient<detail::ColliderState*> state_;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = {}) : size_(size), center_(center) {}
    Vec3 size() const { return size_; }
    Vec3 center() const { return center_; }
    void setSize(Vec3 s);
    void setCenter(Vec3 c);

private:
    Vec3 size_ = Vec3::one();
    Vec3 center_{};
};

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = {}) : radius_(radius), center_(center) {}
    float radius() const { return radius_; }
    Vec3 center() const { return center_; }
    void setRadius(float r);
    void setCenter(Vec3 c);

private:
    float radius_ = 0.5f;
    Vec3 center_{};
};

// Takes the object's own MeshFilter mesh unless one is given. A non-convex
// mesh serves static colliders and kinematic bodies; on a dynamic body it
// collides as its convex hull.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    explicit MeshCollider(bool convex) : convex_(convex) {}
    bool convex() const { return convex_; }
    void setConvex(bool on);
    std::shared_ptr<const Mesh> mesh() const;
    void setMesh(std::shared_ptr<const Mesh> m);

private:
    bool convex_ = false;
    std::shared_ptr<const Mesh> mesh_;
};

// Holds this object's body in the pose relative to `connectedBody` (or to the
// world, without one) that the two have when the joint is made, at the next
// physics step or query after it is enabled. The pivot is this object's
// origin. Broken when the reaction force exceeds breakForce or the torque at
// the pivot exceeds breakTorque: it lets go within that step, its object's
// behaviours get onJointBreak with the force, and the component is destroyed.
// The two bodies do not collide with each other while it holds. Once both
// have slept, the pose they slept in is the one it holds.
// A joint's break limit: read and set as a plain number. The world keeps the
// limits it solves with and reads them again only after one was set.
class JointLimit {
public:
    JointLimit(float value = std::numeric_limits<float>::infinity()) : value_(value) {}
    JointLimit(const JointLimit& other) : value_(other.value_) { ++sets_; }
    JointLimit& operator=(float value) {
        value_ = value;
        ++sets_;
        return *this;
    }
    JointLimit& operator=(const JointLimit& other) { return *this = other.value_; }
    operator float() const { return value_; }
    // Grows whenever any limit is set.
    static uint64_t sets() { return sets_; }

private:
    float value_;
    static inline uint64_t sets_ = 0;
};

class FixedJoint : public Behaviour<FixedJoint> {
public:
    JointLimit breakForce;
    JointLimit breakTorque;
    // Kept for the game's data; the solver weighs both bodies by their own mass.
    float massScale = 1;
    float connectedMassScale = 1;
    bool enablePreprocessing = true;

    RigidBody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody* body);
    Vec3 currentForce() const;   // reaction on this body in the last step, newtons
    Vec3 currentTorque() const;  // at the pivot, newton metres
    bool broken() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct detail::Access;
    Ref<RigidBody> connected_;
    bool hasConnected_ = false;  // a connected body was given (and may be gone since)
    Transient<detail::JointState*> state_;
};

// Solver and world settings, kept in one place.
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    int substeps = 1;  // solver passes per fixed step
    int solverIterations = 10;
    float contactErp = 0.2f;    // share of contact penetration corrected per pass
    float jointErp = 0.3f;      // share of a joint's drift corrected per pass
    // Share of each weld's impulse from the last step that the next solve
    // starts from (0: none), for welds whose bodies both move slower than
    // weldWarmSpeed. Without it a tall welded building sags under its own
    // weight until its drift correction holds it, centimetres out of place;
    // carried on through a blow too, it spreads the blow and breaks welds
    // far from it (for every weld at 1, the tower fell from one shot).
    float weldWarmStart = 0.9f;
    float weldWarmSpeed = 0.75f;  // m/s
    bool splitImpulse = false;  // on: pushing out of deep penetration adds no velocity
    // Sleeping: a body slower than both speeds for sleepTime seconds falls
    // asleep, together with the bodies welded to it.
    float sleepLinearSpeed = 0.5f;   // m/s
    float sleepAngularSpeed = 0.5f;  // rad/s
    float sleepTime = 0.5f;
    // ... or, with these above 0, that stays within them of where it was for
    // sleepTime seconds: a part rattling in a pile or a pane shaking in its
    // welds goes nowhere and sleeps, and while it shakes it does not count as
    // moving for the bodies near it. Welded bodies too with settleWelded; a
    // wreck that settles so while its welds give way is woken again by the
    // load on its joints (wakeJointLoad).
    float settleDistance = 0.05f;  // m
    float settleAngle = 0.05f;     // rad
    bool settleWelded = true;
    // A body still moving keeps the bodies within this many joints of it
    // awake (0: its whole welded group, which then falls asleep together).
    // Off: the settled part of a wreck then holds up the part still giving
    // way, and a tower shot at its foot may stand.
    int restlessReach = 0;
    // Sleeping bodies are fixed anchors for the awake ones until woken; off,
    // Bullet's islands sleep and wake as wholes (a hit wakes a whole building).
    bool sleepingAnchors = true;
    // A sleeping body wakes when a moving body faster than this reaches it or
    // strikes it; faster than impactSpeed, the bodies holding it wake too.
    float wakeSpeed = 0.5f;
    float impactSpeed = 2.0f;
    // ... or when the load on a joint to it changes by this share of the
    // joint's break force or torque: a sleeper holds still, so the load it
    // takes from the bodies hanging on it must wake it well before a weld
    // would break, or a wreck hangs from its sleepers instead of coming down.
    float wakeJointLoad = 0.55f;
    // Contacts between two bodies that both still hold a joint are left to
    // the solver only beyond this depth (0: always); their begin events stay.
    float weldedContactSlop = 0;
    // Joints made between the same two bodies at the same frame solve as one
    // constraint, as strong as all of them; each still breaks on its own
    // share of the load. Off, each is a constraint of its own.
    bool shareWeldCopies = true;
    // A welded group of at least this many awake blocks that moves as one
    // piece, with every joint's load below chunkFormLoad of its limits, is
    // simulated as one body (0: never). It splits back into its blocks and
    // their joints when the load its contacts and motion could put on a joint
    // comes within chunkSplitLoad of a limit, when it strikes something
    // faster than impactSpeed, or when code changes one of its blocks.
    int chunkMinBlocks = 0;
    float chunkFormLoad = 0.3f;
    float chunkSplitLoad = 0.8f;
};

struct PhysicsStats {
    int bodies = 0;       // in the simulation
    int awakeBodies = 0;  // moving, not kinematic
    int colliders = 0;
    int joints = 0;        // intact, in the simulation
    int solvedJoints = 0;  // of those, the ones near awake bodies
    int solverWelds = 0;   // the constraints that solved them: one for copies of a weld
    int manifolds = 0;
    int chunks = 0;         // welded groups moving as one body
    int chunkedBodies = 0;  // the bodies in them
    long long jointsBroken = 0;
    long long contactsBegun = 0;
    // Bodies put to sleep and sleepers woken, all told: a pile that keeps
    // waking what has just fallen asleep never settles however few it holds awake.
    long long bodiesSlept = 0;
    long long sleepersWoken = 0;
    long long nonFinite = 0;  // NaN or infinite values the steps wrote back to the objects
    double lastStepMs = 0;
    size_t solverPoolBytes = 0;  // working arrays the solver keeps between steps
};

class PhysicsWorld : public SceneSystem {
public:
    // Takes in the physics components already active in the scene.
    explicit PhysicsWorld(Scene& scene, PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Layer collision matrix (all pairs collide by default).
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // Colliders overlapping the sphere on the mask's layers, triggers included,
    // in the order the colliders first joined the simulation (oldest first).
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask) const;
    // Nearest hit along the ray within maxDistance on the mask's layers,
    // triggers included; a ray starting inside a collider does not hit it.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit) const;

    // What holds a body in the simulation: an intact joint, or a touching
    // collider it collides with (within 2 cm, triggers aside).
    bool isJointed(const RigidBody& body) const;
    bool isTouching(const RigidBody& body) const;

    const PhysicsSettings& settings() const;
    PhysicsStats stats() const;  // counts every body, collider and joint
    double lastStepMs() const;

    void fixedStep(Scene& scene, float dt) override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The world of the scene the component lives in, or null.
PhysicsWorld* physicsOf(const Component& c);

}  // namespace bf
