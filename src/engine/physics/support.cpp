// Whether sleepers still stand on something. A sleeper is a fixed anchor:
// whatever rests on it or is welded to it stays put. So when a sleeper's
// footing may have gone (it was released at rest, woken, or something it
// touched or was welded to left), its welded group is looked at: a group that
// stands on nothing outside itself, or whose weight no longer lies over what
// it stands on, wakes whole and falls.
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {

constexpr btScalar kTouchGap = 0.02f;  // surfaces this far apart still touch
constexpr btScalar kFootSlope = 0.5f;  // a foot's normal is within 60 degrees of up
constexpr btScalar kAroundReach = 0.05f;

// A contact point within the gap; with `up`, only one that pushes `self` up.
bool pushes(const btManifoldPoint& p, bool selfIsA, const btVector3* up) {
    if (p.getDistance() > kTouchGap) return false;
    // The normal on B points towards A.
    const btVector3 n = selfIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
    return !up || n.dot(*up) >= kFootSlope;
}

struct ClosestPoints : btCollisionWorld::ContactResultCallback {
    ClosestPoints(const btCollisionObject& s, const btVector3* u) : self(s), up(u) {
        m_closestDistanceThreshold = kTouchGap;
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        found = found || pushes(p, a->getCollisionObject() == &self, up);
        return 0;
    }
    const btCollisionObject& self;
    const btVector3* up;
    bool found = false;
};

// Two boxes, `self` grown by the gap, met exactly (closest points misjudge a
// small box against a large one by about a margin).
bool boxesMeet(const btCollisionObject& self, const btCollisionObject& other, const btVector3* up) {
    const auto& a = static_cast<const btBoxShape&>(*self.getCollisionShape());
    const btBoxShape grown(a.getHalfExtentsWithMargin() +
                           btVector3(kTouchGap, kTouchGap, kTouchGap));
    btBoxBoxDetector detector(&grown, static_cast<const btBoxShape*>(other.getCollisionShape()));
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    in.m_transformA = self.getWorldTransform();
    in.m_transformB = other.getWorldTransform();
    struct Found : btDiscreteCollisionDetectorInterface::Result {
        const btVector3* up = nullptr;
        bool any = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3& normalOnB, const btVector3&, btScalar) override {
            any = any || !up || normalOnB.dot(*up) >= kFootSlope;  // on B, towards A
        }
    } found;
    found.up = up;
    detector.getClosestPoints(in, found, nullptr);
    return found.any;
}

// The contact algorithms of the step, run now on a manifold of our own.
bool stepWouldMeet(Impl& w, btCollisionObject& self, btCollisionObject& other,
                   const btVector3* up) {
    btCollisionObjectWrapper a(nullptr, self.getCollisionShape(), &self, self.getWorldTransform(),
                               -1, -1);
    btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other,
                               other.getWorldTransform(), -1, -1);
    btPersistentManifold points(&self, &other, 0, kTouchGap, kTouchGap);
    btCollisionAlgorithm* algorithm =
        w.dispatcher.findAlgorithm(&a, &b, &points, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return false;
    w.probing = true;  // these points begin no contacts
    btManifoldResult result(&a, &b);
    result.setPersistentManifold(&points);
    algorithm->processCollision(&a, &b, w.world.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    w.dispatcher.freeCollisionAlgorithm(algorithm);
    bool found = false;
    for (int i = 0; i < points.getNumContacts(); ++i)
        found = found || pushes(points.getContactPoint(i), points.getBody0() == &self, up);
    points.clearManifold();
    w.probing = false;
    return found;
}

// The pair's own contacts as the step left them (current for a moving body,
// as they were for two sleepers), else the pair measured now: a pair the step
// never looked at (bodies released asleep) has none, and the step's box
// contacts see no gap.
bool contactNow(Impl& w, btCollisionObject& self, btCollisionObject& other, const btVector3* up) {
    const btBroadphasePair* pair = w.broadphase.getOverlappingPairCache()->findPair(
        self.getBroadphaseHandle(), other.getBroadphaseHandle());
    if (pair && pair->m_algorithm) {
        btManifoldArray manifolds;
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m)
            for (int i = 0; i < manifolds[m]->getNumContacts(); ++i)
                if (pushes(manifolds[m]->getContactPoint(i), manifolds[m]->getBody0() == &self, up))
                    return true;
    }
    if (self.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        other.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return boxesMeet(self, other, up);
    ClosestPoints closest(self, up);
    w.world.contactPairTest(&self, &other, closest);
    return closest.found || stepWouldMeet(w, self, other, up);
}

// Whether the body touches a solid it collides with that `accept` takes.
template <class Accept>
bool touches(Impl& w, BodyState& b, const btVector3* up, Accept accept) {
    if (!b.inBullet || b.empty || b.chunk) return false;
    btRigidBody& rb = *b.rb;
    const Side me = w.sideOf(&rb, -1);
    for (const btCollisionObject* o : w.objectsNear(rb, kTouchGap)) {
        if (o == &rb || o->getUserIndex() <= 0) continue;
        const Side other = w.sideOf(o, -1);
        if (other.trigger || !w.interacts(me, other)) continue;
        if (!rb.checkCollideWith(o) || !o->checkCollideWith(&rb) || !accept(other)) continue;
        if (contactNow(w, rb, *const_cast<btCollisionObject*>(o), up)) return true;
    }
    return false;
}

}  // namespace

