// Collider shapes at their object's scale, and a body's shape and mass.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr btScalar kBoxMargin = 0.04f;  // Bullet's default, shrunk for thin boxes
constexpr btScalar kHullMargin = 0.01f;

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

std::unique_ptr<btCollisionShape> makeBox(Vec3 half) {
    half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
            std::max(half.z, kMinExtent)};
    auto box = std::make_unique<btBoxShape>(bt(half));
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kBoxMargin, btScalar(smallest * 0.2f)));
    return box;
}

// A mesh whose every vertex is a corner of its bounds, with all eight corners
// used: it collides as a box, which is cheaper and steadier than its hull.
bool isBoxMesh(const std::vector<Vec3>& v, Vec3 lo, Vec3 hi) {
    const float eps = 1e-5f * std::max(1.0f, (hi - lo).length());
    auto near = [&](float a, float b) { return std::fabs(a - b) <= eps; };
    unsigned corners = 0;
    for (const Vec3& p : v) {
        bool xl = near(p.x, lo.x), xh = near(p.x, hi.x);
        bool yl = near(p.y, lo.y), yh = near(p.y, hi.y);
        bool zl = near(p.z, lo.z), zh = near(p.z, hi.z);
        if (!(xl || xh) || !(yl || yh) || !(zl || zh)) return false;
        corners |= 1u << ((xh ? 1 : 0) | (yh ? 2 : 0) | (zh ? 4 : 0));
    }
    return corners == 0xffu && (hi.x - lo.x) > 0 && (hi.y - lo.y) > 0 && (hi.z - lo.z) > 0;
}

}  // namespace

// Builds c.shape for the collider's current settings and scale; the shape
// sits at c.local's offset part (`centre`) within the collider's object.
void Impl::buildColliderShape(ColliderState& c) {
    if (c.shape) retired.push_back(std::move(c.shape));
    if (c.inner) retired.push_back(std::move(c.inner));
    if (c.mesh) retiredMeshes.push_back(std::move(c.mesh));
    c.centre = Vec3::zero();
    c.concave = false;
    c.scale = c.object->lossyScale();
    Vec3 s = absScale(c.scale);

    if (auto* box = dynamic_cast<BoxCollider*>(c.component)) {
        Vec3 size = absScale(box->size());
        c.shape = makeBox(scale(size, s) * 0.5f);
        c.centre = scale(box->center(), c.scale);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c.component)) {
        float r = std::fabs(sphere->radius()) * std::max({s.x, s.y, s.z});
        c.shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
        c.centre = scale(sphere->center(), c.scale);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(c.component)) {
        auto mesh = meshCollider->mesh();
        if (!mesh || mesh->vertices.empty()) {
            log::warning("mesh collider of '" + c.object->name +
                         "' has no mesh; it collides with nothing");
            return;
        }
        std::vector<Vec3> pts;
        pts.reserve(mesh->vertices.size());
        for (const Vec3& v : mesh->vertices) pts.push_back(scale(v, c.scale));
        Vec3 lo = pts[0], hi = pts[0];
        for (const Vec3& p : pts) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        bool dynamicBody = c.body && c.body->dynamic();
        bool concave =
            !meshCollider->convex() && !c.trigger() && !dynamicBody && mesh->indices.size() >= 3;
        if (concave) {
            c.vertices.clear();
            for (const Vec3& p : pts) c.vertices.insert(c.vertices.end(), {p.x, p.y, p.z});
            c.indices.assign(mesh->indices.begin(),
                             mesh->indices.begin() + long(mesh->indices.size() / 3 * 3));
            for (int& i : c.indices)
                if (i < 0 || size_t(i) >= pts.size()) i = 0;
            c.mesh = std::make_unique<btTriangleIndexVertexArray>(
                int(c.indices.size() / 3), c.indices.data(), int(3 * sizeof(int)), int(pts.size()),
                c.vertices.data(), int(3 * sizeof(btScalar)));
            auto tri = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
            tri->setMargin(kHullMargin);
            c.shape = std::move(tri);
            c.concave = true;
        } else if (isBoxMesh(pts, lo, hi)) {
            c.shape = makeBox((hi - lo) * 0.5f);
            c.centre = (hi + lo) * 0.5f;
        } else {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& p : pts) hull->addPoint(bt(p), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            if (hull->getNumPoints() <= 64) hull->initializePolyhedralFeatures();
            c.shape = std::move(hull);
        }
    }
    if (c.shape) c.shape->setUserPointer(&c);
}

