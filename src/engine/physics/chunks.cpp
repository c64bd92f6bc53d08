// Welded chunks: a welded group whose blocks move as one piece, with every
// joint far from its limits, is simulated as one compound body instead of its
// blocks and their joints. Each joint's load is then estimated from what the
// chunk's contacts and motion add to the load it carried when the chunk
// formed; the chunk splits back into its blocks, with their joints at the
// poses they hold now, when that estimate nears a limit, when it is about to
// strike something or something fast is about to strike it, when it comes to
// rest, or when code changes one of its blocks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {
constexpr btScalar kRigidSpeed = 0.1f;  // m/s off the group's rigid motion
constexpr btScalar kRigidSpin = 0.1f;   // rad/s off the group's spin
// s before a split block may join a chunk again: a chunk that forms and
// splits every few steps costs more than its blocks and shakes their welds.
constexpr float kLooseTime = 5.0f;
constexpr btScalar kStrikeMargin = 0.1f;

btScalar room(float limit, float share, btScalar load) {
    if (!(limit < std::numeric_limits<float>::infinity())) return BT_LARGE_FLOAT;
    return btScalar(limit) * share - load;
}
}  // namespace

// A body that may move as part of a chunk: one solid box or hull on its own
// frame, nothing frozen, nothing pushing it or riding on it.
static bool chunkable(const Impl& w, const BodyState& b) {
    if (!b.inBullet || !b.dynamic() || b.anchored || b.chunk || b.empty) return false;
    if (w.simTime < b.looseUntil || b.pushed() || b.moverQueued || b.wakeQueued) return false;
    const RigidBody& c = *b.component;
    if (c.constraints() != FreezeNone || !c.useGravity() || !b.triggers.empty()) return false;
    if (b.solids.size() != 1 || b.solids[0]->concave || !b.solids[0]->shape) return false;
    return b.rb->getCollisionShape() == b.solids[0]->shape.get() &&
           b.rb->getActivationState() != ISLAND_SLEEPING;
}

// Blocks joined by light joints that hold them still against each other
// gather into chunks; their other joints tie the chunk to what is around it.
void Impl::formChunks() {
    const int least = settings.chunkMinBlocks;
    if (least <= 0 || !settings.sleepingAnchors) return;
    const size_t n = awake.size();
    if (n < size_t(least)) return;
    std::vector<int> root(n);
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int i) {
        while (root[size_t(i)] != i) i = root[size_t(i)] = root[size_t(root[size_t(i)])];
        return i;
    };
    std::vector<char> fit(n);
    for (size_t i = 0; i < n; ++i) fit[i] = !awake[i]->joints.empty() && chunkable(*this, *awake[i]);
    const float light = settings.chunkFormLoad;
    for (size_t i = 0; i < n; ++i) {
        if (!fit[i]) continue;
        BodyState& b = *awake[i];
        for (JointState* j : b.joints) {
            if (j->a != &b || !j->b || !j->b->awake() || !fit[size_t(j->b->awakeIndex)]) continue;
            const BodyState& o = *j->b;
            const FixedJoint& f = *j->component;
            if (o.layer != b.layer || float(j->force.length()) > f.breakForce * light ||
                float(j->torque.length()) > f.breakTorque * light)
                continue;
            const btRigidBody &ra = *b.rb, &rb = *o.rb;
            const btVector3 at = bt(j->object->position());
            if ((ra.getVelocityInLocalPoint(at - ra.getCenterOfMassPosition()) -
                 rb.getVelocityInLocalPoint(at - rb.getCenterOfMassPosition()))
                        .length() > kRigidSpeed ||
                (ra.getAngularVelocity() - rb.getAngularVelocity()).length() > kRigidSpin)
                continue;
            root[size_t(find(int(i)))] = find(o.awakeIndex);
        }
    }
    std::vector<int> size(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (fit[i]) ++size[size_t(find(int(i)))];
    std::vector<std::vector<BodyState*>> groups;
    std::vector<int> slot(n, -1);
    for (size_t i = 0; i < n; ++i) {
        int r = find(int(i));
        if (!fit[i] || size[size_t(r)] < least) continue;
        if (slot[size_t(r)] < 0) {
            slot[size_t(r)] = int(groups.size());
            groups.emplace_back();
        }
        groups[size_t(slot[size_t(r)])].push_back(awake[i]);
    }
    std::vector<JointState*> bonds;
    for (auto& group : groups) {
        // Joints between its blocks that did not gather them still go inside:
        // none may be near its limit.
        const int r = find(group[0]->awakeIndex);
        bonds.clear();
        bool held = true;
        for (BodyState* b : group)
            for (JointState* j : b->joints) {
                if (j->a != b || !j->b || !j->b->awake() || find(j->b->awakeIndex) != r) continue;
                const FixedJoint& f = *j->component;
                if (float(j->force.length()) > f.breakForce * settings.chunkSplitLoad * 0.5f ||
                    float(j->torque.length()) > f.breakTorque * settings.chunkSplitLoad * 0.5f)
                    held = false;
                bonds.push_back(j);
            }
        if (held) makeChunk(group, bonds);
    }
}

