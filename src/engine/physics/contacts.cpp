// Which pairs meet, touching pairs and their begin events, and handing the
// events to the behaviours after the step.
#include <cmath>
#include <cstring>
#include <new>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {

Impl* worldOf(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kBodyObject:
            return static_cast<BodyState*>(o->getUserPointer())->world;
        case kColliderObject:
            return static_cast<ColliderState*>(o->getUserPointer())->world;
        case kChunkObject:
            return static_cast<Chunk*>(o->getUserPointer())->world;
        default:
            return nullptr;  // not one of ours
    }
}

uint64_t pairKey(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    return (a << 32) | (b & 0xffffffffu);
}

void clearContacts(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts()) manifolds[i]->clearManifold();
}

// Both objects a body's own, the usual pair: the two bodies.
std::pair<BodyState*, BodyState*> bodiesOf(const btCollisionObject* o0,
                                           const btCollisionObject* o1) {
    if (o0->getUserIndex() != kBodyObject || o1->getUserIndex() != kBodyObject) return {};
    return {static_cast<BodyState*>(o0->getUserPointer()),
            static_cast<BodyState*>(o1->getUserPointer())};
}

// Pairs come in the pair cache's order, their objects and contact caches
// scattered in memory: a collapse keeps tens of thousands of them, more than
// the processor's cache holds, and the tests below would wait on each. So the
// callback asks for those of the pairs a few places ahead. Only fetches: what
// a pair computes does not change.
struct BoxPairLayout {
    const void* vtable = nullptr;  // of the box-box algorithm, once one is seen
    size_t manifoldAt = 0;         // where that algorithm keeps its manifold
    size_t countAt = 0;            // where a manifold keeps its point count
};
BoxPairLayout boxPairs;

size_t pointCountOffset() {
    alignas(btPersistentManifold) unsigned char raw[sizeof(btPersistentManifold)] = {};
    auto* m = new (raw) btPersistentManifold();
    constexpr int kMark = 0x5a5a5a5a;
    m->setNumContacts(kMark);
    size_t at = 0;
    for (size_t k = 0; k + sizeof(int) <= sizeof(raw); k += sizeof(int))
        if (std::memcmp(raw + k, &kMark, sizeof(int)) == 0) at = k;
    m->setNumContacts(0);
    m->~btPersistentManifold();
    return at;
}

// From a box pair's algorithm seen by the callback: where its manifold is.
void learnBoxPairs(const btBroadphasePair& pair, const btCollisionObject* o0,
                   const btCollisionObject* o1) {
    if (boxPairs.vtable || !pair.m_algorithm ||
        o0->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        o1->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != 1) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pair.m_algorithm);
    const btPersistentManifold* m = manifolds[0];
    for (size_t k = sizeof(void*); k + sizeof(m) <= sizeof(btBoxBoxCollisionAlgorithm);
         k += sizeof(void*))
        if (std::memcmp(bytes + k, &m, sizeof(m)) == 0) {
            boxPairs.countAt = pointCountOffset();
            boxPairs.manifoldAt = k;
            std::memcpy(&boxPairs.vtable, bytes, sizeof(void*));
            return;
        }
}

// Below this many moving bodies and chunks the pairs are few or mostly asleep
// (a standing building's), and fetching ahead for them costs more than it saves.
constexpr size_t kFetchAheadMoving = 64;

