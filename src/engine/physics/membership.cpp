// Components joining and leaving the simulation. Enabling only records a
// component; sync() makes its Bullet objects before the next step or query.
// Disabling takes them out at once.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {

// Constant-time removal that gives up order: with five records, removing index 1 moves the record
// at 4 into slot 1 and sets its index to 1. The removed record is destroyed by pop_back(), so the
// caller's reference is dead afterwards, and no list may still hold its address.
template <class T>
void swapRemove(std::vector<std::unique_ptr<T>>& v, T& item) {
    int i = item.index;
    if (size_t(i) + 1 != v.size()) {
        v[size_t(i)].swap(v.back());
        v[size_t(i)]->index = i;
    }
    v.pop_back();
}

// The world's record of a component that was just enabled.
template <class S, class C>
S& record(Impl& w, std::vector<std::unique_ptr<S>>& list, C& c) {
    // The record lives on the heap, so its address stays valid while the list grows or
    // swapRemove() reorders it; just the index changes.
    auto s = std::make_unique<S>();
    s->world = &w;
    s->component = &c;
    s->object = &c.gameObject();
    s->index = int(list.size());
    list.push_back(std::move(s));
    return *list.back();
}

// Lists an item leaves in constant time, leaving a hole in its place: a level
// teardown takes thousands of joints out of them.
template <class T>
void enlist(std::vector<T*>& list, T& item, int& at) {
    // A position of 0 or more means the item is already listed, so enlisting twice adds one entry.
    if (at >= 0) return;
    at = int(list.size());
    list.push_back(&item);
}

// Only the slot is nulled, so the positions stored in the other items stay right. Loops over these
// lists have to skip null entries.
template <class T>
void delist(std::vector<T*>& list, int& at) {
    if (at < 0) return;
    list[size_t(at)] = nullptr;
    at = -1;
}

}  // namespace

// Sums the transform versions from the object up to, but not including, `stop`. The +1 makes the
// length of the chain count too: an object at version 3 gives 4, and under a parent at version 0
// it gives 5, where plain versions would give 3 both times.
uint64_t detail::poseSignature(const GameObject& o, const GameObject* stop) {
    uint64_t sum = 0;
    for (const GameObject* p = &o; p && p != stop; p = p->parent())
        sum += p->transformVersion() + 1;
    return sum;
}