void Impl::makeChunk(const std::vector<BodyState*>& members, const std::vector<JointState*>& bonds) {
    auto chunk = std::make_unique<Chunk>();
    Chunk& c = *chunk;
    c.world = this;
    c.index = int(chunks.size());
    c.members = members;
    const btTransform ref = members[0]->rb->getWorldTransform();
    const btTransform toRef = ref.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, int(members.size()));
    std::vector<btScalar> masses;
    masses.reserve(members.size());
    for (BodyState* b : members) {
        compound->addChildShape(toRef * b->rb->getWorldTransform(), b->solids[0]->shape.get());
        masses.push_back(b->component->mass());
    }
    btTransform principal;
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const btTransform fromPrincipal = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, fromPrincipal * compound->getChildTransform(i), false);
    compound->recalculateLocalAabb();
    c.mass = std::accumulate(masses.begin(), masses.end(), btScalar(0));
    for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], c.mass * btScalar(1e-3));
    const btTransform pose = ref * principal;

    btVector3 v(0, 0, 0), w(0, 0, 0);
    for (size_t i = 0; i < members.size(); ++i) {
        BodyState& b = *members[i];
        c.local.push_back(compound->getChildTransform(int(i)));
        c.reach = std::max(c.reach, c.local.back().getOrigin().length());
        v += b.rb->getLinearVelocity() * masses[i];
        w += b.rb->getAngularVelocity() * masses[i];
    }
    v /= c.mass;
    w /= c.mass;

    c.forceRoom = c.torqueRoom = BT_LARGE_FLOAT;
    for (JointState* j : bonds) {
        const FixedJoint& f = *j->component;
        c.forceRoom = std::min(c.forceRoom, room(f.breakForce, settings.chunkSplitLoad,
                                                 btScalar(j->force.length())));
        c.torqueRoom = std::min(c.torqueRoom, room(f.breakTorque, settings.chunkSplitLoad,
                                                   btScalar(j->torque.length())));
    }

    btRigidBody::btRigidBodyConstructionInfo info(c.mass, nullptr, compound.get(), inertia);
    info.m_friction = kSurfaceFriction;
    info.m_startWorldTransform = pose;
    c.rb = std::make_unique<btRigidBody>(info);
    c.shape = std::move(compound);
    btRigidBody& rb = *c.rb;
    rb.setUserPointer(&c);
    rb.setUserIndex(kChunkObject);
    rb.setInterpolationWorldTransform(pose);
    rb.setDamping(0, 0);
    rb.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(bt(settings.gravity));
    rb.setLinearVelocity(v);
    rb.setAngularVelocity(w);
    c.lastAngular = w;

    // The blocks leave the world; the contacts they had carry on as the chunk's.
    carrying = true;
    for (size_t i = 0; i < members.size(); ++i) {
        BodyState& b = *members[i];
        world.removeRigidBody(b.rb.get());
        removeAwake(b);
        b.chunk = &c;
        b.chunkSlot = int(i);
    }
    carrying = false;
    world.addRigidBody(&rb, -1, -1);
    rb.activate(true);
    for (BodyState* b : members)
        for (JointState* j : b->joints) {
            BodyState* other = j->a == b ? j->b : j->a;
            if (other && other->chunk == &c) {
                refreshJoint(*j);  // out of the solver
            } else {
                c.ties.push_back(j);
                retie(*j, true);
            }
        }
    chunks.push_back(std::move(chunk));
}

