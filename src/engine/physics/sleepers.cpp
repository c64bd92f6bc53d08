// The sleepers' own bounds tree. Wake look-ups want only the bodies that can
// be woken; in a collapse the broadphase around a moving body is crowded with
// moving bodies and debris, so they search this tree instead and test each
// sleeper found by the broadphase's own volume for it: they find exactly the
// sleepers a broadphase search would. A sleeper holds still, so its entry
// changes only when the broadphase's does.
#include <algorithm>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {
// The volume the broadphase tests the body by: its bounds, fattened by a
// margin while they still move with the broadphase's dynamic set.
const btDbvtVolume& broadphaseVolume(const BodyState& b) {
    return static_cast<const btDbvtProxy*>(b.rb->getBroadphaseHandle())->leaf->volume;
}
}  // namespace

void Impl::indexSleeper(BodyState& b) {
    const btBroadphaseProxy* p = b.rb ? b.rb->getBroadphaseHandle() : nullptr;
    if (!b.anchored || !p) return unindexSleeper(b);
    // Room for the broadphase volume to settle anywhere around the bounds.
    const btVector3 margin(gDbvtMargin, gDbvtMargin, gDbvtMargin);
    btDbvtVolume bounds = btDbvtVolume::FromMM(p->m_aabbMin - margin, p->m_aabbMax + margin);
    Merge(bounds, broadphaseVolume(b), bounds);
    if (b.sleeperLeaf)
        sleeperTree.update(b.sleeperLeaf, bounds);
    else
        b.sleeperLeaf = sleeperTree.insert(bounds, &b);
}

void Impl::unindexSleeper(BodyState& b) {
    if (!b.sleeperLeaf) return;
    sleeperTree.remove(b.sleeperLeaf);
    b.sleeperLeaf = nullptr;
}

// The object's bounds (grown to take in `alsoIn`) and `reach` around them.
btDbvtVolume Impl::nearVolume(const btCollisionObject& o, btScalar reach,
                              const btVector3* alsoIn) const {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    if (alsoIn) {
        lo.setMin(alsoIn[0]);
        hi.setMax(alsoIn[1]);
    }
    const btVector3 r(reach, reach, reach);
    return btDbvtVolume::FromMM(lo - r, hi + r);
}

// Sleepers whose broadphase volume meets the object's near volume, oldest
// first, so that what wakes first does not hang on the tree's shape.
std::vector<BodyState*> Impl::sleepersNear(const btCollisionObject& o, btScalar reach,
                                           const btVector3* alsoIn) {
    struct Collect : btDbvt::ICollide {
        btDbvtVolume query;
        std::vector<BodyState*> found;
        void Process(const btDbvtNode* leaf) override {
            auto* b = static_cast<BodyState*>(leaf->data);
            // A sleeper taken out of the broadphase (into a chunk, say) is not there to find.
            if (b->rb->getBroadphaseHandle() && Intersect(broadphaseVolume(*b), query))
                found.push_back(b);
        }
    } collect;
    if (!sleeperTree.m_root) return {};
    collect.query = nearVolume(o, reach, alsoIn);
    sleeperTree.collideTV(sleeperTree.m_root, collect.query, collect);
    std::sort(collect.found.begin(), collect.found.end(),
              [](const BodyState* a, const BodyState* b) { return a->serial < b->serial; });
    return std::move(collect.found);
}

// A chunk closing fast on the object within `near` splits, so that the blow
// meets its blocks.
void Impl::splitChunksNear(const btCollisionObject& o, const btDbvtVolume& near) {
    if (chunks.empty()) return;
    const Side me = sideOf(&o, -1);
    const btRigidBody* mover = btRigidBody::upcast(&o);
    const btVector3 v = mover ? mover->getLinearVelocity() : btVector3(0, 0, 0);
    std::vector<Chunk*> close;
    for (auto& c : chunks) {
        const auto* p = static_cast<const btDbvtProxy*>(c->rb->getBroadphaseHandle());
        if (c->rb.get() != &o && p && Intersect(p->leaf->volume, near)) close.push_back(c.get());
    }
    for (Chunk* c : close) {
        btScalar closing = (v - c->rb->getLinearVelocity()).length() +
                           c->rb->getAngularVelocity().length() * c->reach;
        if (closing > settings.impactSpeed && interacts(me, sideOf(c->rb.get(), -1)))
            splitChunk(*c);
    }
}

}  // namespace bf
