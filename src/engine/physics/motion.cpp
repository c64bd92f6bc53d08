// Moving bodies: modes, sleeping and waking, teleports, forces and drag, and
// writing the results back to the objects.
#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {
constexpr float kRestSpeed = 1e-4f;  // below this a released body counts as at rest
constexpr btScalar kWakeMargin = 0.05f;
constexpr float kWakeGrace = 0.1f;  // s to reach the sleep speed once woken by a load

int countNonFinite(const btVector3& v) {
    return (std::isfinite(v.x()) ? 0 : 1) + (std::isfinite(v.y()) ? 0 : 1) +
           (std::isfinite(v.z()) ? 0 : 1);
}
}  // namespace

void Impl::addAwake(BodyState& b) {
    if (b.awakeIndex >= 0) return;
    b.settledFor = -1;
    b.awakeIndex = int(awake.size());
    awake.push_back(&b);
}

void Impl::removeAwake(BodyState& b) {
    int i = b.awakeIndex;
    if (i < 0) return;
    if (size_t(i) + 1 != awake.size()) {
        awake[size_t(i)] = awake.back();
        awake[size_t(i)]->awakeIndex = i;
    }
    awake.pop_back();
    b.awakeIndex = -1;
}

// Trigger objects riding on the body go where it goes and sleep when it does.
void Impl::followBody(BodyState& b) {
    for (ColliderState* t : b.triggers) {
        t->own->setWorldTransform(b.rb->getWorldTransform() * t->local);
        t->own->setActivationState(b.rb->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
        world.updateSingleAabb(t->own.get());
    }
}

// After the kinematic flag changed.
void Impl::setMode(BodyState& b) {
    loosen(b);
    btRigidBody& rb = *b.rb;
    bool wasKinematic = rb.isKinematicObject();
    if (b.dynamic() == !wasKinematic) return;
    if (b.dynamic()) {
        // Released: a body let go at rest stays put, asleep, while it stands
        // on something or is welded; the next step looks.
        bool atRest = rb.getLinearVelocity().length() < kRestSpeed &&
                      rb.getAngularVelocity().length() < kRestSpeed && !b.pushed();
        applyMass(b);
        queue(released, b, b.releasedQueued);
        addAwake(b);
        rb.activate(true);
        if (atRest) {
            anchor(b);
            queueSupportCheck(b);
        }
    } else {
        b.anchored = false;
        unindexSleeper(b);
        removeAwake(b);
        applyMass(b);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate(true);
    }
    // Non-convex meshes collide as such only while kinematic.
    for (ColliderState* c : b.solids)
        if (auto* m = dynamic_cast<MeshCollider*>(c->component); m && !m->convex()) {
            c->shapeDirty = true;
            reshapeCollider(*c);
        }
    refreshJoints(b);
    followBody(b);
}

void Impl::anchor(BodyState& b) {
    if (!b.inBullet || !b.dynamic() || b.anchored || loosen(b)) return;
    if (!settings.sleepingAnchors) {
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
        b.rb->setActivationState(ISLAND_SLEEPING);
        return;
    }
    removeAwake(b);
    ++bodiesSlept;
    b.anchored = true;
    applyMass(b);
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->setActivationState(ISLAND_SLEEPING);
    refreshJoints(b);
    followBody(b);
    indexSleeper(b);
}

// A woken sleeper may have been woken because its footing went.
void Impl::wake(BodyState& b, bool checkSupport) {
    if (!b.inBullet || loosen(b)) return;
    if (b.anchored) {
        if (checkSupport) queueSupportCheck(b);
        ++sleepersWoken;
        b.anchored = false;
        unindexSleeper(b);
        applyMass(b);
        queue(released, b, b.releasedQueued);
        addAwake(b);
        b.rb->activate(true);
        refreshJoints(b);
    } else {
        if (b.dynamic()) addAwake(b);
        b.rb->activate(true);
    }
    followBody(b);
}

// A body weighed as immovable (asleep, or kinematic) kept the impulses its
// contacts gave whatever pressed on it. Warm-started onto its own mass once
// it moves, the load a small part held up in a settling wreck flung it off at
// hundreds of metres a second, so those contacts start afresh.
void Impl::forgetHeldImpulses() {
    if (released.empty()) return;
    auto held = [](const btCollisionObject* o) {
        return o->getUserIndex() == kBodyObject &&
               static_cast<const BodyState*>(o->getUserPointer())->releasedQueued;
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Most manifolds hold no points: skip them before touching their bodies.
        if (m.getNumContacts() == 0 || (!held(m.getBody0()) && !held(m.getBody1()))) continue;
        for (int k = 0; k < m.getNumContacts(); ++k) {
            btManifoldPoint& p = m.getContactPoint(k);
            p.m_appliedImpulse = p.m_appliedImpulseLateral1 = p.m_appliedImpulseLateral2 = 0;
        }
    }
    for (BodyState* b : released) b->releasedQueued = false;
    released.clear();
}

void Impl::requestWake(BodyState& b) {
    if (b.wakeQueued) return;
    b.wakeQueued = true;
    wakeRequests.push_back(&b);
}

void Impl::processWakeRequests() {
    // Only sleepers: a moving body's own sleep clock is not reset by what
    // happens around it. A sleeper woken by a load or a lost joint gets a
    // short while to show that it moves; one that does not sleeps again, so
    // a settling wreck is not kept awake by every weld that gives way in it.
    for (size_t i = 0; i < wakeRequests.size(); ++i) {
        BodyState* b = wakeRequests[i];
        b->wakeQueued = false;
        if (!b->anchored) continue;
        wake(*b);
        b->rb->setDeactivationTime(std::max(0.0f, settings.sleepTime - kWakeGrace));
    }
    wakeRequests.clear();
    checkSupport();
}

namespace {
// Bounds as the broadphase has them, before the caller updates them.
void boundsNow(const btCollisionObject& o, btVector3* out) {
    if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) {
        out[0] = p->m_aabbMin;
        out[1] = p->m_aabbMax;
    } else {
        o.getCollisionShape()->getAabb(o.getWorldTransform(), out[0], out[1]);
    }
}
}  // namespace