bool PhysicsWorld::isJointed(const RigidBody& body) const {
    const BodyState* b = Access::state(body);
    return b && b->inBullet && !b->joints.empty();
}

bool PhysicsWorld::isTouching(const RigidBody& body) const {
    BodyState* b = Access::state(body);
    return b && impl_->touchesAnything(*b);
}

void Impl::queueSupportCheck(BodyState& b) {
    if (b.supportQueued) return;
    b.supportQueued = true;
    supportChecks.push_back(&b);
}

// Stands on something that holds still: the static world, a kinematic body or
// a sleeper of another group.
bool Impl::footed(BodyState& b, uint64_t group) {
    const btVector3 up = -bt(settings.gravity).normalized();
    return touches(*this, b, &up, [&](const Side& s) {
        return !s.body || !s.body->dynamic() || (s.body->anchored && s.body->group != group);
    });
}

bool Impl::touchesAnything(BodyState& b) {
    return touches(*this, b, nullptr, [](const Side&) { return true; });
}

void Impl::wakeGroup(const std::vector<BodyState*>& group) {
    for (BodyState* b : group) wake(*b, false);  // its own clock restarts too
}

namespace {
// Points in the plane across `up`, and whether one lies inside their convex
// hull.
struct Footprint {
    using Point = std::pair<btScalar, btScalar>;
    btVector3 across[2];
    std::vector<Point> points;

    explicit Footprint(const btVector3& up) { btPlaneSpace1(up, across[0], across[1]); }
    Point onPlane(const btVector3& p) const { return {p.dot(across[0]), p.dot(across[1])}; }
    void addBox(const btVector3& lo, const btVector3& hi) {
        for (int k = 0; k < 8; ++k)
            points.push_back(onPlane(
                btVector3(k & 1 ? hi.x() : lo.x(), k & 2 ? hi.y() : lo.y(), k & 4 ? hi.z() : lo.z())));
    }
    // Inside, or no farther than `slack` outside.
    bool holds(const btVector3& at, btScalar slack) {
        auto cross = [](const Point& o, const Point& a, const Point& b) {
            return (a.first - o.first) * (b.second - o.second) -
                   (a.second - o.second) * (b.first - o.first);
        };
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        if (points.size() < 3) return false;
        // The hull counter-clockwise, by Andrew's monotone chain.
        std::vector<Point> hull(2 * points.size());
        size_t k = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
            hull[k++] = points[i];
        }
        for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
            while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
            hull[k++] = points[i - 1];
        }
        hull.resize(k - 1);
        points = hull;  // all a later call needs of them
        if (hull.size() < 3) return false;
        const Point q = onPlane(at);
        for (size_t i = 0; i < hull.size(); ++i) {
            const Point& a = hull[i];
            const Point& b = hull[(i + 1) % hull.size()];
            const btScalar length = std::hypot(b.first - a.first, b.second - a.second);
            if (cross(a, b, q) < -slack * length) return false;
        }
        return true;
    }
};