// The collider's pose in its body's frame (or the world's, when static).
btTransform Impl::colliderPose(const ColliderState& c) const {
    btTransform world = poseOf(*c.object);
    world.setOrigin(world.getOrigin() + world.getBasis() * bt(c.centre));
    if (!c.body) return world;
    return poseOf(*c.body->object).inverse() * world;
}

void Impl::rebuildBodyShape(BodyState& b) {
    b.shapeDirty = false;
    if (b.shape) retired.push_back(std::move(b.shape));
    btCollisionShape* use = nullptr;
    const btTransform identity = btTransform::getIdentity();
    auto isIdentity = [](const btTransform& t) {
        return t.getOrigin().length2() < 1e-12f &&
               t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
    };
    std::vector<ColliderState*> usable;
    for (auto* c : b.solids)
        if (c->shape) usable.push_back(c);
    if (usable.empty()) {
        b.shape = std::make_unique<btEmptyShape>();
        use = b.shape.get();
    } else if (usable.size() == 1 && isIdentity(usable[0]->local)) {
        use = usable[0]->shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
        // Children keep the index of their collider in `solids`, so that a
        // contact's child index names its collider.
        for (auto* c : b.solids)
            compound->addChildShape(c->shape ? c->local : identity,
                                    c->shape ? c->shape.get() : emptyShape());
        b.shape = std::move(compound);
        use = b.shape.get();
    }
    b.empty = usable.empty();
    btScalar unit = 1;
    btVector3 inertia(0, 0, 0);
    if (b.empty)
        inertia = btVector3(0.1f, 0.1f, 0.1f);  // a solid ball of half a metre, per kilogram
    else
        use->calculateLocalInertia(unit, inertia);
    // Concave shapes give none; such a body is kinematic, where it does not matter.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 0)) inertia[i] = 0.1f;
    b.inertia = inertia;
    b.rb->setCollisionShape(use);
    applyMass(b);
    if (b.inBullet) {
        world.updateSingleAabb(b.rb.get());
        refreshProxy(*b.rb);
    }
}

btCollisionShape* Impl::emptyShape() {
    if (!sharedEmpty) sharedEmpty = std::make_unique<btEmptyShape>();
    return sharedEmpty.get();
}

namespace {
constexpr btScalar kHeldMass = 1e12f;
}

void Impl::applyMass(BodyState& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (!b.dynamic() || b.anchored) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        flags |= b.dynamic() ? btCollisionObject::CF_STATIC_OBJECT
                             : btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // Bullet's solver weighs a contact by the body's own mass even where its
        // linear factor holds it still, so a fully frozen body would push like
        // its real mass (a rocket's blast volume would barely move a block).
        // Held on every axis, it pushes like an immovable one instead.
        uint8_t f = b.component->constraints();
        btScalar m = b.component->mass();
        btVector3 inertia = b.inertia * m;
        if ((f & FreezePosition) == FreezePosition) m = kHeldMass;
        if ((f & FreezeRotation) == FreezeRotation) inertia = b.inertia * kHeldMass;
        rb.setMassProps(m, inertia);
    }
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
}

void Impl::applyFreeze(BodyState& b) {
    uint8_t f = b.component->constraints();
    auto on = [&](uint8_t bit) { return (f & bit) ? btScalar(0) : btScalar(1); };
    b.rb->setLinearFactor({on(FreezePositionX), on(FreezePositionY), on(FreezePositionZ)});
    b.rb->setAngularFactor({on(FreezeRotationX), on(FreezeRotationY), on(FreezeRotationZ)});
    applyMass(b);  // a body held on every axis weighs as immovable
}

void Impl::applyGravity(BodyState& b) {
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(b.component->useGravity() ? bt(settings.gravity) : btVector3(0, 0, 0));
}

}  // namespace bf