// Call before moving or reshaping: what lay at the old place and what lies
// at the new one both wake.
void Impl::markChanged(BodyState& b) {
    if (b.changedQueued || !b.inBullet) return;
    b.changedQueued = true;
    boundsNow(*b.rb, b.changedFrom);
    changedBodies.push_back(&b);
}

void Impl::markChanged(ColliderState& c) {
    if (c.changedQueued || !c.own) return;
    c.changedQueued = true;
    boundsNow(*c.own, c.changedFrom);
    changedColliders.push_back(&c);
}

// The collision objects whose bounds come within `reach` of the object's
// (grown to take in `alsoIn`).
std::vector<const btCollisionObject*> Impl::objectsNear(const btCollisionObject& o, btScalar reach,
                                                        const btVector3* alsoIn) {
    struct Finder : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> found;
        bool process(const btBroadphaseProxy* p) override {
            found.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
            return true;
        }
    } finder;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    if (alsoIn) {
        lo.setMin(alsoIn[0]);
        hi.setMax(alsoIn[1]);
    }
    btVector3 r(reach, reach, reach);
    broadphase.aabbTest(lo - r, hi + r, finder);
    return std::move(finder.found);
}

// Wakes the sleeping bodies within `reach` of the object's bounds that it
// could collide with.
void Impl::wakeOverlapping(const btCollisionObject& o, float reach, const BodyState* self,
                           bool neighbours, const btVector3* alsoIn) {
    Side me = sideOf(&o, -1);
    // A chunk about to be struck hard meets the blow as its blocks.
    if (neighbours) splitChunksNear(o, nearVolume(o, reach, alsoIn));
    for (BodyState* b : sleepersNear(o, reach, alsoIn)) {
        if (b == self || !b->anchored) continue;
        const btCollisionObject* other = b->rb.get();
        if (!interacts(me, sideOf(other, -1)) || !o.checkCollideWith(other)) continue;
        if (neighbours)
            wakeWithNeighbours(*b);
        else
            wake(*b);
    }
}

// A body about to be struck wakes with the sleepers that hold it (its joint
// partners and what it touches), so that the blow meets bodies that can give.
void Impl::wakeWithNeighbours(BodyState& b) {
    wake(b);
    for (JointState* j : b.joints) {
        BodyState* other = j->a == &b ? j->b : j->a;
        if (other && other->anchored) wake(*other);
    }
    wakeOverlapping(*b.rb, float(kWakeMargin), &b, false);
}