void prefetchAhead(const btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    Impl& w = *static_cast<Dispatcher&>(dispatcher).world;
    if (w.awake.size() + w.chunks.size() < kFetchAheadMoving) return;
    const btBroadphasePairArray& pairs = w.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    const int n = pairs.size();
    if (n == 0 || &pair < &pairs[0] || &pair >= &pairs[0] + n) return;
    const int i = int(&pair - &pairs[0]);
    if (i + 16 < n) {
        __builtin_prefetch(pairs[i + 16].m_pProxy0);
        __builtin_prefetch(pairs[i + 16].m_pProxy1);
        if (pairs[i + 16].m_algorithm) __builtin_prefetch(pairs[i + 16].m_algorithm);
    }
    if (i + 8 >= n) return;
    const btBroadphasePair& ahead = pairs[i + 8];
    for (const btBroadphaseProxy* p : {ahead.m_pProxy0, ahead.m_pProxy1}) {
        const char* o = static_cast<const char*>(p->m_clientObject);
        for (size_t at = 0; at < sizeof(btCollisionObject); at += 64) __builtin_prefetch(o + at);
    }
    // Nearer still, the bodies the objects stand for, and the components
    // that say whether each is kinematic.
    auto bodyOf = [](const btBroadphaseProxy* p) -> const BodyState* {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o->getUserIndex() == kBodyObject ? static_cast<const BodyState*>(o->getUserPointer())
                                                : nullptr;
    };
    if (i + 4 < n)
        for (const btBroadphaseProxy* p : {pairs[i + 4].m_pProxy0, pairs[i + 4].m_pProxy1})
            if (const BodyState* b = bodyOf(p)) {
                __builtin_prefetch(b);
                __builtin_prefetch(&b->layer);
            }
    if (i + 2 < n)
        for (const btBroadphaseProxy* p : {pairs[i + 2].m_pProxy0, pairs[i + 2].m_pProxy1})
            if (const BodyState* b = bodyOf(p)) __builtin_prefetch(b->component);
    if (!ahead.m_algorithm || !boxPairs.vtable) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(ahead.m_algorithm);
    const void* vtable;
    std::memcpy(&vtable, bytes, sizeof(vtable));
    if (vtable != boxPairs.vtable) return;
    const unsigned char* m;
    std::memcpy(&m, bytes + boxPairs.manifoldAt, sizeof(m));
    if (m) __builtin_prefetch(m + boxPairs.countAt);
}

// Pairs that may not meet (layers, kinds, joints) lose any contacts they
// had; sleeping pairs keep theirs without being looked at.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    prefetchAhead(pair, dispatcher);
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!o0->isActive() && !o1->isActive()) return;
    Impl* w = worldOf(o0);
    if (!w) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    Side a, b;
    bool meet;
    if (auto [ba, bb] = bodiesOf(o0, o1); ba) {
        a.body = ba;
        b.body = bb;
        meet = w->bodiesMeet(*ba, *bb);
    } else {
        a = w->sideOf(o0, -1);
        b = w->sideOf(o1, -1);
        meet = w->interacts(a, b);
    }
    if (!meet || !o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) {
        clearContacts(pair);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    learnBoxPairs(pair, o0, o1);
    // Two blocks still held by welds rest against each other through their
    // joints; the solver skips their shallow contacts.
    if (float slop = w->settings.weldedContactSlop; slop > 0 && pair.m_algorithm) {
        bool welded = a.body && b.body && !a.trigger && !b.trigger && !a.body->joints.empty() &&
                      !b.body->joints.empty();
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->setContactProcessingThreshold(welded ? -slop : BT_LARGE_FLOAT);
    }
}

// A chunk's joints to the bodies around it leave their collisions on (one
// joint would otherwise keep the whole chunk from touching that body); its
// blocks skip only the bodies each is welded to, as they did on their own.
bool weldedChildrenMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const ColliderState*>(s0->getUserPointer());
    const auto* c1 = static_cast<const ColliderState*>(s1->getUserPointer());
    if (!c0 || !c1 || !c0->body || !c1->body) return true;
    const BodyState* b0 = c0->body;
    const BodyState* b1 = c1->body;
    if (!b0->chunk && !b1->chunk) return true;
    if (b0->joints.size() > b1->joints.size()) std::swap(b0, b1);
    for (const JointState* j : b0->joints)
        if (j->constraint && (j->a == b1 || j->b == b1)) return false;
    return true;
}

void onContactStarted(btPersistentManifold* const& m) {
    if (Impl* w = worldOf(m->getBody0())) w->contactStarted(*m);
}

void onContactEnded(btPersistentManifold* const& m) {
    if (Impl* w = worldOf(m->getBody0())) w->contactEnded(*m);
}

}  // namespace

void detail::installCollisionCallbacks(Impl& w) {
    w.dispatcher.setNearCallback(nearCallback);
    w.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&w.filter);
    gContactStartedCallback = onContactStarted;
    gContactEndedCallback = onContactEnded;
    gCompoundChildShapePairCallback = weldedChildrenMeet;
    gCompoundCompoundChildShapePairCallback = weldedChildrenMeet;
}

