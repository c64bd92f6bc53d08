// Fixed joints: making them, keeping only those near awake bodies in the
// solver, and breaking them on their limits.
#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {
// A joint at its limit has a saturated row; the reaction then equals the limit
// up to rounding.
constexpr float kLimitSlack = 0.9999f;

bool freeToMove(const btRigidBody& b) {
    return b.getLinearFactor() == btVector3(1, 1, 1) && b.getAngularFactor() == btVector3(1, 1, 1);
}
}  // namespace

void SimWorld::insertJoint(JointState& j) {
    if (j.worldIndex >= 0) return;
    j.worldIndex = m_constraints.size();
    m_constraints.push_back(j.constraint.get());
}

void SimWorld::eraseJoint(JointState& j) {
    int i = j.worldIndex;
    if (i < 0) return;
    int last = m_constraints.size() - 1;
    if (i != last) {
        m_constraints[i] = m_constraints[last];
        static_cast<WeldConstraint*>(m_constraints[i])->state().worldIndex = i;
    }
    m_constraints.pop_back();
    j.worldIndex = -1;
}

// Made at the pose the two bodies have now, with the pivot at the joint's
// object. False while a body is missing.
bool Impl::makeJoint(JointState& j) {
    if (j.broken || j.dead || j.constraint) return true;
    FixedJoint& f = *j.component;
    BodyState* a = homeOf(*j.object);
    if (!a || !a->inBullet) return false;
    loosen(*a);
    BodyState* b = nullptr;
    if (Access::hasConnected(f)) {
        RigidBody* cb = f.connectedBody();
        if (!cb) {
            j.dead = true;  // its body was destroyed
            return true;
        }
        b = Access::state(*cb);
        if (!b || !b->inBullet) return false;
        loosen(*b);
        if (b == a) {
            log::warning("fixed joint of '" + j.object->name +
                         "' joins its body to itself; ignored");
            j.dead = true;
            return true;
        }
    }
    weld(j, *a->rb, b ? b->rb.get() : nullptr,
         btTransform(a->rb->getWorldTransform().getRotation(), bt(j.object->position())));
    shareWeld(j, *a, b);
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    j.a = a;
    j.b = b;
    j.force = j.torque = Vec3();
    refreshJoint(j);
    return true;
}

// The constraint between the two bodies that carry the joint's ends (a
// block's own, or the chunk it moves in), holding them at `pivot`.
void Impl::weld(JointState& j, btRigidBody& a, btRigidBody* b, const btTransform& pivot) {
    weld(j, a, b, pivot, pivot);
}

// ... with its frame on each side where it is in the world now, so that a
// joint keeps what it has given.
void Impl::weld(JointState& j, btRigidBody& a, btRigidBody* b, const btTransform& onA,
                const btTransform& onB) {
    btRigidBody& rbB = b ? *b : btTypedConstraint::getFixedBody();
    btTransform frameA = a.getWorldTransform().inverse() * onA;
    btTransform frameB = (b ? b->getWorldTransform() : btTransform::getIdentity()).inverse() * onB;
    j.constraint = std::make_unique<WeldConstraint>(a, rbB, frameA, frameB, settings.jointErp, j);
    j.limitsAt = ~0ull;
    WeldConstraint& c = *j.constraint;
    j.feedback = btJointFeedback();
    c.setJointFeedback(&j.feedback);
    c.enableFeedback(true);
    // Welded bodies do not collide; a chunk still meets what its blocks are
    // welded to, block by block (weldedChildrenMeet).
    if (a.getUserIndex() == kChunkObject || (b && b->getUserIndex() == kChunkObject)) return;
    a.addConstraintRef(&c);
    if (b) b->addConstraintRef(&c);
}

void Impl::unweld(JointState& j) {
    WeldConstraint& c = *j.constraint;
    c.getRigidBodyA().removeConstraintRef(&c);
    if (j.b) c.getRigidBodyB().removeConstraintRef(&c);
}

void Impl::unmakeJoint(JointState& j) {
    if (!j.constraint) return;
    leaveSharedWeld(j);
    world.eraseJoint(j);
    unweld(j);
    for (BodyState* end : {j.a, j.b})
        if (end && end->chunk) std::erase(end->chunk->ties, &j);
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.constraint.reset();
    j.a = j.b = nullptr;
}

