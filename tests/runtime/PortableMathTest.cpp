// The engine's own sine, cosine, arc tangent, exponential and the rest: as accurate as the
// C library's within a few units in the last place, and right at the special values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/PortableMath.h"

namespace {

namespace pm = rt::pmath;

// Units in the last place between two doubles of the same sign.
uint64_t ulpsApart(double a, double b) {
    if (a == b)
        return 0;
    if (std::signbit(a) != std::signbit(b))
        return std::numeric_limits<uint64_t>::max();
    int64_t ia = 0;
    int64_t ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return static_cast<uint64_t>(ia > ib ? ia - ib : ib - ia);
}

struct Range {
    std::string name;
    std::function<double(double)> ours;
    std::function<double(double)> library;
    double low;
    double high;
    uint64_t maxUlps;
};

TEST(PortableMath, AgreesWithTheCLibraryOverTheRangesTheGameUses) {
    const double pi = 3.141592653589793;
    const std::vector<Range> ranges = {
        {"sin", [](double x) { return pm::sin(x); }, [](double x) { return std::sin(x); }, -0.7,
         0.7, 2},
        {"sin", [](double x) { return pm::sin(x); }, [](double x) { return std::sin(x); }, -4000,
         4000, 2},
        {"cos", [](double x) { return pm::cos(x); }, [](double x) { return std::cos(x); }, -0.7,
         0.7, 2},
        {"cos", [](double x) { return pm::cos(x); }, [](double x) { return std::cos(x); }, -4000,
         4000, 2},
        {"tan", [](double x) { return pm::tan(x); }, [](double x) { return std::tan(x); }, -1.5,
         1.5, 4},
        {"asin", [](double x) { return pm::asin(x); }, [](double x) { return std::asin(x); }, -1, 1,
         4},
        {"acos", [](double x) { return pm::acos(x); }, [](double x) { return std::acos(x); }, -1, 1,
         4},
        {"atan", [](double x) { return pm::atan(x); }, [](double x) { return std::atan(x); }, -30,
         30, 2},
        {"exp", [](double x) { return pm::exp(x); }, [](double x) { return std::exp(x); }, -700,
         700, 2},
        {"exp", [](double x) { return pm::exp(x); }, [](double x) { return std::exp(x); }, -2, 2,
         2},
        {"log", [](double x) { return pm::log(x); }, [](double x) { return std::log(x); }, 1e-6, 10,
         2},
        {"log", [](double x) { return pm::log(x); }, [](double x) { return std::log(x); }, 10,
         1e300, 2},
        {"pow 1.7", [](double x) { return pm::pow(x, 1.7); },
         [](double x) { return std::pow(x, 1.7); }, 1e-3, 1e3, 64},
    };
    std::mt19937_64 random(7);
    for (const Range& r : ranges) {
        std::uniform_real_distribution<double> pick(r.low, r.high);
        uint64_t worst = 0;
        double worstAt = 0;
        for (int i = 0; i < 20000; ++i) {
            const double x = pick(random);
            const uint64_t apart = ulpsApart(r.ours(x), r.library(x));
            if (apart > worst) {
                worst = apart;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, r.maxUlps)
            << r.name << " on [" << r.low << ", " << r.high << "] at " << worstAt;
    }
    // atan2 all round the circle, at radii from tiny to huge.
    std::uniform_real_distribution<double> angle(-pi, pi);
    for (double radius : {1e-30, 1e-3, 1.0, 1e3, 1e30}) {
        uint64_t worst = 0;
        for (int i = 0; i < 20000; ++i) {
            const double a = angle(random);
            const double y = radius * std::sin(a);
            const double x = radius * std::cos(a);
            const uint64_t apart = ulpsApart(pm::atan2(y, x), std::atan2(y, x));
            worst = std::max(worst, apart);
        }
        EXPECT_LE(worst, 4u) << "atan2 at radius " << radius;
    }
}

TEST(PortableMath, FloatVersionsAreTheDoubleResultRounded) {
    // The float versions round the library's double result to float nearly always (only
    // an exact value all but halfway between two floats could round the other way); the
    // C library's own float functions differ from it more often than that.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> pick(-720.0f, 720.0f);
    int differ = 0;
    for (int i = 0; i < 20000; ++i) {
        const float degrees = pick(random);
        const float radians = degrees * 0.017453292f;
        const double wide = radians;
        differ += pm::sin(radians) != static_cast<float>(std::sin(wide));
        differ += pm::cos(radians) != static_cast<float>(std::cos(wide));
        differ +=
            pm::atan2(degrees, 100.0f) != static_cast<float>(std::atan2(degrees / 100.0, 1.0));
    }
    EXPECT_LE(differ, 3);  // of 60,000
}

TEST(PortableMath, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pi = 3.141592653589793;
    struct Case {
        const char* what;
        double got;
        double want;
    };
    const Case cases[] = {
        {"sin 0", pm::sin(0.0), 0.0},
        {"cos 0", pm::cos(0.0), 1.0},
        {"atan2(0, 1)", pm::atan2(0.0, 1.0), 0.0},
        {"atan2(0, -1)", pm::atan2(0.0, -1.0), pi},
        {"atan2(-0, -1)", pm::atan2(-0.0, -1.0), -pi},
        {"atan2(1, 0)", pm::atan2(1.0, 0.0), pi / 2},
        {"atan2(-1, 0)", pm::atan2(-1.0, 0.0), -pi / 2},
        {"atan2(inf, inf)", pm::atan2(inf, inf), pi / 4},
        {"atan2(1, -inf)", pm::atan2(1.0, -inf), pi},
        {"atan(inf)", pm::atan(inf), pi / 2},
        {"asin 1", pm::asin(1.0), pi / 2},
        {"acos 1", pm::acos(1.0), 0.0},
        {"acos -1", pm::acos(-1.0), pi},
        {"exp 0", pm::exp(0.0), 1.0},
        {"exp 1000", pm::exp(1000.0), inf},
        {"exp -1000", pm::exp(-1000.0), 0.0},
        {"exp -inf", pm::exp(-inf), 0.0},
        {"log 1", pm::log(1.0), 0.0},
        {"log 0", pm::log(0.0), -inf},
        {"log inf", pm::log(inf), inf},
        {"pow(10, 3)", pm::pow(10.0, 3.0), 1000.0},
        {"pow(10, -2)", pm::pow(10.0, -2.0), 0.01},
        {"pow(-2, 3)", pm::pow(-2.0, 3.0), -8.0},
        {"pow(0, -1.5)", pm::pow(0.0, -1.5), inf},
        {"pow(nan, 0)", pm::pow(nan, 0.0), 1.0},
        {"pow(0.5, inf)", pm::pow(0.5, inf), 0.0},
        {"pow(2, 0.5)", pm::pow(2.0, 0.5), std::sqrt(2.0)},
    };
    for (const Case& c : cases)
        EXPECT_LE(ulpsApart(c.got, c.want), 1u) << c.what << " gave " << c.got;
    // Beyond the whole powers by squaring, an odd power keeps the sign.
    EXPECT_NEAR(pm::pow(-2.0, 101.0) / -std::pow(2.0, 101.0), 1.0, 1e-14);
    for (double v : {pm::sin(inf), pm::cos(nan), pm::tan(-inf), pm::asin(1.5), pm::acos(-2.0),
                     pm::log(-1.0), pm::pow(-2.0, 0.5), pm::atan2(nan, 1.0)})
        EXPECT_TRUE(std::isnan(v));
}

}  // namespace
