// Copies of one weld: joints made between the same two bodies at the same
// frame solve as one constraint, and each copy's load is its share of it.
#include <cmath>

#include "engine/physics/world_impl.h"

namespace bf {
using namespace detail;

namespace {
// Below this the angular rows' axes no longer span space (a locked angle
// near a quarter turn); the joint's own frame splits the torque then.
constexpr btScalar kDegenerateAxes = 0.1f;

bool sameBodies(const WeldConstraint& a, const WeldConstraint& b) {
    return &a.getRigidBodyA() == &b.getRigidBodyA() && &a.getRigidBodyB() == &b.getRigidBodyB();
}

btVector3 clampEach(const btVector3& v, float limit) {
    const btScalar l = btScalar(limit);
    return {btClamped(v.x(), -l, l), btClamped(v.y(), -l, l), btClamped(v.z(), -l, l)};
}
}  // namespace

// Joins the joint just made to an earlier one between the same bodies at
// the same frame, if there is one.
void Impl::shareWeld(JointState& j, BodyState& a, BodyState* b) {
    if (!settings.shareWeldCopies) return;
    const WeldConstraint& mine = *j.constraint;
    for (JointState* k : a.joints) {
        if (k->a != &a || k->b != b || !k->constraint) continue;
        JointState& lead = leadOf(*k);
        const WeldConstraint& theirs = *lead.constraint;
        if (!sameBodies(theirs, mine) || !(theirs.getFrameOffsetA() == mine.getFrameOffsetA()) ||
            !(theirs.getFrameOffsetB() == mine.getFrameOffsetB()))
            continue;
        if (!lead.shared) {
            lead.shared = std::make_shared<SharedWeld>();
            lead.shared->copies.push_back(&lead);
        }
        lead.shared->copies.push_back(&j);
        j.shared = lead.shared;
        return;
    }
}

// The next copy takes over the constraint's place in the solver, holding
// the pose it held.
void Impl::leaveSharedWeld(JointState& j) {
    if (!j.shared) return;
    const std::shared_ptr<SharedWeld> weld = std::move(j.shared);
    std::vector<JointState*>& copies = weld->copies;
    const bool led = copies.front() == &j;
    std::erase(copies, &j);
    if (led) {
        JointState& next = *copies.front();
        const WeldConstraint& old = *j.constraint;
        WeldConstraint& now = *next.constraint;
        if (sameBodies(old, now)) {
            now.setFrames(old.getFrameOffsetA(), old.getFrameOffsetB());
        } else {
            const btTransform onA = old.getRigidBodyA().getWorldTransform() * old.getFrameOffsetA();
            const btTransform onB = old.getRigidBodyB().getWorldTransform() * old.getFrameOffsetB();
            now.setFrames(now.getRigidBodyA().getWorldTransform().inverse() * onA,
                          now.getRigidBodyB().getWorldTransform().inverse() * onB);
        }
        if (j.worldIndex >= 0) {
            world.eraseJoint(j);
            world.insertJoint(next);
        }
    }
    if (copies.size() == 1) copies.front()->shared.reset();
}

// Row by row, the first copy takes the load up to its own limit, the next
// what is left up to its limit, and so on: the order in which separate
// constraints with these rows would fill. The last takes what remains.
void Impl::shareLoad(const WeldConstraint& c, const btVector3& force, const btVector3& torque,
                     std::vector<std::pair<JointState*, float>>& broke) {
    const btMatrix3x3& linear = c.linearRowAxes();
    btMatrix3x3 angular = c.angularRowAxes();
    if (std::fabs(angular.determinant()) < kDegenerateAxes) angular = linear;
    btVector3 f = linear.transpose() * force;
    btVector3 t = angular.inverse() * torque;
    const std::vector<JointState*>& copies = c.state().shared->copies;
    btVector3 restForce(0, 0, 0), restTorque(0, 0, 0);
    for (size_t i = 0; i < copies.size(); ++i) {
        JointState& k = *copies[i];
        restForce += k.restForce;
        restTorque += k.restTorque;
        btVector3 fk = f, tk = t;
        if (i + 1 < copies.size()) {
            fk = clampEach(f, k.component->breakForce);
            tk = clampEach(t, k.component->breakTorque);
        }
        f -= fk;
        t -= tk;
        breaksUnder(k, linear * fk, angular * tk, broke);
    }
    // Its sleeping ends wake on the weld's load as a whole.
    float breakForce, breakTorque;
    heldLimits(c.state(), breakForce, breakTorque);
    wakeOnLoad(c.state(), force, torque, restForce, restTorque, breakForce, breakTorque);
}

}  // namespace bf
