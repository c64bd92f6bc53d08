#pragma once
// Rigid-body physics on scene objects. Components hold the settings; the
// PhysicsWorld service (a scene system) keeps them in the simulation while
// their object is active, steps it in the scene's fixed steps, moves the
// objects after each step and delivers contact, trigger and joint-break
// handlers. Units: metres, kilograms, seconds; gravity (0, -9.81, 0).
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

enum class ForceMode {
    Force,           // dv = F * dt / m over one step
    Impulse,         // dv = F / m
    VelocityChange,  // dv = F
    Acceleration,    // dv = F * dt
};

// Per-axis freezing; combine with |.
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

struct Contact {
    GameObject* other = nullptr;     // the other object of the pair
    class Collider* otherCollider = nullptr;
    Vec3 relativeVelocity;           // of the two bodies at the moment of impact
    Vec3 point;
    Vec3 normal;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    class Collider* collider = nullptr;
    GameObject* object() const;
};

namespace detail {
struct BodyState;      // the simulation's side of a body, owned by the world
struct ColliderState;
struct JointState;
}  // namespace detail

class RigidBody : public Behaviour<RigidBody> {
public:
    float mass() const { return mass_; }
    void setMass(float kg);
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
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves through the simulation (a kinematic body sweeps; a dynamic one teleports).
    void movePosition(Vec3 p);
    void moveRotation(Quat q);
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    uint8_t constraints_ = FreezeNone;
    Transient<detail::BodyState*> state_;
};

class Collider : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    // The body this collider moves with: on its object or the nearest ancestor.
    RigidBody* attachedBody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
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

// Takes the object's own MeshFilter mesh unless one is given.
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

// Holds this object's body in its pose relative to `connectedBody` as made.
// Broken (removed, with onJointBreak on this object's behaviours) when the
// solver's reaction exceeds breakForce or breakTorque.
class FixedJoint : public Behaviour<FixedJoint> {
public:
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    float massScale = 1;
    float connectedMassScale = 1;
    bool enablePreprocessing = true;

    RigidBody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody* body);
    Vec3 currentForce() const;   // reaction of the last step
    Vec3 currentTorque() const;  // at the pivot

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    Ref<RigidBody> connected_;
    Transient<detail::JointState*> state_;
};

// Solver and world settings, kept in one place.
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    int solverIterations = 10;
    int substeps = 1;
};

struct PhysicsStats {
    int bodies = 0;
    int awakeBodies = 0;
    int joints = 0;
    long long jointsBroken = 0;
    double lastStepMs = 0;
};

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene, PhysicsSettings settings = {});
    ~PhysicsWorld() override;

    // Layer collision matrix (all pairs collide by default).
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // Colliders overlapping the sphere on the mask's layers, triggers included,
    // in a stable order (see the implementation for which).
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask) const;
    // Nearest hit along the ray within maxDistance on the mask's layers.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit) const;

    const PhysicsSettings& settings() const;
    PhysicsStats stats() const;

    void fixedStep(Scene& scene, float dt) override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The world of the scene the component lives in, or null.
PhysicsWorld* physicsOf(const Component& c);

}  // namespace bf
