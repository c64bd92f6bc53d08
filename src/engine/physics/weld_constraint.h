#pragma once
// The weld between two bodies: all six axes locked at the relative pose the
// joint was made in. It gives the solver the same six rows, in the same
// order and with the same arithmetic, as Bullet's general six-axis joint
// locked on every axis, without that joint's per-step limit, motor and
// spring bookkeeping. Each row's impulse is capped at the break force
// (linear rows) or torque (angular rows) times the step, so a joint at its
// limit gives way inside the solver instead of passing its whole impulse;
// for copies of one weld, at all their limits together.
#include <btBulletDynamicsCommon.h>

namespace bf::detail {

struct JointState;

class WeldConstraint : public btTypedConstraint {
public:
    // Frames are the joint's pose in each body; erp is the share of drift
    // corrected per pass on every axis.
    WeldConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                   const btTransform& frameB, btScalar erp, JointState& state);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    // Only the stop ERP (any axis) is kept; the rest have no meaning here.
    void setParam(int num, btScalar value, int axis = -1) override;
    btScalar getParam(int num, int axis = -1) const override;

    void setFrames(const btTransform& frameA, const btTransform& frameB);
    const btTransform& getFrameOffsetA() const { return frameA_; }
    const btTransform& getFrameOffsetB() const { return frameB_; }
    // The joint's pose on each body as the last solver pass saw it.
    const btTransform& getCalculatedTransformA() const { return calcA_; }
    const btTransform& getCalculatedTransformB() const { return calcB_; }
    JointState& state() const { return state_; }
    // The axes of the linear rows (the joint's frame on A) and of the
    // angular ones, as matrix columns, as the last solver pass took them.
    const btMatrix3x3& linearRowAxes() const { return calcA_.getBasis(); }
    btMatrix3x3 angularRowAxes() const;

    // Refreshes the poses, angle and offset errors and solver axes.
    void calculateTransforms();

    // Each row's impulse from the last solve, to start the next one from:
    // without it a tall welded stack sags until its drift correction holds it.
    btScalar lastImpulse[6] = {};
    bool hasLastImpulse = false;

private:
    JointState& state_;
    btTransform frameA_, frameB_;
    btTransform calcA_, calcB_;
    btVector3 linearDiff_;  // B's pivot from A's, in A's joint frame
    btVector3 angleDiff_;   // B's frame from A's, as X-Y-Z Euler angles
    btVector3 axis_[3];     // angular solver axes
    btScalar factA_ = 0.5f, factB_ = 0.5f;
    btScalar erp_;
    bool hasStaticBody_ = false;
};

}  // namespace bf::detail
