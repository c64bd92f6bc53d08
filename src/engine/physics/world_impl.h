#pragma once
// The physics world's working state, shared by the physics sources.
#include <unordered_set>

#include "engine/physics/internal.h"
#include "engine/physics/solver.h"

namespace bf {
namespace detail {

// The Bullet world, with direct access to its joint list so that joints
// between sleeping bodies can leave it and come back in constant time.
class SimWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void insertJoint(JointState& j);
    void eraseJoint(JointState& j);
};

// Decides per pair and per step whether two objects meet at all.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, Impl& w) : btCollisionDispatcher(config), world(&w) {}
    Impl* world;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(Impl& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    Impl& world_;
};

// One side of a pair, as the collision callbacks see it.
struct Side {
    BodyState* body = nullptr;          // the body it moves with, if any
    ColliderState* collider = nullptr;  // the collider, when known
    int layer = 0;
    bool trigger = false;
};

}  // namespace detail

struct PhysicsWorld::Impl {
    Impl(Scene& s, const PhysicsSettings& st);
    ~Impl();

    Scene& scene;
    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    detail::Dispatcher dispatcher{&config, *this};
    btDbvtBroadphase broadphase;
    detail::PairFilter filter{*this};
    detail::Solver solver;
    detail::SimWorld world{&dispatcher, &broadphase, &solver, &config};
    bool matrix[kLayerCount][kLayerCount];
    std::unique_ptr<btCollisionShape> sharedEmpty;

    std::vector<std::unique_ptr<detail::BodyState>> bodies;
    std::vector<std::unique_ptr<detail::ColliderState>> colliders;
    std::vector<std::unique_ptr<detail::JointState>> joints;
    std::vector<detail::BodyState*> awake;  // dynamic, placed, not anchored, not in a chunk
    std::vector<std::unique_ptr<detail::Chunk>> chunks;
    std::vector<detail::Chunk*> splitRequests;
    float simTime = 0;   // simulated seconds
    btDbvt sleeperTree;  // the anchored bodies' bounds
    uint64_t nextBodySerial = 1;
    std::vector<detail::BodyState*> pendingBodies;
    std::vector<detail::BodyState*> reshape;
    std::vector<detail::ColliderState*> pendingColliders;
    std::vector<detail::JointState*> pendingJoints;
    std::vector<detail::JointState*> waitingJoints;  // for a body to join
    std::vector<detail::BodyState*> wakeRequests;
    std::vector<detail::BodyState*> supportChecks;  // sleepers whose footing may have gone
    std::vector<detail::BodyState*> released;       // weighed as immovable until now
    uint64_t groupsSeen = 0;                        // support check groups numbered so far
    std::vector<detail::BodyState*> movers;         // kinematic bodies with a target
    std::vector<detail::BodyState*> changedBodies;  // moved or reshaped: wake what they touch
    std::vector<detail::ColliderState*> changedColliders;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed after the proxies let go
    std::vector<std::unique_ptr<btStridingMeshInterface>> retiredMeshes;
    uint64_t nextOrder = 1;
    bool retryWaiting = false;
    uint64_t posesSeen = ~0ull;  // transform changes counted at the last look
    bool stepping = false;
    bool endingForGood = false;  // contacts that end now do not continue
    bool probing = false;        // contact points found for a query, not by the step
    float stepDt = 0.02f;

    // Touching pairs of colliders, by their order numbers.
    std::unordered_map<const btPersistentManifold*, uint64_t> manifoldPairs;
    std::unordered_map<uint64_t, int> touching;
    std::unordered_set<uint64_t> endedThisStep;
    // Pairs whose contacts ended because a chunk formed or split: the same
    // pair touching again within the next step begins nothing.
    std::unordered_set<uint64_t> carried, carriedOld;
    bool carrying = false;
    std::vector<detail::ContactEvent> contactEvents;
    std::vector<detail::TriggerEvent> triggerEvents;
    std::vector<detail::BreakEvent> breakEvents;
    long long jointsBroken = 0;
    long long contactsBegun = 0;
    long long bodiesSlept = 0;
    long long sleepersWoken = 0;
    long long nonFinite = 0;
    double lastStepMs = 0;
    int solvedJoints = 0;
    int solverWelds = 0;

    // Components (membership.cpp).
    void enableBody(RigidBody& c);
    void disableBody(RigidBody& c);
    void enableCollider(Collider& c);
    void disableCollider(Collider& c);
    void colliderChanged(Collider& c, bool replace);
    void enableJoint(FixedJoint& c);
    void disableJoint(FixedJoint& c);
    void jointChanged(FixedJoint& c);
    void adoptTree(GameObject& o);
    void sync();
    void placeBody(detail::BodyState& b);
    void unplaceBody(detail::BodyState& b);
    void placeCollider(detail::ColliderState& c);
    void unplaceCollider(detail::ColliderState& c);
    void reshapeCollider(detail::ColliderState& c);
    void freeBody(detail::BodyState& b);
    detail::BodyState* homeOf(const GameObject& o) const;
    void refreshProxy(btCollisionObject& o);
    void queueReshape(detail::BodyState& b);
    void clearAll();