// The nearest body at or above the object wins. A RigidBody without a record, such as a disabled
// one, is passed over, so the search goes on to the next body up; null means that no body carries
// the object.
BodyState* Impl::homeOf(const GameObject& o) const {
    for (const GameObject* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
                if (BodyState* s = Access::state(*rb)) return s;
    return nullptr;
}

void Impl::refreshProxy(btCollisionObject& o) {
    world.refreshBroadphaseProxy(&o);
    world.updateSingleAabb(&o);
    // The user pointer is a BodyState or a ColliderState depending on the user index, so the tag
    // has to be tested before the cast.
    if (o.getUserIndex() == kBodyObject) {
        auto& b = *static_cast<BodyState*>(o.getUserPointer());
        if (b.anchored) indexSleeper(b);
    }
}

// Only requests the rebuild. sync() handles this queue after the colliders, so one rebuild covers
// the colliders placed on the body in that pass.
void Impl::queueReshape(BodyState& b) {
    loosen(b);
    b.shapeDirty = true;
    queue(reshape, b, b.reshapeQueued);
}

// ---- bodies -------------------------------------------------------------

void Impl::enableBody(RigidBody& c) {
    // A reference to the component's own pointer: assigning `s` links the component to its record,
    // and a non-null value means it is already enabled.
    BodyState*& s = Access::state(c);
    if (s) return;
    s = &record(*this, bodies, c);
    s->serial = nextBodySerial++;
    queue(pendingBodies, *s, s->queued);
}

void Impl::disableBody(RigidBody& c) {
    BodyState*& s = Access::state(c);
    if (!s) return;
    // Bound before `s` is cleared, because `s` is the component's pointer itself. Once that is
    // null, homeOf() looks past this body, so the colliders it lets go find their next home.
    BodyState& b = *s;
    s = nullptr;
    if (b.placed) unplaceBody(b);
    freeBody(b);
}

// The queues hold plain pointers, so the record has to leave each of them before swapRemove()
// destroys it.
void Impl::freeBody(BodyState& b) {
    unqueue(pendingBodies, b, b.queued);
    unqueue(reshape, b, b.reshapeQueued);
    unqueue(wakeRequests, b, b.wakeQueued);
    unqueue(supportChecks, b, b.supportQueued);
    unqueue(movers, b, b.moverQueued);
    unqueue(changedBodies, b, b.changedQueued);
    unqueue(released, b, b.releasedQueued);
    if (b.shape) retired.push_back(std::move(b.shape));
    swapRemove(bodies, b);
}

// Sets the body up at its object's pose but does not add it to the Bullet world; sync() does that
// once the shape is built. A btRigidBody left from an earlier placement is reused, which is why
// pose, damping and thresholds are set again here.
void Impl::placeBody(BodyState& b) {
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(b.component->mass(), nullptr, emptyShape(),
                                                      btVector3(1, 1, 1));
        info.m_friction = kSurfaceFriction;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(kBodyObject);
    }
    btRigidBody& rb = *b.rb;
    btTransform t = poseOf(*b.object);
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    rb.setDamping(0, 0);
    rb.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    b.layer = b.object->layer;
    b.poseSig = poseSignature(*b.object);
    b.anchored = false;
    unindexSleeper(b);
    b.placed = true;
    applyFreeze(b);
    applyGravity(b);
    // The product is per axis: a stored velocity of (3, 4, 5) with a linear factor of (1, 0, 1)
    // starts the body at (3, 0, 5). The stored values are those unplaceBody() saved if the body
    // was in the world before.
    if (b.dynamic()) {
        rb.setLinearVelocity(bt(Access::storedVelocity(*b.component)) * rb.getLinearFactor());
        rb.setAngularVelocity(bt(Access::storedAngularVelocity(*b.component)) *
                              rb.getAngularFactor());
    }
    // Colliders already in the world that now move with this body.
    std::vector<Collider*> found;
    b.object->getAllInChildren(found, false);
    for (Collider* c : found) {
        ColliderState* cs = Access::state(*c);
        // A child may have a nearer body of its own; its colliders stay with that one.
        if (!cs || homeOf(*cs->object) != &b) continue;
        if (cs->placed && cs->body != &b) unplaceCollider(*cs);
        if (!cs->placed) queue(pendingColliders, *cs, cs->queued);
    }
    // Needed even for a body without colliders, since the reshape loop in sync() is where a body
    // enters the Bullet world.
    queueReshape(b);
    // Joints that found this body missing get another try in the same sync().
    retryWaiting = true;
}

// Neighbours are woken first, while the body is still in Bullet and its bounds can be used. Joints
// and colliders are then released and queued again, so they can attach elsewhere, and the
// velocities are saved on the component before the body leaves the world.
void Impl::unplaceBody(BodyState& b) {
    loosen(b);
    if (b.inBullet && !b.empty) requestWakeAround(*b.rb, nullptr);
    endingForGood = true;
    // Iterates over a copy, because unmakeJoint() erases the joint from b.joints. The other end is
    // read before that call, which clears both ends.
    for (JointState* j : std::vector<JointState*>(b.joints)) {
        if (BodyState* other = j->a == &b ? j->b : j->a) requestWake(*other);  // loses a support
        unmakeJoint(*j);
        if (!j->broken && !j->dead) {
            delist(waitingJoints, j->waitingAt);
            enlist(pendingJoints, *j, j->pendingAt);
        }
    }
    // Cleared before the colliders are detached, so that unplaceCollider() does not queue a
    // reshape or a wake for each solid of a body that is going away.
    b.placed = false;
    // Takes the list by value, since unplaceCollider() erases from the live one.
    auto detach = [&](std::vector<ColliderState*> list) {
        for (ColliderState* c : list) {
            unplaceCollider(*c);
            if (c->component->isActiveAndEnabled()) queue(pendingColliders, *c, c->queued);
        }
    };
    detach(b.solids);
    detach(b.triggers);
    if (b.rb) {
        Access::storedVelocity(*b.component) = b.anchored ? Vec3() : vec(b.rb->getLinearVelocity());
        Access::storedAngularVelocity(*b.component) =
            b.anchored ? Vec3() : vec(b.rb->getAngularVelocity());
    }
    if (b.inBullet) world.removeRigidBody(b.rb.get());
    b.inBullet = false;
    removeAwake(b);
    b.anchored = false;
    unindexSleeper(b);
    endingForGood = false;
}

