// The axis and Euler convention and the interpolation helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/Math.h"
#include "runtime/MatrixProduct.h"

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

namespace {

// Every bit of two matrices, negative zeros told from positive ones.
bool sameBits(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// World transforms are worked out four numbers at a time; they must be glm's products bit
// for bit, or the game would decide differently. Matrices of every kind of entry: signed
// zeros (which sums of zeros keep or lose by their order), ones, tiny and huge numbers,
// numbers whose products round, and the transforms objects are made of.
TEST(Math, MatrixProductsAreGlmsBitForBit) {
    std::mt19937 rng(17);
    const float specials[] = {0.0f,    -0.0f, 1.0f,     -1.0f, 0.5f,   1e-30f,
                              -3e-38f, 1e30f, 3.0e-45f, 0.1f,  -7.25f, 123456.7f};
    auto entry = [&]() {
        const uint32_t pick = rng() % 4;
        if (pick == 0)
            return specials[rng() % (sizeof specials / sizeof specials[0])];
        const float unit = static_cast<float>(rng() % 2000001) / 1000000.0f - 1.0f;
        return pick == 1 ? unit : unit * static_cast<float>(1 << (rng() % 16));
    };
    auto randomMatrix = [&]() {
        glm::mat4 m;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                m[c][r] = entry();
        return m;
    };
    auto transform = [&]() {
        const rt::Vec3 p(entry(), entry(), entry());
        const rt::Quat q = glm::normalize(rt::Quat(entry(), entry() * 0.0f, entry(), -0.0f));
        const rt::Vec3 s(entry(), 1.0f, entry());
        return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q) *
               glm::scale(glm::mat4(1.0f), s);
    };
    for (int k = 0; k < 20000; ++k) {
        const glm::mat4 a = k % 3 == 0 ? transform() : randomMatrix();
        const glm::mat4 b = k % 2 == 0 ? transform() : randomMatrix();
        ASSERT_TRUE(sameBits(rt::multiply(a, b), a * b)) << "case " << k;
    }
    // The local transform of an object, as the scene builds it.
    const rt::Vec3 p(-0.0f, 2.5f, 0.0f);
    const rt::Quat q = rt::eulerToRotation({0.0f, 90.0f, 0.0f});
    const rt::Vec3 s(1.0f, -0.0f, 2.0f);
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), p), r = glm::mat4_cast(q),
                    sc = glm::scale(glm::mat4(1.0f), s);
    EXPECT_TRUE(sameBits(rt::multiply(rt::multiply(t, r), sc), t * r * sc));
}
