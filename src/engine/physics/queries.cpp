// Sphere overlap and ray cast on layer masks.
#include <algorithm>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {

bool inMask(int layer, LayerMask mask) { return (mask & layerBit(layer)) != 0; }

// Could any collider of this object be on the mask's layers?
bool mayMatch(const btCollisionObject* o, LayerMask mask) {
    if (o->getUserIndex() == kColliderObject)
        return inMask(static_cast<const ColliderState*>(o->getUserPointer())->object->layer, mask);
    if (o->getUserIndex() == kChunkObject) {
        // A chunk member is judged by its first solid alone, so every member must have at least
        // one.
        for (const BodyState* b : static_cast<const Chunk*>(o->getUserPointer())->members)
            if (inMask(b->solids[0]->object->layer, mask)) return true;
    }
    // One matching solid lets the whole body through; the result callbacks then test the collider
    // that was really met, since a body's solids can be on different layers.
    if (o->getUserIndex() == kBodyObject) {
        for (const ColliderState* c : static_cast<const BodyState*>(o->getUserPointer())->solids)
            if (inMask(c->object->layer, mask)) return true;
    }
    return false;
}

}  // namespace

// Tests a temporary sphere object, never added to the world, against whatever passes the mask, and
// returns each touched collider's component once, in ascending `order`.
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   LayerMask mask) const {
    Impl& w = *impl_;
    w.sync();
    std::vector<Collider*> out;
    // Written as a negation so that a NaN radius is turned away along with a negative one.
    if (!(radius >= 0) || !isFinite(center)) return out;
    // A radius of zero still works as a point query, with a tiny sphere in its place.
    btSphereShape sphere(std::max(radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));

    struct Collect : btCollisionWorld::ContactResultCallback {
        const Impl& w;
        const btCollisionObject& probe;
        LayerMask mask;
        std::vector<ColliderState*> found;
        Collect(const Impl& world, const btCollisionObject& p, LayerMask m)
            : w(world), probe(p), mask(m) {}
        // This replaces Bullet's own group and mask test, so the layer mask alone decides here.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return mayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int i0, const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet also reports points that are close but still apart; a positive distance is
            // such a gap and is no overlap.
            if (cp.getDistance() > 0) return 0;
            // The probe can come as either of the two objects, and the child index has to be taken
            // from the same side as the other object.
            bool first = w0->getCollisionObject() == &probe;
            const btCollisionObject* other =
                first ? w1->getCollisionObject() : w0->getCollisionObject();
            ColliderState* c = w.sideOf(other, first ? i1 : i0).collider;
            if (c && inMask(c->object->layer, mask)) found.push_back(c);
            return 0;
        }
    } collect(w, probe, mask);
    w.world.contactTest(&probe, collect);

    // A collider is found once per contact point. Sorting brings its repeats together, which
    // std::unique needs, and fixes the order of the result: finds with orders 5, 2, 5 come out as
    // 2, 5.
    std::sort(collect.found.begin(), collect.found.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->order < b->order; });
    collect.found.erase(std::unique(collect.found.begin(), collect.found.end()),
                        collect.found.end());
    out.reserve(collect.found.size());
    for (ColliderState* c : collect.found) out.push_back(c->component);
    return out;
}

// Returns the nearest hit on the mask's layers. `hit` is written only when the result is true.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) const {
    Impl& w = *impl_;
    w.sync();
    float len = direction.length();
    // A direction too short to normalize, or a NaN in its length or in the distance, means no hit.
    if (!(len > 1e-9f) || !(maxDistance > 0) || !isFinite(origin)) return false;
    Vec3 d = direction / len;
    // The cap keeps the ray's end finite when the caller passes an infinite distance.
    float reach = std::min(maxDistance, 1e7f);
    btVector3 from = bt(origin), to = bt(origin + d * reach);

    struct Nearest : btCollisionWorld::ClosestRayResultCallback {
        const Impl& w;
        LayerMask mask;
        ColliderState* collider = nullptr;
        Nearest(const Impl& world, const btVector3& a, const btVector3& b, LayerMask m)
            : ClosestRayResultCallback(a, b), w(world), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return mayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a compound shape Bullet puts the child's index in m_triangleIndex; a shape
            // without parts gives no info, hence -1.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderState* c = w.sideOf(r.m_collisionObject, child).collider;
            // Returning the fraction unchanged leaves the ray at its present length, so a refused
            // collider does not hide one behind it.
            if (!c || !inMask(c->object->layer, mask)) return m_closestHitFraction;
            // Bullet reports only hits nearer than the closest so far, so the last collider stored
            // belongs to the final hit point.
            collider = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    } nearest(w, from, to, mask);
    w.world.rayTest(from, to, nearest);
    if (!nearest.hasHit() || !nearest.collider) return false;
    hit.point = vec(nearest.m_hitPointWorld);
    hit.normal = normalize(vec(nearest.m_hitNormalWorld));
    // The fraction is of the capped ray, not of maxDistance: 0.25 along a reach of 40 is a
    // distance of 10.
    hit.distance = float(nearest.m_closestHitFraction) * reach;
    hit.collider = nearest.collider->component;
    return true;
}

}  // namespace bf