// ---- colliders ----------------------------------------------------------

void Impl::enableCollider(Collider& c) {
    ColliderState*& s = Access::state(c);
    if (s) return;
    s = &record(*this, colliders, c);
    // The order number is kept on the component, so a collider that is disabled and enabled again
    // keeps it; 0 means none was given yet.
    uint64_t& order = Access::order(c);
    if (!order) order = nextOrder++;
    s->order = order;
    queue(pendingColliders, *s, s->queued);
}

void Impl::disableCollider(Collider& c) {
    ColliderState*& s = Access::state(c);
    if (!s) return;
    ColliderState& cs = *s;
    s = nullptr;
    endingForGood = true;
    unplaceCollider(cs);
    endingForGood = false;
    unqueue(pendingColliders, cs, cs.queued);
    unqueue(changedColliders, cs, cs.changedQueued);
    // The body of a solid is only queued for a reshape at this point, so the shapes are kept until
    // sync() has rebuilt it and empties the retired lists.
    if (cs.shape) retired.push_back(std::move(cs.shape));
    if (cs.inner) retired.push_back(std::move(cs.inner));
    if (cs.mesh) retiredMeshes.push_back(std::move(cs.mesh));
    swapRemove(colliders, cs);
}

// `replace`: the kind of collider changed (trigger flag), not just its shape.
void Impl::colliderChanged(Collider& c, bool replace) {
    ColliderState* s = Access::state(c);
    if (!s) return;
    // Unplacing sends the collider through placeCollider() in the next sync(), which chooses again
    // between solid and trigger. Otherwise the dirty flag leads to reshapeCollider(), which keeps
    // its place.
    if (replace && s->placed) {
        endingForGood = true;
        unplaceCollider(*s);
        endingForGood = false;
    }
    if (s->placed) s->shapeDirty = true;
    queue(pendingColliders, *s, s->queued);
}