void Impl::splitChunk(Chunk& c) {
    const btTransform pose = c.rb->getWorldTransform();
    carrying = true;
    world.removeRigidBody(c.rb.get());
    for (size_t i = 0; i < c.members.size(); ++i) {
        BodyState& b = *c.members[i];
        const btTransform t = pose * c.local[i];
        btRigidBody& rb = *b.rb;
        rb.setWorldTransform(t);
        rb.setInterpolationWorldTransform(t);
        rb.setLinearVelocity(c.rb->getVelocityInLocalPoint(t.getOrigin() - pose.getOrigin()));
        rb.setAngularVelocity(c.rb->getAngularVelocity());
        b.chunk = nullptr;
        b.chunkSlot = -1;
        b.looseUntil = simTime + kLooseTime;
        world.addRigidBody(&rb, -1, -1);
        rb.activate(true);
        rb.setDeactivationTime(c.rb->getDeactivationTime());
        addAwake(b);
    }
    carrying = false;
    for (JointState* j : c.ties) retie(*j);
    // Back in the solver, holding the poses they have now, or asleep.
    for (BodyState* b : c.members) {
        if (c.resting)
            anchor(*b);
        else
            for (JointState* j : b->joints) refreshJoint(*j, true);
    }
    if (c.splitQueued) std::erase(splitRequests, &c);
    const int i = c.index;
    if (size_t(i) + 1 != chunks.size()) {
        chunks[size_t(i)].swap(chunks.back());
        chunks[size_t(i)]->index = i;
    }
    chunks.pop_back();
}

void Impl::requestSplit(Chunk& c) {
    if (c.splitQueued) return;
    c.splitQueued = true;
    splitRequests.push_back(&c);
}

void Impl::processSplitRequests() {
    while (!splitRequests.empty()) splitChunk(*splitRequests.back());
}

// The joint between the bodies that now carry its ends, at the pose its
// pivot has now on each side; or, reframed, holding them as they are now: a
// rigid chunk cannot give each of its ties the sag it had, and ties pulling
// it different ways load each other up to their limits.
void Impl::retie(JointState& j, bool reframe) {
    if (!j.constraint) return;
    WeldConstraint& old = *j.constraint;
    const btTransform onA = old.getRigidBodyA().getWorldTransform() * old.getFrameOffsetA();
    const btTransform onB =
        reframe ? onA : old.getRigidBodyB().getWorldTransform() * old.getFrameOffsetB();
    const bool solved = j.worldIndex >= 0;
    if (solved) world.eraseJoint(j);
    unweld(j);
    auto carrier = [](BodyState& b) { return b.chunk ? b.chunk->rb.get() : b.rb.get(); };
    weld(j, *carrier(*j.a), j.b ? carrier(*j.b) : nullptr, onA, onB);
    if (solved) world.insertJoint(j);
    refreshJoint(j, true);
}

bool Impl::loosen(BodyState& b) {
    if (!b.chunk) return false;
    if (stepping) {
        requestSplit(*b.chunk);
        return true;
    }
    splitChunk(*b.chunk);
    return false;
}

btVector3 Impl::velocityOf(const BodyState& b) const {
    if (!b.chunk) return b.rb->getLinearVelocity();
    const btTransform& pose = b.chunk->rb->getWorldTransform();
    btVector3 at = (pose * b.chunk->local[size_t(b.chunkSlot)]).getOrigin();
    return b.chunk->rb->getVelocityInLocalPoint(at - pose.getOrigin());
}

// Drag, as its blocks would have it.
void Impl::chunkVelocityChanges(float dt) {
    for (auto& cp : chunks) {
        btRigidBody& rb = *cp->rb;
        const RigidBody& first = *cp->members[0]->component;
        rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1 - first.linearDrag() * dt));
        rb.setAngularVelocity(rb.getAngularVelocity() *
                              std::max(0.0f, 1 - first.angularDrag() * dt));
    }
}

