/*
 * Pins down the rotation, angle, rounding and matrix rules of the core math in worked numbers. The
 * frame is left-handed with +Z forward and +Y up, and Euler angles are in degrees. Vectors are
 * compared through one helper whose tolerance a check can tighten or loosen, since rotated floats
 * seldom come out exact.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace bf;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, WorkedExampleOfTheTiltedPlaceholder) {
    // The roll of 90 takes (0.5, -0.25, 1) to (0.25, 0.5, 1); the yaw of 30 then gives x = 0.25
    // cos 30 + sin 30 = 0.7165 and z = cos 30 - 0.25 sin 30 = 0.741.
    Vec3 v = Quat::euler(0, 30, 90) * Vec3{0.5f, -0.25f, 1.0f};
    expectNear(v, {0.7165f, 0.5f, 0.741f});
    // The angle runs from the yawed direction back to the unyawed one, so a yaw of 30 reads as
    // +30.
    EXPECT_NEAR(signedAngle(horizontal(v), {0.25f, 1.0f}), 30.0f, 0.01f);
    Vec3 w = Quat::euler(0, -60, 0) * Vec3{0.5f, -0.25f, 1.0f};
    expectNear(w, {-0.616f, -0.25f, 0.933f});
    EXPECT_NEAR(signedAngle(horizontal(w), {0.5f, 1.0f}), -60.0f, 0.01f);
}

TEST(Math, LeftHandedTurnDirections) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());    // +Z towards +X
    expectNear(Quat::euler(90, 0, 0) * Vec3::up(), Vec3::forward());       // +Y towards +Z
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());         // +X towards +Y
}

TEST(Math, EulerOrderIsZThenXThenY) {
    Quat q = Quat::euler(20, 30, 40);
    Quat manual = Quat::euler(0, 30, 0) * Quat::euler(20, 0, 0) * Quat::euler(0, 0, 40);
    Vec3 p{0.3f, -1.2f, 2.0f};
    expectNear(q * p, manual * p, 1e-5f);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{-90, 30, 0}, {270, 30, 0}}, {{0, 30, -90}, {0, 30, 270}},
        {{10, -20, 30}, {10, 340, 30}}, {{45, 200, 0}, {45, 200, 0}}, {{-30, 0, 0}, {330, 0, 0}},
    };
    for (auto& c : cases) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(e, c.out, 1e-2f);
        // The closeness check alone would let -0.005 pass for 0; the range has to hold exactly,
        // with 360 itself excluded.
        EXPECT_GE(e.x, 0.f); EXPECT_LT(e.x, 360.f);
        EXPECT_GE(e.y, 0.f); EXPECT_LT(e.y, 360.f);
        EXPECT_GE(e.z, 0.f); EXPECT_LT(e.z, 360.f);
    }
}

TEST(Math, SignedAngleRules) {
    EXPECT_FLOAT_EQ(signedAngle({1, 0}, {0, 1}), 90.f);
    EXPECT_FLOAT_EQ(signedAngle({0, 1}, {1, 0}), -90.f);
    EXPECT_FLOAT_EQ(signedAngle({1, 0}, {-1, 0}), 180.f);
    EXPECT_FLOAT_EQ(signedAngle({0, 0}, {1, 0}), 0.f);
    EXPECT_FLOAT_EQ(signedAngle({1e-8f, 0}, {1e-8f, 0}), 0.f);  // lengths' product below 1e-15
}

TEST(Math, RoundsToFourDecimalsTiesToEven) {
    EXPECT_DOUBLE_EQ(round4(0.12344), 0.1234);
    EXPECT_DOUBLE_EQ(round4(-0.25), -0.25);
    // 1/32 is exact in binary, so 312.5 is a true tie and goes to 312; 937.5 below goes to 938.
    EXPECT_DOUBLE_EQ(round4(0.03125), 0.0312);  // exact ties go to the even digit
    EXPECT_DOUBLE_EQ(round4(0.09375), 0.0938);
    EXPECT_DOUBLE_EQ(round4(1.00006), 1.0001);
}

TEST(Math, LookRotationAndMatrices) {
    Quat q = Quat::lookRotation({1, 0, 0});
    expectNear(q * Vec3::forward(), {1, 0, 0});
    expectNear(q * Vec3::up(), {0, 1, 0});
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Vec3 p{0.5f, -0.7f, 0.2f};
    expectNear(m.inverse().transformPoint(m.transformPoint(p)), p, 1e-4f);
}
