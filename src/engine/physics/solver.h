#pragma once
// Bullet's sequential impulse solver, giving back the working arrays a past
// collapse grew. Bullet keeps them at their largest size for the world's
// life, and the world lives as long as the scene: one collapse of a few
// hundred blocks would hold megabytes through every level after it.
#include <btBulletDynamicsCommon.h>

#include <cstddef>

namespace bf::detail {

class Solver : public btSequentialImpulseConstraintSolver {
public:
    // Steps between looks at the arrays: a few seconds of play.
    static constexpr int kWindowSteps = 256;

    // After each world step: once a window, frees every array holding more
    // than twice what the window's steps used (the next step that needs it
    // allocates it again).
    void endStep();
    // Bytes the working arrays hold now, in use or not.
    std::size_t poolBytes() const;
    // Share of a weld's last impulses its next solve starts from, for welds
    // whose bodies both move slower than weldWarmSpeed.
    float weldWarmStart = 0;
    float weldWarmSpeed = 0;

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
    // Only manifolds with contact points: an empty one adds no rows, and a
    // collapse leaves tens of thousands of them between bodies near each other.
    void convertContacts(btPersistentManifold** manifolds, int numManifolds,
                         const btContactSolverInfo& info) override;
    // Welds start from the impulses they ended the last solve with.
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    static constexpr int kPools = 9;
    template <class Self, class F>
    static void forEachPool(Self& self, F&& f);
    btAlignedObjectArray<btPersistentManifold*> touching_;  // this solve's manifolds with contacts
    int touchingUsed_ = 0;
    int used_[kPools] = {};  // the most of each array one solve used this window
    int steps_ = 0;
};

}  // namespace bf::detail