// Before the step: a chunk about to meet something faster than the impact
// speed splits, so that the blow meets its blocks and their joints.
void Impl::splitBeforeStrikes(float dt) {
    for (size_t k = 0; k < chunks.size();) {
        Chunk& c = *chunks[k];
        const btRigidBody& rb = *c.rb;
        const btScalar own = rb.getLinearVelocity().length() + rb.getAngularVelocity().length() * c.reach;
        const Side me = sideOf(&rb, -1);
        bool strikes = false;
        for (const btCollisionObject* o : objectsNear(rb, own * dt + kStrikeMargin)) {
            if (o == &rb || o->getUserIndex() <= 0) continue;
            const Side other = sideOf(o, -1);
            if (other.trigger || !interacts(me, other)) continue;
            btVector3 theirs(0, 0, 0);
            btScalar spin = 0;
            if (o->getUserIndex() == kChunkObject) {
                const auto* oc = static_cast<const Chunk*>(o->getUserPointer());
                theirs = oc->rb->getLinearVelocity();
                spin = oc->rb->getAngularVelocity().length() * oc->reach;
            } else if (other.body && !other.body->anchored) {
                theirs = other.body->rb->getLinearVelocity();
            }
            if ((rb.getLinearVelocity() - theirs).length() + rb.getAngularVelocity().length() * c.reach +
                    spin >
                settings.impactSpeed) {
                strikes = true;
                break;
            }
        }
        if (strikes)
            splitChunk(c);  // the last chunk takes its place
        else
            ++k;
    }
}

// After the step: the load the chunk's contacts and spin could add to a
// joint, against the room its joints had left when it formed; and a chunk at
// rest goes back to its blocks, which sleep.
void Impl::checkChunks(float dt) {
    if (chunks.empty()) return;
    std::vector<btScalar> impulse(chunks.size(), 0);
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* sides[2] = {m.getBody0(), m.getBody1()};
        for (const btCollisionObject* o : sides) {
            if (o->getUserIndex() != kChunkObject) continue;
            btScalar sum = 0;
            for (int p = 0; p < m.getNumContacts(); ++p) {
                const btManifoldPoint& pt = m.getContactPoint(p);
                sum += std::fabs(pt.getAppliedImpulse()) + std::fabs(pt.m_appliedImpulseLateral1) +
                       std::fabs(pt.m_appliedImpulseLateral2);
            }
            impulse[size_t(static_cast<const Chunk*>(o->getUserPointer())->index)] += sum;
        }
    }
    for (auto& cp : chunks) {
        Chunk& c = *cp;
        const btRigidBody& rb = *c.rb;
        const btVector3 w = rb.getAngularVelocity();
        const btScalar spin = w.length2() + (w - c.lastAngular).length() / dt;
        c.lastAngular = w;
        btScalar force = impulse[size_t(c.index)] / dt + c.mass * c.reach * spin, torque = 0;
        for (const JointState* j : c.ties)
            if (j->constraint) {
                force += btScalar(j->force.length());
                torque += btScalar(j->torque.length());
            }
        torque += force * 2 * c.reach;  // no bond lies farther than that from a load
        if (c.formedForce < 0) {
            c.formedForce = force;
            c.formedTorque = torque;
        }
        if (force - c.formedForce > c.forceRoom || torque - c.formedTorque > c.torqueRoom) requestSplit(c);
        if (rb.getActivationState() == ISLAND_SLEEPING ||
            rb.getDeactivationTime() > settings.sleepTime) {
            c.resting = true;
            requestSplit(c);
        }
    }
}

void Impl::writeBackChunks() {
    auto count = [&](const btVector3& v) {
        for (int i = 0; i < 3; ++i) nonFinite += std::isfinite(v[i]) ? 0 : 1;
    };
    for (auto& cp : chunks) {
        Chunk& c = *cp;
        const btTransform& pose = c.rb->getWorldTransform();
        count(pose.getOrigin());
        count(c.rb->getLinearVelocity());
        count(c.rb->getAngularVelocity());
        for (size_t i = 0; i < c.members.size(); ++i) {
            BodyState& b = *c.members[i];
            const btTransform t = pose * c.local[i];
            b.rb->setWorldTransform(t);
            b.rb->setLinearVelocity(c.rb->getVelocityInLocalPoint(t.getOrigin() - pose.getOrigin()));
            b.rb->setAngularVelocity(c.rb->getAngularVelocity());
            b.object->setPositionAndRotation(vec(t.getOrigin()), quat(t.getRotation()).normalized());
            b.poseSig = poseSignature(*b.object);
        }
    }
}

}  // namespace bf
