/*
 * Extends Bullet's sequential impulse solver in three ways: it leaves out manifolds without
 * contacts, starts welds from the impulses they ended the last solve with, and gives back array
 * memory that a burst of work left behind. Setup converts joints and contacts into rows, and the
 * finish reads the welds' impulses back out of those rows for the next step. Setup also records
 * the peak size of each array, which endStep compares with its capacity once per window of steps.
 * Welds are known by their constraint type, MAX_CONSTRAINT_TYPE, which no other kind of joint
 * given to this solver may use.
 */
#include "engine/physics/solver.h"

#include <algorithm>

#include "engine/physics/weld_constraint.h"

namespace bf::detail {
namespace {

// Smaller arrays stay: freeing them would save nothing worth the allocations.
constexpr std::size_t kKeptBytes = 64 * 1024;

template <class T>
std::size_t bytesOf(const btAlignedObjectArray<T>& a) {
    // Capacity, not size, is what counts: an emptied array still holds its memory.
    return std::size_t(a.capacity()) * sizeof(T);
}

}  // namespace

// Pairs each of Bullet's arrays with its own peak in `used_`. Self is a template parameter so that
// the const poolBytes can share the list with the methods that change it.
template <class Self, class F>
void Solver::forEachPool(Self& self, F&& f) {
    f(self.m_tmpSolverBodyPool, self.used_[0]);
    f(self.m_tmpSolverContactConstraintPool, self.used_[1]);
    f(self.m_tmpSolverNonContactConstraintPool, self.used_[2]);
    f(self.m_tmpSolverContactFrictionConstraintPool, self.used_[3]);
    f(self.m_tmpSolverContactRollingFrictionConstraintPool, self.used_[4]);
    f(self.m_orderTmpConstraintPool, self.used_[5]);
    f(self.m_orderNonContactConstraintPool, self.used_[6]);
    f(self.m_orderFrictionConstraintPool, self.used_[7]);
    f(self.m_tmpConstraintSizesPool, self.used_[8]);
}

// Can run several times in a step; the peaks take the largest solve, not the sum, because each
// solve fills the same arrays again.
btScalar Solver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                              btPersistentManifold** manifolds, int numManifolds,
                                              btTypedConstraint** constraints, int numConstraints,
                                              const btContactSolverInfo& info,
                                              btIDebugDraw* debugDrawer) {
    const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    // Every array is at the size this solve needs now; the finish empties them.
    forEachPool(*this, [](auto& pool, int& used) { used = std::max(used, pool.size()); });
    return r;
}

void Solver::convertContacts(btPersistentManifold** manifolds, int numManifolds,
                             const btContactSolverInfo& info) {
    // Resizing to zero keeps the memory for the next solve.
    touching_.resize(0);
    for (int i = 0; i < numManifolds; ++i)
        if (manifolds[i]->getNumContacts() > 0) touching_.push_back(manifolds[i]);
    touchingUsed_ = std::max(touchingUsed_, touching_.size());
    // An empty array has no element 0 to take the address of, so null is passed with a count of
    // zero.
    btSequentialImpulseConstraintSolver::convertContacts(
        touching_.size() ? &touching_[0] : nullptr, touching_.size(), info);
}

namespace {
// Bullet stores the joint itself in a joint row's m_originalContactPoint, so this holds only for
// rows of the non-contact pool.
WeldConstraint* weldOf(const btSolverConstraint& row) {
    auto* c = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
    return c->getConstraintType() == MAX_CONSTRAINT_TYPE ? static_cast<WeldConstraint*>(c)
                                                         : nullptr;
}

// Calls f(weld, first row, row count) for each weld's run of rows.
template <class F>
void forEachWeld(btAlignedObjectArray<btSolverConstraint>& rows, F&& f) {
    // Rows of one joint lie next to each other, so a run ends where the pointer changes. Rows for
    // joints A, A, A, B give a run of three and a run of one.
    for (int i = 0; i < rows.size();) {
        int n = 1;
        while (i + n < rows.size() &&
               rows[i + n].m_originalContactPoint == rows[i].m_originalContactPoint)
            ++n;
        if (WeldConstraint* w = weldOf(rows[i])) f(*w, &rows[i], n);
        i += n;
    }
}
}  // namespace