// A solid with a body becomes part of that body's shape and gets no Bullet object of its own.
// Triggers, and solids without a body, get their own collision object.
void Impl::placeCollider(ColliderState& c) {
    BodyState* home = homeOf(*c.object);
    // A body not placed yet counts as none; placeBody() later finds this collider, takes it out
    // and queues it again.
    if (home && !home->placed) home = nullptr;
    if (home) loosen(*home);
    c.body = home;
    c.layer = c.object->layer;
    c.shapeDirty = false;
    buildColliderShape(c);
    // Without a shape the collider stays unplaced, and is not tried again until something queues
    // it.
    if (!c.shape) {
        c.body = nullptr;
        return;
    }
    c.local = colliderPose(c);
    // Stopping at the body leaves its own movement out of the signature, so it covers just the
    // transforms between collider and body.
    c.poseSig = poseSignature(*c.object, home ? home->object : nullptr);
    c.placed = true;
    if (home && !c.trigger()) {
        c.slot = int(home->solids.size());
        home->solids.push_back(&c);
        queueReshape(*home);
        if (home->inBullet) markChanged(*home);
        return;
    }
    c.own = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.own;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(kColliderObject);
    o.setFriction(kSurfaceFriction);
    if (c.trigger())
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // With a body, `local` is relative to it; without one it is used directly as the world pose.
    o.setWorldTransform(home ? home->rb->getWorldTransform() * c.local : c.local);
    o.setActivationState(home && home->rb->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
    world.addCollisionObject(&o, -1, -1);
    if (home) {
        c.slot = int(home->triggers.size());
        home->triggers.push_back(&c);
    }
}

// Wakes whatever may have rested here before anything is removed, because the object and its
// bounds are needed for that. The slot is reset last, since drop() reads it.
void Impl::unplaceCollider(ColliderState& c) {
    if (!c.placed) return;
    if (c.body) loosen(*c.body);
    // What rested on the solid may fall now.
    if (c.own && !c.trigger()) {
        requestWakeAround(*c.own, nullptr);
    } else if (!c.own && c.body && c.body->placed && c.body->inBullet && c.shape) {
        // Only this collider's bounds are passed, so the wake is limited to its part of the body.
        btVector3 bounds[2];
        c.shape->getAabb(c.body->rb->getWorldTransform() * c.local, bounds[0], bounds[1]);
        requestWakeAround(*c.body->rb, bounds);
    }
    // Keeps the order of the list, unlike swapRemove(): dropping slot 1 of four moves slots 2 and
    // 3 to 1 and 2, and each moved collider is told its new slot.
    auto drop = [&](std::vector<ColliderState*>& list) {
        list.erase(list.begin() + c.slot);
        for (size_t i = size_t(c.slot); i < list.size(); ++i) list[i]->slot = int(i);
    };
    if (c.own) {
        world.removeCollisionObject(c.own.get());
        c.own.reset();
        if (c.body) drop(c.body->triggers);
    } else if (c.body) {
        drop(c.body->solids);
        if (c.body->placed) queueReshape(*c.body);
    }
    c.body = nullptr;
    c.slot = -1;
    c.placed = false;
}

void Impl::reshapeCollider(ColliderState& c) {
    c.shapeDirty = false;
    buildColliderShape(c);
    if (!c.shape) {
        endingForGood = true;
        unplaceCollider(c);
        endingForGood = false;
        return;
    }
    c.local = colliderPose(c);
    if (c.own) {
        markChanged(c);
        c.own->setCollisionShape(c.shape.get());
        c.own->setWorldTransform(c.body ? c.body->rb->getWorldTransform() * c.local : c.local);
        refreshProxy(*c.own);
    } else if (c.body) {
        // The reshape loop of sync() runs after the collider loop, so the body is rebuilt in the
        // same pass.
        queueReshape(*c.body);
        markChanged(*c.body);
    }
}

// ---- joints -------------------------------------------------------------

void Impl::enableJoint(FixedJoint& c) {
    JointState*& s = Access::state(c);
    if (s) return;
    s = &record(*this, joints, c);
    enlist(pendingJoints, *s, s->pendingAt);
}

void Impl::disableJoint(FixedJoint& c) {
    JointState*& s = Access::state(c);
    if (!s) return;
    JointState& j = *s;
    s = nullptr;
    if (j.a) loosen(*j.a);
    if (j.b) loosen(*j.b);
    // Has to come before unmakeJoint(), which clears both ends.
    if (j.a) requestWake(*j.a);
    if (j.b) requestWake(*j.b);
    unmakeJoint(j);
    delist(pendingJoints, j.pendingAt);
    delist(waitingJoints, j.waitingAt);
    swapRemove(joints, j);
}

void Impl::jointChanged(FixedJoint& c) {
    JointState* s = Access::state(c);
    // A broken joint stays broken whatever is changed on it. A dead one gets a new chance, as its
    // connected body may be another now, and is made again at the pose the bodies then have.
    if (!s || s->broken) return;
    if (s->a) loosen(*s->a);
    if (s->b) loosen(*s->b);
    unmakeJoint(*s);
    s->dead = false;
    delist(waitingJoints, s->waitingAt);
    enlist(pendingJoints, *s, s->pendingAt);
}

// ---- bringing Bullet up to date ------------------------------------------

void Impl::sync() {
    // The order of the loops matters: placing bodies queues colliders, placing colliders queues
    // reshapes, and reshaping puts bodies into Bullet, which makeJoint() requires of both ends.
    for (size_t i = 0; i < pendingBodies.size(); ++i) {
        BodyState* b = pendingBodies[i];
        b->queued = false;
        if (!b->placed) placeBody(*b);
    }
    pendingBodies.clear();
    for (size_t i = 0; i < pendingColliders.size(); ++i) {
        ColliderState* c = pendingColliders[i];
        c->queued = false;
        if (!c->placed)
            placeCollider(*c);
        else if (c->shapeDirty)
            reshapeCollider(*c);
    }
    pendingColliders.clear();
    for (size_t i = 0; i < reshape.size(); ++i) {
        BodyState* b = reshape[i];
        b->reshapeQueued = false;
        // The body may have been unplaced after it was queued.
        if (!b->placed) continue;
        rebuildBodyShape(*b);
        if (!b->inBullet) {
            world.addRigidBody(b->rb.get(), -1, -1);
            b->inBullet = true;
            if (b->dynamic()) addAwake(*b);
            b->rb->activate(true);
            // A body asked to start asleep is anchored only if it has no velocity and nothing has
            // pushed it. The request is dropped after this first entry either way.
            bool still =
                b->rb->getLinearVelocity().isZero() && b->rb->getAngularVelocity().isZero();
            if (b->startAsleep && b->dynamic() && still && !b->pushed()) {
                anchor(*b);
                queueSupportCheck(*b);
            }
            b->startAsleep = false;
            followBody(*b);
        }
    }
    reshape.clear();
    // Waiting joints are retried only after some body was placed, and moved to the pending list so
    // that the loop below takes them at once.
    if (retryWaiting) {
        retryWaiting = false;
        for (JointState* j : waitingJoints) {
            if (!j) continue;
            j->waitingAt = -1;
            enlist(pendingJoints, *j, j->pendingAt);
        }
        waitingJoints.clear();
    }
    for (size_t i = 0; i < pendingJoints.size(); ++i) {
        JointState* j = pendingJoints[i];
        if (!j) continue;
        j->pendingAt = -1;
        // True also covers broken and dead joints, which need no further try; false means that a
        // body is missing, so the joint waits.
        if (!makeJoint(*j)) enlist(waitingJoints, *j, j->waitingAt);
    }
    pendingJoints.clear();
    syncPoses();
    // Emptied last, after the rebuilds above have replaced the shapes.
    retired.clear();
    retiredMeshes.clear();
}

// An inactive object ends the walk for its whole subtree. Components that already have a record
// are left as they are by the enable calls.
void Impl::adoptTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<RigidBody*>(c.get())) enableBody(*b);
        if (auto* col = dynamic_cast<Collider*>(c.get())) enableCollider(*col);
        if (auto* j = dynamic_cast<FixedJoint*>(c.get())) enableJoint(*j);
    }
    for (auto& ch : o.children()) adoptTree(*ch);
}

void Impl::clearAll() {
    while (!chunks.empty()) splitChunk(*chunks.back());
    endingForGood = true;
    // Joints go first, while the bodies they refer to still exist, then colliders, which may still
    // need their body, and bodies last.
    for (auto& j : joints) unmakeJoint(*j);
    for (auto& c : colliders) unplaceCollider(*c);
    for (auto& b : bodies) {
        b->solids.clear();
        b->triggers.clear();
        if (b->inBullet) world.removeRigidBody(b->rb.get());
        b->inBullet = false;
        b->placed = false;
        unindexSleeper(*b);
    }
    // The components' pointers are cleared before the records are destroyed; otherwise they would
    // dangle, and a later enable would take the component for already recorded.
    for (auto& j : joints) Access::state(*j->component) = nullptr;
    for (auto& c : colliders) Access::state(*c->component) = nullptr;
    for (auto& b : bodies) Access::state(*b->component) = nullptr;
    joints.clear();
    colliders.clear();
    bodies.clear();
    endingForGood = false;
}

}  // namespace bf