Side Impl::sideOf(const btCollisionObject* o, int childIndex) const {
    Side s;
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        s.body = b;
        s.layer = b->layer;
        if (b->solids.size() == 1)
            s.collider = b->solids[0];
        else if (childIndex >= 0 && size_t(childIndex) < b->solids.size())
            s.collider = b->solids[size_t(childIndex)];
    } else if (o->getUserIndex() == kChunkObject) {
        // Each child is one block's collider: contacts name the block.
        auto* c = static_cast<Chunk*>(o->getUserPointer());
        BodyState* b = childIndex >= 0 && size_t(childIndex) < c->members.size()
                           ? c->members[size_t(childIndex)]
                           : c->members[0];
        s.body = b;
        s.layer = b->layer;
        if (childIndex >= 0) s.collider = b->solids[0];
    } else if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<ColliderState*>(o->getUserPointer());
        s.collider = c;
        s.body = c->body;
        s.layer = c->layer;
        s.trigger = c->trigger();
    }
    return s;
}

// Solid pairs need a dynamic body on one side; trigger pairs a body of any kind.
bool Impl::interacts(const Side& a, const Side& b) const {
    if (a.body && a.body == b.body) return false;
    if (!matrix[a.layer][b.layer]) return false;
    if (a.trigger && b.trigger) return false;
    if (a.trigger || b.trigger) {
        const Side& other = a.trigger ? b : a;
        if (other.body && !other.collider && other.body->empty) return false;
        return a.body || b.body;
    }
    if ((a.body && a.body->empty) || (b.body && b.body->empty)) return false;
    return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
}

// What interacts() says of two bodies' own objects, without the colliders
// it needs only for triggers.
bool Impl::bodiesMeet(const BodyState& a, const BodyState& b) const {
    if (&a == &b || !matrix[a.layer][b.layer] || a.empty || b.empty) return false;
    return a.dynamic() || b.dynamic();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (auto [a, b] = bodiesOf(o0, o1); a) return a != b && world_.matrix[a->layer][b->layer];
    if (o0->getUserIndex() <= 0 || o1->getUserIndex() <= 0) return true;
    Side a = world_.sideOf(o0, -1), b = world_.sideOf(o1, -1);
    if (!a.body && !b.body) return false;  // two static colliders never meet
    if (a.body && a.body == b.body) return false;
    return world_.matrix[a.layer][b.layer];
}

void Impl::contactStarted(btPersistentManifold& m) {
    if (probing || m.getNumContacts() == 0) return;
    const btManifoldPoint& p = m.getContactPoint(0);
    Side a = sideOf(m.getBody0(), p.m_index0);
    Side b = sideOf(m.getBody1(), p.m_index1);
    if (!a.collider || !b.collider) return;
    uint64_t key = pairKey(a.collider->order, b.collider->order);
    manifoldPairs[&m] = key;
    if (touching[key]++ > 0) return;
    // The same pair, still in touch (or carried over into or out of a chunk).
    if (endedThisStep.erase(key) || carried.erase(key) || carriedOld.erase(key)) return;
    ++contactsBegun;
    if (a.trigger || b.trigger) {
        ColliderState* t = a.trigger ? a.collider : b.collider;
        ColliderState* o = a.trigger ? b.collider : a.collider;
        triggerEvents.push_back({Ref<Collider>(t->component), Ref<Collider>(o->component)});
        return;
    }
    auto velocity = [&](const Side& s) {
        return s.body && !s.body->anchored ? velocityOf(*s.body) : btVector3(0, 0, 0);
    };
    btVector3 va = velocity(a), vb = velocity(b);
    contactEvents.push_back({Ref<Collider>(a.collider->component),
                             Ref<Collider>(b.collider->component), vec(va), vec(vb),
                             vec(p.getPositionWorldOnB()), vec(p.m_normalWorldOnB)});
    // A sleeping body struck by something the look-ahead missed wakes for the next step.
    btScalar speed = (va - vb).length();
    if (speed > settings.wakeSpeed) {
        if (a.body && a.body->anchored) requestWake(*a.body);
        if (b.body && b.body->anchored) requestWake(*b.body);
    }
    // A chunk that strikes or is struck hard goes back to its blocks.
    if (speed > settings.impactSpeed) {
        if (a.body && a.body->chunk) requestSplit(*a.body->chunk);
        if (b.body && b.body->chunk) requestSplit(*b.body->chunk);
    }
}

