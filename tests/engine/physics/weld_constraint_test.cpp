// The weld gives the solver exactly the rows of Bullet's six-axis joint
// locked on every axis: same Jacobians, errors and limits, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/internal.h"

namespace bf::test {
namespace {

using bf::detail::WeldConstraint;

// Owns the buffers a constraint writes its solver rows into. Row r starts at index 3r in each
// vector, so the Jacobian axis of row 2 fills 6 to 8, while its error, cfm and limits use index 6
// alone. Slots that no row writes keep their starting zero and so compare equal.
struct Rows {
    static constexpr int kRows = 6, kSkip = 3;
    std::vector<btScalar> j1l, j1a, j2l, j2a, error, cfm, lo, hi;
    Rows() {
        for (auto* v : {&j1l, &j1a, &j2l, &j2a, &error, &cfm, &lo, &hi})
            v->assign(kRows * kSkip, 0);
        // Limits start wide open, so a row whose limits a constraint leaves alone still has
        // defined, equal values on both sides.
        for (int r = 0; r < kRows; ++r) {
            lo[r * kSkip] = -SIMD_INFINITY;
            hi[r * kSkip] = SIMD_INFINITY;
        }
    }
    // getInfo1 comes first, as in the solver, because its row count must fit these buffers before
    // getInfo2 writes through the raw pointers. The ASSERT returns from this helper only: the
    // caller goes on with the rows as constructed.
    void fill(btTypedConstraint& c, btScalar erp) {
        btTypedConstraint::btConstraintInfo1 one{};
        c.getInfo1(&one);
        ASSERT_EQ(one.m_numConstraintRows, kRows);
        btTypedConstraint::btConstraintInfo2 two{};
        two.fps = 50;
        two.erp = erp;
        two.m_J1linearAxis = j1l.data();
        two.m_J1angularAxis = j1a.data();
        two.m_J2linearAxis = j2l.data();
        two.m_J2angularAxis = j2a.data();
        two.rowskip = kSkip;
        two.m_constraintError = error.data();
        two.cfm = cfm.data();
        two.m_lowerLimit = lo.data();
        two.m_upperLimit = hi.data();
        two.m_numIterations = 10;
        c.getInfo2(&two);
    }
    // Compares bytes rather than values, so 0.0 and -0.0 count as different. The lengths need no
    // check, since the constructor gives each vector 18 scalars.
    bool operator==(const Rows& o) const {
        auto same = [](const std::vector<btScalar>& a, const std::vector<btScalar>& b) {
            return std::memcmp(a.data(), b.data(), a.size() * sizeof(btScalar)) == 0;
        };
        return same(j1l, o.j1l) && same(j1a, o.j1a) && same(j2l, o.j2l) && same(j2a, o.j2a) &&
               same(error, o.error) && same(cfm, o.cfm) && same(lo, o.lo) && same(hi, o.hi);
    }
};

// Makes seven draws whatever the spread and turn are. The 1e-3 keeps the axis normalizable even if
// its three draws are all zero, and the angle falls between -turn and turn.
btTransform randomPose(std::mt19937& rng, float spread, float turn) {
    std::uniform_real_distribution<float> u(-1, 1);
    btQuaternion q(btVector3(u(rng), u(rng), u(rng) + 1e-3f).normalized(), turn * u(rng));
    return btTransform(q, btVector3(spread * u(rng), spread * u(rng), spread * u(rng)));
}

struct WeldCase {
    const char* name;
    float massB;  // 0: welded to a static (or sleeping) body
    float drift;  // how far the bodies have moved off the welded pose
    float turn;   // radians, the largest turn of the drift
};

void PrintTo(const WeldCase& c, std::ostream* os) { *os << c.name; }

class WeldRows : public ::testing::TestWithParam<WeldCase> {};

TEST_P(WeldRows, MatchTheLockedSixAxisJoint) {
    const WeldCase& c = GetParam();
    // The fixed seed and the equal number of draws per trial give each case the same starting
    // poses; the cases differ in body B's mass and in the drift.
    std::mt19937 rng(7);
    btBoxShape shape(btVector3(1, 0.5f, 0.25f));
    const btScalar erp = 0.3f;
    FixedJoint component;
    bf::detail::JointState state;
    state.component = &component;
    for (int trial = 0; trial < 200; ++trial) {
        btRigidBody a(40, nullptr, &shape, btVector3(2, 3, 4));
        btRigidBody b(c.massB, nullptr, &shape, c.massB > 0 ? btVector3(1, 2, 1) : btVector3());
        a.setWorldTransform(randomPose(rng, 5, SIMD_PI));
        b.setWorldTransform(a.getWorldTransform() * randomPose(rng, 2, SIMD_PI));
        // The weld frame has A's rotation and sits at (0.5, 0.25, 0) in A's space. Both local
        // frames come from this one world pivot, so they coincide until B is moved below.
        const btTransform pivot(a.getWorldTransform().getRotation(),
                                a.getWorldTransform() * btVector3(0.5f, 0.25f, 0));
        const btTransform frameA = a.getWorldTransform().inverse() * pivot;
        const btTransform frameB = b.getWorldTransform().inverse() * pivot;
        // The bodies move on after the weld is made.
        b.setWorldTransform(b.getWorldTransform() * randomPose(rng, c.drift, c.turn));
        a.setLinearVelocity(btVector3(1, -2, 0.5f));
        b.setAngularVelocity(btVector3(0.3f, 0, -1));

        btFixedConstraint reference(a, b, frameA, frameB);
        // The 0.3 set here on all six axes differs from the 0.2 passed to fill, so a weld that
        // used the solver's general ERP would show up once the bodies have drifted.
        for (int axis = 0; axis < 6; ++axis) reference.setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
        WeldConstraint weld(a, b, frameA, frameB, erp, state);
        Rows expected, got;
        expected.fill(reference, 0.2f);
        got.fill(weld, 0.2f);
        ASSERT_TRUE(expected == got) << c.name << ", trial " << trial;
        EXPECT_EQ(weld.getCalculatedTransformA(), reference.getCalculatedTransformA());
        EXPECT_EQ(weld.getCalculatedTransformB(), reference.getCalculatedTransformB());
    }
}

// The turns reach from none to 3 radians, about 172 degrees, which takes the angular rows far from
// small-angle behaviour.
INSTANTIATE_TEST_SUITE_P(Poses, WeldRows,
                         ::testing::Values(WeldCase{"held", 25, 0, 0},
                                           WeldCase{"slight drift", 25, 0.01f, 0.002f},
                                           WeldCase{"wrenched", 25, 0.5f, 1.5f},
                                           WeldCase{"on a static body", 0, 0.01f, 0.002f},
                                           WeldCase{"torn on a static body", 0, 0.5f, 3.0f}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in a parameter name, so "slight drift"
                             // becomes slight_drift.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace bf::test
