/*
 * Turns a weld between two bodies into six solver rows that pull its two joint frames back
 * together. calculateTransforms caches the frames' world poses, the errors between them and the
 * solver axes. Bullet calls getInfo1 before getInfo2: the first refreshes that cache, the second
 * writes the rows from it without refreshing, so the order matters. The impulse caps are read from
 * the joint state each time rows are written.
 */
#include "engine/physics/weld_constraint.h"

#include "engine/physics/internal.h"

namespace bf::detail {

namespace {
// A locked angle this far off counts as violated when deciding whether a
// linear row may turn a body held by a static one (kept in double, as the
// general joint compares it).
constexpr double kRotationSlack = 1.0e-3;

bool violated(btScalar angleError) {
    return angleError < -kRotationSlack || angleError > kRotationSlack;
}

// X-Y-Z Euler angles of a rotation matrix (the general joint's convention).
btVector3 eulerXYZ(const btMatrix3x3& m) {
    // The sine of the Y angle. At 1 or -1, X and Z turn about the same line and cannot be told
    // apart, so Z is set to zero and X takes the whole turn.
    const btScalar s = m[2][0];
    if (s < btScalar(1.0f)) {
        if (s > btScalar(-1.0f))
            return {btAtan2(-m[2][1], m[2][2]), btAsin(m[2][0]), btAtan2(-m[1][0], m[0][0])};
        return {-btAtan2(m[0][1], m[1][1]), -SIMD_HALF_PI, btScalar(0.0)};
    }
    return {btAtan2(m[0][1], m[1][1]), SIMD_HALF_PI, btScalar(0.0)};
}
}  // namespace

WeldConstraint::WeldConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                               const btTransform& frameB, btScalar erp, JointState& state)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b),
      state_(state),
      frameA_(frameA),
      frameB_(frameB),
      erp_(erp) {
    // Fills the cached poses at once, so the accessors are valid before the first solve.
    calculateTransforms();
}

void WeldConstraint::setFrames(const btTransform& frameA, const btTransform& frameB) {
    frameA_ = frameA;
    frameB_ = frameB;
    // The kept impulses belong to rows along the old frames.
    hasLastImpulse = false;
    calculateTransforms();
}

void WeldConstraint::setParam(int num, btScalar value, int) {
    if (num == BT_CONSTRAINT_STOP_ERP) erp_ = value;
}

btScalar WeldConstraint::getParam(int num, int) const {
    return num == BT_CONSTRAINT_STOP_ERP ? erp_ : btScalar(0);
}

void WeldConstraint::calculateTransforms() {
    const btTransform& transA = m_rbA.getCenterOfMassTransform();
    const btTransform& transB = m_rbB.getCenterOfMassTransform();
    calcA_ = transA * frameA_;
    calcB_ = transB * frameB_;
    const btMatrix3x3 toA = calcA_.getBasis().inverse();
    linearDiff_ = toA * (calcB_.getOrigin() - calcA_.getOrigin());
    angleDiff_ = eulerXYZ(toA * calcB_.getBasis());
    // The axes about which the three angles change.
    const btVector3 x = calcB_.getBasis().getColumn(0);
    // With no error these come out as the joint's own axes: z cross x is y, y cross z is x, x
    // cross y is z. Once the bodies drift, z and x are no longer square and the products shorten,
    // hence the normalizing.
    const btVector3 z = calcA_.getBasis().getColumn(2);
    axis_[1] = z.cross(x);
    axis_[0] = axis_[1].cross(z);
    axis_[2] = x.cross(axis_[1]);
    for (btVector3& a : axis_) a.normalize();

    const btScalar miA = m_rbA.getInvMass(), miB = m_rbB.getInvMass();
    hasStaticBody_ = miA < SIMD_EPSILON || miB < SIMD_EPSILON;
    const btScalar miS = miA + miB;
    // Each factor is the other body's share of the inverse mass. With A static and B at 0.5,
    // factA_ is 1 and factB_ is 0.
    factA_ = miS > btScalar(0.f) ? miB / miS : btScalar(0.5f);
    factB_ = btScalar(1.0f) - factA_;
}

btMatrix3x3 WeldConstraint::angularRowAxes() const {
    // The matrix constructor takes rows, so listing the axes component by component makes them
    // columns.
    return {axis_[0].x(), axis_[1].x(), axis_[2].x(), axis_[0].y(), axis_[1].y(),
            axis_[2].y(), axis_[0].z(), axis_[1].z(), axis_[2].z()};
}

void WeldConstraint::getInfo1(btConstraintInfo1* info) {
    calculateTransforms();
    info->m_numConstraintRows = 6;
    info->nub = 0;
}

// Angular rows first (they make the solve more stable), then linear ones.
void WeldConstraint::getInfo2(btConstraintInfo2* info) {
    float breakForce, breakTorque;
    heldLimits(state_, breakForce, breakTorque);
    // fps is one over the step: at 60, a break force of 600 caps a row's impulse at 10.
    const btScalar h = btScalar(1) / info->fps;
    const btScalar torqueCap = btScalar(breakTorque) * h;
    const btScalar forceCap = btScalar(breakForce) * h;
    const btScalar cfm = info->cfm[0];
    const int skip = info->rowskip;
    auto limit = [&](int at, btScalar cap) {
        btScalar lo = -SIMD_INFINITY, hi = SIMD_INFINITY;
        // An unbreakable joint's cap stays infinite and leaves the row unbounded.
        if (cap < SIMD_INFINITY) {
            lo = btMax(lo, -cap);
            hi = btMin(hi, cap);
        }
        info->m_lowerLimit[at] = lo;
        info->m_upperLimit[at] = hi;
        info->cfm[at] = cfm;
    };
    for (int i = 0; i < 3; ++i) {
        const int at = i * skip;
        const btVector3& a = axis_[i];
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[at + k] = a[k];
            info->m_J2angularAxis[at + k] = -a[k];
        }
        // eulerXYZ gives a negative angle when B is turned positively from A, so the sign is
        // flipped to turn A after B. At fps 60 and erp 0.2, an angle of -0.1 asks for 1.2 radians
        // per second.
        info->m_constraintError[at] = info->fps * erp_ * angleDiff_[i] * btScalar(-1);
        limit(at, torqueCap);
    }
    const btVector3 relA = calcA_.getOrigin() - m_rbA.getCenterOfMassTransform().getOrigin();
    const btVector3 relB = calcB_.getOrigin() - m_rbB.getCenterOfMassTransform().getOrigin();
    for (int i = 0; i < 3; ++i) {
        const int at = (3 + i) * skip;
        const btVector3 a = calcA_.getBasis().getColumn(i);
        btVector3 tA = relA.cross(a), tB = relB.cross(a);
        // Against a static body, a row may not turn the other one when both
        // angles across its axis are already off.
        if (hasStaticBody_ && violated(angleDiff_[(i + 1) % 3]) &&
            violated(angleDiff_[(i + 2) % 3])) {
            // The static body's factor is 1 and the moving one's 0, so the moving body loses its
            // lever arm and this row only shifts it.
            tA *= factA_;
            tB *= factB_;
        }
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[at + k] = a[k];
            info->m_J2linearAxis[at + k] = -a[k];
            info->m_J1angularAxis[at + k] = tA[k];
            info->m_J2angularAxis[at + k] = -tB[k];
        }
        info->m_constraintError[at] = info->fps * erp_ * linearDiff_[i] * btScalar(1);
        limit(at, forceCap);
    }
}

}  // namespace bf::detail