void Impl::contactEnded(btPersistentManifold& m) {
    if (probing) return;
    auto it = manifoldPairs.find(&m);
    if (it == manifoldPairs.end()) return;
    uint64_t key = it->second;
    manifoldPairs.erase(it);
    auto t = touching.find(key);
    if (t == touching.end() || --t->second > 0) return;
    if (endingForGood) {
        touching.erase(t);
        return;
    }
    if (carrying) {
        carried.insert(key);
        return;
    }
    endedThisStep.insert(key);
    // Something moved off a sleeper: it may have stood on it.
    Side a = sideOf(m.getBody0(), -1), b = sideOf(m.getBody1(), -1);
    if (a.trigger || b.trigger) return;
    for (BodyState* s : {a.body, b.body})
        if (s && s->anchored) requestWake(*s);
}

void Impl::endStepPairs() {
    for (uint64_t key : endedThisStep) {
        auto t = touching.find(key);
        if (t != touching.end() && t->second <= 0) touching.erase(t);
    }
    endedThisStep.clear();
    for (uint64_t key : carriedOld) {
        auto t = touching.find(key);
        if (t != touching.end() && t->second <= 0) touching.erase(t);
    }
    carriedOld = std::move(carried);
    carried.clear();
}

namespace {

// The behaviours of the collider's object, and of its body's object when the
// body sits higher up, get the event.
template <class F>
void deliver(Scene& scene, Collider& c, const char* handler, F&& call) {
    GameObject* targets[2] = {&c.gameObject(), nullptr};
    if (RigidBody* body = c.attachedBody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (GameObject* o : targets) {
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<Ref<Component>> list;
        list.reserve(o->components().size());
        for (auto& comp : o->components()) list.emplace_back(comp.get());
        for (auto& r : list) {
            Component* comp = r.get();
            if (comp && comp->isActiveAndEnabled())
                scene.invoke(*comp, handler, [&] { call(*comp); });
        }
    }
}

}  // namespace

void Impl::deliverEvents() {
    auto breaks = std::move(breakEvents);
    breakEvents.clear();
    for (auto& e : breaks) {
        FixedJoint* j = e.joint.get();
        if (!j) continue;
        GameObject& o = j->gameObject();
        std::vector<Ref<Component>> list;
        for (auto& comp : o.components()) list.emplace_back(comp.get());
        for (auto& r : list)
            if (Component* comp = r.get(); comp && comp->isActiveAndEnabled())
                scene.invoke(*comp, "onJointBreak", [&] { comp->onJointBreak(e.force); });
        if (FixedJoint* still = e.joint.get()) scene.destroy(*still);
    }

    // Each side in turn, while both colliders are still there and active: an
    // earlier handler may have switched one off.
    auto bothLive = [](const Ref<Collider>& x, const Ref<Collider>& y) {
        return x && y && x->isActiveAndEnabled() && y->isActiveAndEnabled();
    };
    auto triggers = std::move(triggerEvents);
    triggerEvents.clear();
    for (auto& e : triggers)
        for (int side = 0; side < 2; ++side) {
            if (!bothLive(e.trigger, e.other)) break;
            Collider& to = side ? *e.other : *e.trigger;
            Collider& from = side ? *e.trigger : *e.other;
            deliver(scene, to, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(from); });
        }

    auto contacts = std::move(contactEvents);
    contactEvents.clear();
    for (auto& e : contacts)
        for (int side = 0; side < 2; ++side) {
            if (!bothLive(e.a, e.b)) break;
            Collider& to = side ? *e.b : *e.a;
            Collider& other = side ? *e.a : *e.b;
            Vec3 v = side ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
            Contact c{&other.gameObject(), &other, v, e.point, side ? -e.normalOnB : e.normalOnB};
            deliver(scene, to, "onContactBegin", [&](Component& h) { h.onContactBegin(c); });
        }
}

}  // namespace bf
