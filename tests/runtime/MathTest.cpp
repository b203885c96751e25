// The axis and Euler convention and the interpolation helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Math.h"

namespace {

// Two rotations are the same turn when their quaternions agree up to sign.
bool sameTurn(const rt::Quat& a, const rt::Quat& b) {
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

void expectNear(const rt::Vec3& a, const rt::Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, PositiveTurnsFollowTheConventionOfTheAxes) {
    expectNear(rt::eulerToRotation({0, 90, 0}) * rt::kForward, rt::kRight);
    expectNear(rt::eulerToRotation({90, 0, 0}) * rt::kForward, -rt::kUp);  // nose down
    expectNear(rt::eulerToRotation({0, 0, 90}) * rt::kRight, rt::kUp);
    // z first, then x, then y.
    rt::Quat composed = rt::angleAxis(30, rt::kUp) * rt::angleAxis(20, rt::kRight) *
                        rt::angleAxis(10, rt::kForward);
    EXPECT_TRUE(sameTurn(rt::eulerToRotation({20, 30, 10}), composed));
}

TEST(Math, EulerAnglesReadBackGiveTheSameTurnInZeroTo360) {
    const rt::Vec3 angles[] = {{0, 0, 0},      {10, 20, 30},   {-45, 190, 5}, {80, -170, 359},
                               {270, 45, 180}, {90, 30, 0},    {-90, 10, 20}, {0, 360, 0},
                               {89.5f, 1, 2},  {179, 181, 359}};
    for (const rt::Vec3& a : angles) {
        rt::Quat q = rt::eulerToRotation(a);
        rt::Vec3 back = rt::rotationToEuler(q);
        EXPECT_TRUE(sameTurn(rt::eulerToRotation(back), q)) << a.x << " " << a.y << " " << a.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    expectNear(rt::rotationToEuler(rt::eulerToRotation({10, 20, 30})), {10, 20, 30});
    expectNear(rt::rotationToEuler(rt::eulerToRotation({-10, -20, -30})), {350, 340, 330});
}

TEST(Math, NlerpClampsItsParameterAndTakesTheShortWay) {
    rt::Quat a = rt::identityRotation();
    rt::Quat b = rt::eulerToRotation({0, 90, 0});
    EXPECT_TRUE(sameTurn(rt::nlerp(a, b, -1.0f), a));
    EXPECT_TRUE(sameTurn(rt::nlerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameTurn(rt::nlerp(a, b, 0.5f), rt::eulerToRotation({0, 45, 0})));
    EXPECT_TRUE(
        sameTurn(rt::nlerp(a, -b, 0.5f), rt::eulerToRotation({0, 45, 0})));  // -b is the same turn
    EXPECT_FLOAT_EQ(rt::lerp(0.0f, 10.0f, 1.5f), 10.0f);
}

TEST(Math, LookRotationPointsForwardWithUpKeptUp) {
    const rt::Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}};
    for (const rt::Vec3& d : dirs) {
        rt::Quat q = rt::lookRotation(d);
        expectNear(q * rt::kForward, glm::normalize(d));
        EXPECT_NEAR((q * rt::kRight).y, 0.0f, 1e-5f);  // no roll
        EXPECT_GT((q * rt::kUp).y, 0.0f);
    }
    EXPECT_TRUE(sameTurn(rt::lookRotation(rt::kRight), rt::eulerToRotation({0, 90, 0})));
    expectNear(rt::lookRotation({0, 5, 0}) * rt::kForward, rt::kUp);  // straight up still works
    EXPECT_TRUE(sameTurn(rt::lookRotation({0, 0, 0}), rt::identityRotation()));
}

}  // namespace