// A group's weight may lie this far outside what it stands on: sleepers rest
// where they came to rest, a hair over an edge included.
constexpr btScalar kOverhangSlack = 0.02f;
}  // namespace

// Whether the group stands on something, its centre of mass over the bounds
// of the bodies it stands with: a building whose footing was shot away on one
// side topples; it does not hang from the rest. Lowest first, and only until
// the feet found hold it: a standing building shows that at its ground floor.
bool Impl::standsOver(std::vector<BodyState*>& group, uint64_t id, const btVector3& up) {
    btVector3 centre(0, 0, 0);
    btScalar mass = 0;
    for (const BodyState* b : group) {
        const btScalar m = btScalar(b->component->mass());
        centre += b->rb->getCenterOfMassPosition() * m;
        mass += m;
    }
    auto higher = [&](const BodyState* a, const BodyState* b) {
        return a->rb->getWorldTransform().getOrigin().dot(up) >
               b->rb->getWorldTransform().getOrigin().dot(up);
    };
    std::make_heap(group.begin(), group.end(), higher);
    Footprint feet(up);
    for (auto end = group.end(); end != group.begin(); --end) {
        std::pop_heap(group.begin(), end, higher);
        BodyState& b = **(end - 1);
        if (!footed(b, id)) continue;
        if (!(mass > 0)) return true;
        btVector3 lo, hi;
        b.rb->getAabb(lo, hi);
        feet.addBox(lo, hi);
        if (feet.holds(centre / mass, kOverhangSlack)) return true;
    }
    return false;
}

void Impl::checkSupport() {
    if (supportChecks.empty()) return;
    std::vector<BodyState*> seeds;
    seeds.swap(supportChecks);
    for (BodyState* s : seeds) s->supportQueued = false;
    if (!settings.sleepingAnchors || settings.gravity.lengthSquared() == 0) return;
    const btVector3 up = -bt(settings.gravity).normalized();
    const uint64_t firstGroup = groupsSeen + 1;
    std::vector<BodyState*> group;
    for (BodyState* seed : seeds) {
        if (!seed->inBullet || !seed->dynamic() || seed->group >= firstGroup) continue;
        // The welded group: bodies joined by intact joints, asleep or not.
        const uint64_t id = ++groupsSeen;
        group.assign(1, seed);
        seed->group = id;
        bool held = false, sleeping = false;
        for (size_t i = 0; i < group.size(); ++i) {
            BodyState& b = *group[i];
            sleeping = sleeping || b.anchored;
            for (JointState* j : b.joints) {
                BodyState* other = j->a == &b ? j->b : j->a;
                if (!other || !other->dynamic()) {
                    held = true;  // welded to the world or to a kinematic body
                } else if (other->group != id) {
                    other->group = id;
                    group.push_back(other);
                }
            }
        }
        // Moving groups fall by themselves.
        if (held || !sleeping) continue;
        if (!standsOver(group, id, up)) wakeGroup(group);
    }
}

// What lay against a solid that goes (the object, or a part of it within
// `alsoIn`): the sleepers there may have stood on it.
void Impl::requestWakeAround(const btCollisionObject& o, const btVector3* alsoIn) {
    const Side me = sideOf(&o, -1);
    for (BodyState* b : sleepersNear(o, kAroundReach, alsoIn))
        if (b->rb.get() != &o && b->anchored && interacts(me, sideOf(b->rb.get(), -1)))
            requestWake(*b);
}

}  // namespace bf