// In the solver only while one of its bodies is awake: a joint between
// sleeping bodies costs nothing and holds them as they are.
void Impl::refreshJoint(JointState& copy, bool keepFrames) {
    if (!copy.constraint) return;
    JointState& j = leadOf(copy);
    // A chunk's blocks move; a joint within one chunk is that chunk's to hold.
    auto moving = [](const BodyState* b) { return b && (b->awake() || b->chunk); };
    bool inside = j.a->chunk && j.b && j.a->chunk == j.b->chunk;
    bool want = !settings.sleepingAnchors || (!inside && (moving(j.a) || moving(j.b)));
    if (want) {
        if (j.worldIndex >= 0) return;
        if (keepFrames) {
            world.insertJoint(j);
            return;
        }
        // Back in the solver: the pose the two slept in is its pose now, so a
        // building keeps the shape it settled in instead of springing back.
        WeldConstraint& c = *j.constraint;
        btTransform pivotA = c.getRigidBodyA().getWorldTransform() * c.getFrameOffsetA();
        c.setFrames(c.getFrameOffsetA(), c.getRigidBodyB().getWorldTransform().inverse() * pivotA);
        world.insertJoint(j);
    } else if (j.worldIndex >= 0) {
        world.eraseJoint(j);
        auto rest = [](JointState& k) {
            k.restForce = bt(k.force);
            k.restTorque = bt(k.torque);
        };
        if (!j.shared) rest(j);
        else
            for (JointState* k : j.shared->copies) rest(*k);
    }
}

void Impl::refreshJoints(BodyState& b) {
    for (JointState* j : b.joints) refreshJoint(*j);
}

// After each solver pass: the reaction of every solved joint, broken ones out
// at once, and sleeping neighbours woken by a heavy load.
void Impl::checkJoints() {
    const int n = world.getNumConstraints();
    solverWelds = n;
    solvedJoints = 0;
    std::vector<std::pair<JointState*, float>> broke;
    for (int i = 0; i < n; ++i) {
        auto* c = static_cast<WeldConstraint*>(world.getConstraint(i));
        JointState& j = c->state();
        const btJointFeedback& fb = j.feedback;
        const btRigidBody& A = c->getRigidBodyA();
        const btRigidBody& B = c->getRigidBodyB();
        btVector3 force, torque;
        if (freeToMove(A) || !freeToMove(B)) {
            force = fb.m_appliedForceBodyA;
            btVector3 r = c->getCalculatedTransformA().getOrigin() - A.getCenterOfMassPosition();
            torque = fb.m_appliedTorqueBodyA - r.cross(force);
        } else {
            // A frozen body gets no feedback; read the other side.
            btVector3 r = c->getCalculatedTransformB().getOrigin() - B.getCenterOfMassPosition();
            force = -fb.m_appliedForceBodyB;
            torque = -(fb.m_appliedTorqueBodyB + r.cross(force));
        }
        if (j.shared) {
            solvedJoints += int(j.shared->copies.size());
            shareLoad(*c, force, torque, broke);
        } else {
            ++solvedJoints;
            if (!breaksUnder(j, force, torque, broke)) {
                float breakForce, breakTorque;
                ownLimits(j, breakForce, breakTorque);
                wakeOnLoad(j, force, torque, j.restForce, j.restTorque, breakForce, breakTorque);
            }
        }
    }
    for (auto& [j, fm] : broke) breakJoint(*j, fm);
}

// The joint's load this step; true, and listed to break, when it passes the
// joint's limits.
bool Impl::breaksUnder(JointState& j, const btVector3& force, const btVector3& torque,
                       std::vector<std::pair<JointState*, float>>& broke) {
    j.force = vec(force);
    j.torque = vec(torque);
    float breakForce, breakTorque;
    ownLimits(j, breakForce, breakTorque);
    float fm = float(force.length()), tm = float(torque.length());
    if (fm < breakForce * kLimitSlack && tm < breakTorque * kLimitSlack) return false;
    broke.push_back({&j, fm});
    return true;
}

// A sleeping end wakes when the load on a weld changes much from what it was
// left holding, against what the weld can hold.
void Impl::wakeOnLoad(const JointState& j, const btVector3& force, const btVector3& torque,
                      const btVector3& restForce, const btVector3& restTorque, float breakForce,
                      float breakTorque) {
    float load = settings.wakeJointLoad;
    bool anchoredEnd = j.a->anchored || (j.b && j.b->anchored);
    if (anchoredEnd && (float((force - restForce).length()) > breakForce * load ||
                        float((torque - restTorque).length()) > breakTorque * load)) {
        if (j.a->anchored) requestWake(*j.a);
        if (j.b && j.b->anchored) requestWake(*j.b);
    }
}

void Impl::breakJoint(JointState& j, float force) {
    j.broken = true;
    ++jointsBroken;
    BodyState* a = j.a;
    BodyState* b = j.b;
    unmakeJoint(j);
    if (a) requestWake(*a);
    if (b) requestWake(*b);
    breakEvents.push_back({Ref<FixedJoint>(j.component), force});
}

}  // namespace bf