void Impl::teleport(BodyState& b) {
    loosen(b);
    markChanged(b);
    btRigidBody& rb = *b.rb;
    btTransform t = poseOf(*b.object);
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    world.updateSingleAabb(&rb);
    for (ColliderState* c : b.solids)
        if (!(c->object->lossyScale() == c->scale)) {
            c->shapeDirty = true;
            reshapeCollider(*c);
        }
    for (ColliderState* c : b.triggers)
        if (!(c->object->lossyScale() == c->scale)) {
            c->shapeDirty = true;
            reshapeCollider(*c);
        }
    wake(b);
    for (JointState* j : b.joints)
        if (BodyState* other = j->a == &b ? j->b : j->a) wake(*other);
}

// Objects re-layered by code since the last step. Queries read the layers
// themselves; only the pairs the next step makes need these.
void Impl::syncLayers() {
    for (auto& bp : bodies)
        if (bp->inBullet && bp->object->layer != bp->layer) {
            loosen(*bp);
            bp->layer = bp->object->layer;
            refreshProxy(*bp->rb);
        }
    for (auto& cp : colliders)
        if (cp->placed && cp->object->layer != cp->layer) {
            cp->layer = cp->object->layer;
            if (cp->own) refreshProxy(*cp->own);
        }
}

// Objects moved or scaled by code since the last look.
void Impl::syncPoses() {
    // Only our own write-back moved anything since the last look.
    if (GameObject::transformChanges() == posesSeen) return;
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inBullet) continue;
        uint64_t sig = poseSignature(*b.object);
        if (sig != b.poseSig) {
            b.poseSig = sig;
            teleport(b);
        }
    }
    for (auto& cp : colliders) {
        ColliderState& c = *cp;
        if (!c.placed) continue;
        uint64_t sig = poseSignature(*c.object, c.body ? c.body->object : nullptr);
        if (sig != c.poseSig) {
            c.poseSig = sig;
            if (!(c.object->lossyScale() == c.scale)) {
                reshapeCollider(c);
            } else {
                c.local = colliderPose(c);
                if (c.own) {
                    markChanged(c);
                    c.own->setWorldTransform(c.body ? c.body->rb->getWorldTransform() * c.local
                                                    : c.local);
                    world.updateSingleAabb(c.own.get());
                } else if (c.body) {
                    queueReshape(*c.body);
                    markChanged(*c.body);
                }
            }
        }
    }
    posesSeen = GameObject::transformChanges();
    // A moved body's new shape may be waiting for its rebuild.
    for (size_t i = 0; i < reshape.size(); ++i) {
        BodyState* b = reshape[i];
        b->reshapeQueued = false;
        if (b->inBullet) rebuildBodyShape(*b);
    }
    reshape.clear();
}

// Forces and drag, once per fixed step: dv from the accumulated forces, then
// the velocity times max(0, 1 - drag * dt).
void Impl::applyVelocityChanges(float dt) {
    for (BodyState* b : awake) {
        btRigidBody& rb = *b->rb;
        const RigidBody& c = *b->component;
        btScalar invMass = 1 / btScalar(c.mass());
        btVector3 v = rb.getLinearVelocity();
        v += (b->force * dt + b->impulse) * invMass + b->deltaV + b->accel * dt;
        btVector3 w = rb.getAngularVelocity();
        w += rb.getInvInertiaTensorWorld() * (b->torque * dt + b->angularImpulse) + b->deltaW +
             b->angularAccel * dt;
        v *= std::max(0.0f, 1 - c.linearDrag() * dt);
        w *= std::max(0.0f, 1 - c.angularDrag() * dt);
        rb.setLinearVelocity(v * rb.getLinearFactor());
        rb.setAngularVelocity(w * rb.getAngularFactor());
        b->force = b->impulse = b->deltaV = b->accel = btVector3(0, 0, 0);
        b->torque = b->angularImpulse = b->deltaW = b->angularAccel = btVector3(0, 0, 0);
    }
    chunkVelocityChanges(dt);
}