// Warm-starts the welds. The base call comes first because it creates the rows that are filled in
// here.
void Solver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                           const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    if (weldWarmStart <= 0) return;
    forEachWeld(m_tmpSolverNonContactConstraintPool, [&](WeldConstraint& w,
                                                         btSolverConstraint* rows, int n) {
        // A weld made or reset (its bodies woken) starts from nothing.
        if (!w.hasLastImpulse) return;
        // What a weld held in a blow is no guide to the next step: only
        // welds between slow bodies carry their load on.
        const btScalar v2 = weldWarmSpeed * weldWarmSpeed;
        // One fast body is enough to start the weld from zero. Squared speeds are compared, which
        // spares the square roots.
        if (w.getRigidBodyA().getLinearVelocity().length2() > v2 ||
            w.getRigidBodyB().getLinearVelocity().length2() > v2)
            return;
        // Impulses are matched to rows by position, so a weld has to emit its rows in the same
        // order from step to step.
        for (int k = 0; k < n && k < 6; ++k) {
            btSolverConstraint& r = rows[k];
            // The scaled impulse must stay within the row's present limits: a last impulse of 10
            // at a factor of 0.5 gives 5, and limits of -4 and 4 cut that to 4.
            const btScalar l =
                btMax(r.m_lowerLimit, btMin(r.m_upperLimit, w.lastImpulse[k] * weldWarmStart));
            r.m_appliedImpulse = l;
            // The bodies must feel the same impulse that the row records as applied. Otherwise the
            // iterations would correct from a total that never reached the velocities.
            btSolverBody& a = m_tmpSolverBodyPool[r.m_solverBodyIdA];
            btSolverBody& b = m_tmpSolverBodyPool[r.m_solverBodyIdB];
            a.internalApplyImpulse(r.m_contactNormal1 * a.internalGetInvMass(),
                                   r.m_angularComponentA, l);
            b.internalApplyImpulse(r.m_contactNormal2 * b.internalGetInvMass(),
                                   r.m_angularComponentB, l);
        }
    });
}

btScalar Solver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                               const btContactSolverInfo& info) {
    // The rows have to be read before the base call, which empties the pool.
    forEachWeld(m_tmpSolverNonContactConstraintPool,
                [](WeldConstraint& w, btSolverConstraint* rows, int n) {
                    for (int k = 0; k < n && k < 6; ++k)
                        w.lastImpulse[k] = rows[k].m_appliedImpulse;
                    w.hasLastImpulse = true;
                });
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                              info);
}

// Call it once per step, after the solves: it may free arrays that a running solve would still be
// using.
void Solver::endStep() {
    if (++steps_ < kWindowSteps) return;
    steps_ = 0;
    forEachPool(*this, [](auto& pool, int& used) {
        // With a peak of 4000 elements a capacity of 10000 is freed, but with a peak of 6000 it
        // stays. The slack of two keeps a load that varies a little from freeing and allocating
        // over and over.
        if (bytesOf(pool) > kKeptBytes && pool.capacity() > 2 * used) pool.clear();
        // The next window measures its own peak, whether or not the array was freed.
        used = 0;
    });
    // `touching_` belongs to this class and not to Bullet's arrays, so it gets the same treatment
    // separately.
    if (bytesOf(touching_) > kKeptBytes && touching_.capacity() > 2 * touchingUsed_) touching_.clear();
    touchingUsed_ = 0;
}

// Counts memory held, including arrays that are empty between solves.
std::size_t Solver::poolBytes() const {
    std::size_t bytes = 0;
    forEachPool(*this, [&](const auto& pool, const int&) { bytes += bytesOf(pool); });
    return bytes + bytesOf(touching_);
}

}  // namespace bf::detail