    // Shapes and mass (shapes.cpp).
    void buildColliderShape(detail::ColliderState& c);
    btTransform colliderPose(const detail::ColliderState& c) const;
    void rebuildBodyShape(detail::BodyState& b);
    btCollisionShape* emptyShape();
    void applyMass(detail::BodyState& b);
    void applyFreeze(detail::BodyState& b);
    void applyGravity(detail::BodyState& b);

    // Motion (motion.cpp).
    void setMode(detail::BodyState& b);
    void anchor(detail::BodyState& b);
    void wake(detail::BodyState& b, bool checkSupport = true);
    void requestWake(detail::BodyState& b);
    void markChanged(detail::BodyState& b);
    void markChanged(detail::ColliderState& c);
    std::vector<const btCollisionObject*> objectsNear(const btCollisionObject& o, btScalar reach,
                                                      const btVector3* alsoIn = nullptr);
    void wakeOverlapping(const btCollisionObject& o, float reach, const detail::BodyState* self,
                         bool neighbours, const btVector3* alsoIn = nullptr);
    void wakeWithNeighbours(detail::BodyState& b);
    void teleport(detail::BodyState& b);
    void syncPoses();
    void syncLayers();
    void applyVelocityChanges(float dt);
    void wakeNearMovers(float dt);
    void moveKinematic(float fraction);
    void writeBack();
    void anchorSleepers();
    float followNetMotion(detail::BodyState& b);
    void processWakeRequests();
    void followBody(detail::BodyState& b);
    void forgetHeldImpulses();
    void addAwake(detail::BodyState& b);
    void removeAwake(detail::BodyState& b);

    // Sleepers (sleepers.cpp).
    void indexSleeper(detail::BodyState& b);
    void unindexSleeper(detail::BodyState& b);
    std::vector<detail::BodyState*> sleepersNear(const btCollisionObject& o, btScalar reach,
                                                 const btVector3* alsoIn = nullptr);
    btDbvtVolume nearVolume(const btCollisionObject& o, btScalar reach,
                            const btVector3* alsoIn) const;
    void splitChunksNear(const btCollisionObject& o, const btDbvtVolume& near);

    // Support (support.cpp).
    void queueSupportCheck(detail::BodyState& b);
    void checkSupport();
    void wakeGroup(const std::vector<detail::BodyState*>& group);
    bool footed(detail::BodyState& b, uint64_t group);
    bool standsOver(std::vector<detail::BodyState*>& group, uint64_t id, const btVector3& up);
    bool touchesAnything(detail::BodyState& b);
    void requestWakeAround(const btCollisionObject& o, const btVector3* alsoIn);

    // Joints (joints.cpp).
    bool makeJoint(detail::JointState& j);
    void weld(detail::JointState& j, btRigidBody& a, btRigidBody* b, const btTransform& pivot);
    void weld(detail::JointState& j, btRigidBody& a, btRigidBody* b, const btTransform& onA,
              const btTransform& onB);
    void unweld(detail::JointState& j);
    void unmakeJoint(detail::JointState& j);
    // Out of the solver while its bodies sleep or move as one chunk; back
    // in, at the pose they hold then (or, keeping its frames, at the one it
    // was made in).
    void refreshJoint(detail::JointState& j, bool keepFrames = false);
    void refreshJoints(detail::BodyState& b);
    void checkJoints();
    bool breaksUnder(detail::JointState& j, const btVector3& force, const btVector3& torque,
                     std::vector<std::pair<detail::JointState*, float>>& broke);
    void wakeOnLoad(const detail::JointState& j, const btVector3& force, const btVector3& torque,
                    const btVector3& restForce, const btVector3& restTorque, float breakForce,
                    float breakTorque);
    void breakJoint(detail::JointState& j, float force);

    // Copies of one weld (shared_welds.cpp).
    void shareWeld(detail::JointState& j, detail::BodyState& a, detail::BodyState* b);
    void leaveSharedWeld(detail::JointState& j);
    void shareLoad(const detail::WeldConstraint& c, const btVector3& force,
                   const btVector3& torque,
                   std::vector<std::pair<detail::JointState*, float>>& broke);

    // Chunks (chunks.cpp).
    void formChunks();
    void makeChunk(const std::vector<detail::BodyState*>& members,
                   const std::vector<detail::JointState*>& bonds);
    void retie(detail::JointState& j, bool reframe = false);
    void splitChunk(detail::Chunk& c);
    void requestSplit(detail::Chunk& c);
    void processSplitRequests();
    // Out of its chunk, if in one; true while it must wait for the step's end.
    bool loosen(detail::BodyState& b);
    void splitBeforeStrikes(float dt);
    void checkChunks(float dt);
    void chunkVelocityChanges(float dt);
    void writeBackChunks();
    btVector3 velocityOf(const detail::BodyState& b) const;

    // Contacts (contacts.cpp).
    detail::Side sideOf(const btCollisionObject* o, int childIndex) const;
    bool interacts(const detail::Side& a, const detail::Side& b) const;
    bool bodiesMeet(const detail::BodyState& a, const detail::BodyState& b) const;
    void contactStarted(btPersistentManifold& m);
    void contactEnded(btPersistentManifold& m);
    void endStepPairs();
    void deliverEvents();

    void step(float dt);
};

namespace detail {
void installCollisionCallbacks(Impl& w);
}  // namespace detail

}  // namespace bf