// A moving body wakes the sleeping bodies it may reach in this step, so that
// they answer its push instead of standing as fixed anchors.
void Impl::wakeNearMovers(float dt) {
    if (!settings.sleepingAnchors) {
        for (BodyState* b : changedBodies) b->changedQueued = false;
        for (ColliderState* c : changedColliders) c->changedQueued = false;
        changedBodies.clear();
        changedColliders.clear();
        return;
    }
    const size_t n = awake.size();
    for (size_t i = 0; i < n && i < awake.size(); ++i) {
        BodyState& b = *awake[i];
        btRigidBody& rb = *b.rb;
        // Only a body that counts as moving for sleep wakes others; one that
        // has stayed where it was a while moves by its net motion.
        btScalar lin = rb.getLinearVelocity().length(), ang = rb.getAngularVelocity().length();
        if (b.settledFor > 0) {
            lin = std::min(lin, btScalar(b.netLinear));
            ang = std::min(ang, btScalar(b.netAngular));
        }
        if (lin <= settings.sleepLinearSpeed && ang <= settings.sleepAngularSpeed) continue;
        btVector3 lo, hi;
        rb.getAabb(lo, hi);
        btScalar radius = (hi - lo).length() * 0.5f;
        btScalar speed = lin + ang * radius;
        if (speed <= settings.wakeSpeed) continue;
        wakeOverlapping(rb, float(speed * dt + kWakeMargin), &b, speed > settings.impactSpeed);
    }
    for (size_t i = 0; i < chunks.size(); ++i) {
        btRigidBody& rb = *chunks[i]->rb;
        btScalar lin = rb.getLinearVelocity().length(), ang = rb.getAngularVelocity().length();
        if (lin <= settings.sleepLinearSpeed && ang <= settings.sleepAngularSpeed) continue;
        btScalar speed = lin + ang * chunks[i]->reach;
        if (speed > settings.wakeSpeed)
            wakeOverlapping(rb, float(speed * dt + kWakeMargin), nullptr, false);
    }
    // A kinematic body passes through sleepers, so any move wakes what it reaches.
    for (BodyState* b : movers) {
        btVector3 from = b->rb->getWorldTransform().getOrigin();
        btVector3 to = b->hasTargetPosition ? bt(b->targetPosition) : from;
        btScalar dist = (to - from).length();
        wakeOverlapping(*b->rb, float(dist + kWakeMargin), b, dist > settings.impactSpeed * dt);
    }
    for (BodyState* b : changedBodies) {
        b->changedQueued = false;
        if (b->inBullet) wakeOverlapping(*b->rb, float(kWakeMargin), b, false, b->changedFrom);
    }
    changedBodies.clear();
    for (ColliderState* c : changedColliders) {
        c->changedQueued = false;
        if (c->own) wakeOverlapping(*c->own, float(kWakeMargin), c->body, false, c->changedFrom);
    }
    changedColliders.clear();
}

// Places kinematic bodies `fraction` of the way to their targets; Bullet
// takes their velocity from the move.
void Impl::moveKinematic(float fraction) {
    for (BodyState* b : movers) {
        if (!b->inBullet) continue;
        btTransform t = b->moveFrom;
        if (b->hasTargetPosition)
            t.setOrigin(b->moveFrom.getOrigin().lerp(bt(b->targetPosition), fraction));
        if (b->hasTargetRotation)
            t.setRotation(b->moveFrom.getRotation().slerp(bt(b->targetRotation), fraction));
        b->rb->setWorldTransform(t);
        b->rb->activate(true);
    }
}

void Impl::writeBack() {
    auto put = [&](BodyState& b) {
        const btTransform& t = b.rb->getWorldTransform();
        nonFinite += countNonFinite(t.getOrigin()) + countNonFinite(b.rb->getLinearVelocity()) +
                     countNonFinite(b.rb->getAngularVelocity());
        const btQuaternion q = t.getRotation();
        for (int i = 0; i < 4; ++i) nonFinite += std::isfinite(q[i]) ? 0 : 1;
        b.object->setPositionAndRotation(vec(t.getOrigin()), quat(q).normalized());
        b.poseSig = poseSignature(*b.object);
        if (!b.triggers.empty()) followBody(b);
    };
    // Nothing else moves while we write, so these changes need no look.
    bool current = GameObject::transformChanges() == posesSeen;
    for (BodyState* b : awake) put(*b);
    writeBackChunks();
    for (BodyState* b : movers) {
        b->moverQueued = false;
        b->hasTargetPosition = b->hasTargetRotation = false;
        if (b->inBullet) put(*b);
    }
    movers.clear();
    if (current) posesSeen = GameObject::transformChanges();
}

// How long the body has stayed within the settle distance and angle of
// where it was, after this step.
float Impl::followNetMotion(BodyState& b) {
    if (!(settings.settleDistance > 0 && settings.settleAngle > 0)) return -1;
    if (!settings.settleWelded && !b.joints.empty()) return -1;
    const btTransform& now = b.rb->getWorldTransform();
    if (b.settledFor < 0) {
        b.settleFrom = now;
        b.settleTurn = now.getRotation();
        b.settledFor = 0;
        b.netLinear = float(b.rb->getLinearVelocity().length());
        b.netAngular = float(b.rb->getAngularVelocity().length());
        return 0;
    }
    const float moved = float((now.getOrigin() - b.settleFrom.getOrigin()).length());
    const btQuaternion turn = now.getRotation();
    const float turned = float(turn.angleShortestPath(b.settleTurn));
    const float over = b.settledFor + stepDt;
    b.netLinear = moved / over;
    b.netAngular = turned / over;
    if (moved > settings.settleDistance || turned > settings.settleAngle) {
        b.settleFrom = now;
        b.settleTurn = turn;
        b.settledFor = 0;
    } else {
        b.settledFor = over;
    }
    return b.settledFor;
}

// Bodies welded together fall asleep together once all of them have been
// slow for the sleep time; what merely touches them (debris, a projectile
// lying against them) does not keep them awake. Putting welded bodies to
// sleep one by one would pin each at a different moment and leave the
// joints between them fighting.
void Impl::anchorSleepers() {
    if (!settings.sleepingAnchors) return;
    const size_t n = awake.size();
    if (settings.restlessReach > 0) {
        // A body still moving keeps awake only the welded bodies within a few
        // joints of it: one block swinging on its last weld does not hold a
        // whole settled wreck awake.
        std::vector<char> keep(n, 0);
        std::vector<std::pair<BodyState*, int>> front;
        for (size_t i = 0; i < n; ++i) {
            const btRigidBody& rb = *awake[i]->rb;
            bool slow = rb.getActivationState() == ISLAND_SLEEPING ||
                        rb.getDeactivationTime() > settings.sleepTime ||
                        followNetMotion(*awake[i]) >= settings.sleepTime;
            if (!slow) {
                keep[i] = 1;
                front.push_back({awake[i], 0});
            }
        }
        for (size_t k = 0; k < front.size(); ++k) {
            auto [b, hops] = front[k];
            if (hops == settings.restlessReach) continue;
            for (JointState* j : b->joints) {
                BodyState* other = j->a == b ? j->b : j->a;
                if (other && other->awake() && !keep[size_t(other->awakeIndex)]) {
                    keep[size_t(other->awakeIndex)] = 1;
                    front.push_back({other, hops + 1});
                }
            }
        }
        std::vector<BodyState*> sleepers;
        for (size_t i = 0; i < n; ++i)
            if (!keep[i]) sleepers.push_back(awake[i]);
        for (BodyState* b : sleepers) anchor(*b);
        return;
    }
    std::vector<int> root(n);
    for (size_t i = 0; i < n; ++i) root[i] = int(i);
    auto find = [&](int i) {
        while (root[size_t(i)] != i) i = root[size_t(i)] = root[size_t(root[size_t(i)])];
        return i;
    };
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        JointState& j = static_cast<WeldConstraint*>(world.getConstraint(i))->state();
        if (j.a->awake() && j.b && j.b->awake())
            root[size_t(find(j.a->awakeIndex))] = find(j.b->awakeIndex);
    }
    std::vector<char> restless(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const btRigidBody& rb = *awake[i]->rb;
        bool slow = rb.getActivationState() == ISLAND_SLEEPING ||
                    rb.getDeactivationTime() > settings.sleepTime ||
                    followNetMotion(*awake[i]) >= settings.sleepTime;
        if (!slow) restless[size_t(find(int(i)))] = 1;
    }
    std::vector<BodyState*> sleepers;
    for (size_t i = 0; i < n; ++i)
        if (!restless[size_t(find(int(i)))]) sleepers.push_back(awake[i]);
    for (BodyState* b : sleepers) anchor(*b);
}

}  // namespace bf
