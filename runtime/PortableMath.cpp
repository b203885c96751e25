#include "runtime/PortableMath.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace rt::pmath {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiLo = 1.22464679914735317720e-16;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three pieces of 33 bits and a tail: n times each of the first three is exact
// for |n| < 2^20, so the reduction loses nothing there.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;
constexpr double kTwoPi = 6.28318530717958623200e+00;
constexpr double kReductionLimit = 1647099.0;  // about 2^20 * pi/2

// ln 2 in a part with trailing zero bits (k times it is exact for |k| < 2^11) and the rest.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547524401e-01;

// Taylor coefficients of sin and cos about 0 near their minimax values for |x| <= pi/4.
constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

// atan on [0, 7/16] by a polynomial; beyond it by atan(a) + atan((x - a)/(1 + a x)) for
// a = 1/2, 1, 3/2 and infinity.
constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                              9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                              1.39033110312309984516e-17, 6.12323399573676603587e-17};
constexpr double kAtanT[] = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02};

double sinKernel(double x) {
    const double z = x * x;
    const double v = z * x;
    return x + v * (kS1 + z * (kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)))));
}

double cosKernel(double x) {
    const double z = x * x;
    const double r = z * z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + r);
}

// x = n * pi/2 + r with |r| about pi/4 or less; the quadrant is n mod 4.
struct Reduced {
    double r;
    int quadrant;
};

Reduced reduce(double x) {
    if (std::fabs(x) <= kQuarterPi)
        return {x, 0};
    if (std::fabs(x) > kReductionLimit)
        x = std::fmod(x, kTwoPi);  // exact; far from any angle the game turns by
    const double n = std::floor(x * kTwoOverPi + 0.5);
    const double r = (((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3) - n * kHalfPi3Tail;
    const int quadrant = static_cast<int>(n - 4.0 * std::floor(n * 0.25));
    return {r, quadrant};
}

double atanNonNegative(double x) {
    int id = -1;
    if (x >= 0.4375) {
        if (x < 1.1875) {
            if (x < 0.6875) {
                id = 0;
                x = (2.0 * x - 1.0) / (2.0 + x);
            } else {
                id = 1;
                x = (x - 1.0) / (x + 1.0);
            }
        } else if (x < 2.4375) {
            id = 2;
            x = (x - 1.5) / (1.0 + 1.5 * x);
        } else if (x < 7.378697629483820646e19) {  // 2^66
            id = 3;
            x = -1.0 / x;
        } else {
            return kAtanHi[3] + kAtanLo[3];
        }
    } else if (x < 7.450580596923828125e-9) {  // 2^-27: atan x is x
        return x;
    }
    const double z = x * x;
    const double w = z * z;
    const double s1 =
        z *
        (kAtanT[0] +
         w * (kAtanT[2] + w * (kAtanT[4] + w * (kAtanT[6] + w * (kAtanT[8] + w * kAtanT[10])))));
    const double s2 =
        w * (kAtanT[1] + w * (kAtanT[3] + w * (kAtanT[5] + w * (kAtanT[7] + w * kAtanT[9]))));
    if (id < 0)
        return x - x * (s1 + s2);
    const auto i = static_cast<unsigned>(id);
    return kAtanHi[i] - ((x * (s1 + s2) - kAtanLo[i]) - x);
}

bool isInteger(double y) {
    return std::floor(y) == y;
}

// x to a whole power by squaring: exact where the result fits, as for powers of ten.
double wholePower(double x, double y) {
    auto n = static_cast<long long>(std::fabs(y));
    double result = 1.0;
    double square = x;
    while (n > 0) {
        if (n & 1)
            result *= square;
        square *= square;
        n >>= 1;
    }
    return y < 0.0 ? 1.0 / result : result;
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x))
        return kNaN;
    const Reduced a = reduce(x);
    switch (a.quadrant) {
        case 0:
            return sinKernel(a.r);
        case 1:
            return cosKernel(a.r);
        case 2:
            return -sinKernel(a.r);
        default:
            return -cosKernel(a.r);
    }
}

double cos(double x) {
    if (!std::isfinite(x))
        return kNaN;
    const Reduced a = reduce(x);
    switch (a.quadrant) {
        case 0:
            return cosKernel(a.r);
        case 1:
            return -sinKernel(a.r);
        case 2:
            return -cosKernel(a.r);
        default:
            return sinKernel(a.r);
    }
}

double tan(double x) {
    if (!std::isfinite(x))
        return kNaN;
    const Reduced a = reduce(x);
    const double s = sinKernel(a.r);
    const double c = cosKernel(a.r);
    return (a.quadrant & 1) ? -c / s : s / c;
}

double atan(double x) {
    if (std::isnan(x))
        return x;
    const double a = atanNonNegative(std::fabs(x));
    return std::signbit(x) ? -a : a;
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (y == 0.0) {
        if (!std::signbit(x))
            return y;  // +0 or -0, as y
        return std::copysign(kPi, y);
    }
    if (x == 0.0)
        return std::copysign(kHalfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y))
            return std::copysign(x > 0.0 ? kQuarterPi : 3.0 * kQuarterPi, y);
        return std::copysign(x > 0.0 ? 0.0 : kPi, y);
    }
    if (std::isinf(y))
        return std::copysign(kHalfPi, y);
    const double a = atanNonNegative(std::fabs(y / x));
    if (x > 0.0)
        return std::copysign(a, y);
    return std::copysign(kPi - (a - kPiLo), y);
}

double asin(double x) {
    if (std::isnan(x) || std::fabs(x) > 1.0)
        return kNaN;
    return atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x) {
    if (std::isnan(x) || std::fabs(x) > 1.0)
        return kNaN;
    return atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double exp(double x) {
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return kInf;
    if (x < -745.1332191019412)
        return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= about ln(2)/2
    // Taylor series to r^13: its remainder is far below a double's last place here.
    double p = 1.0 / 6227020800.0;
    const double inverseFactorials[] = {1.0 / 479001600.0,
                                        1.0 / 39916800.0,
                                        1.0 / 3628800.0,
                                        1.0 / 362880.0,
                                        1.0 / 40320.0,
                                        1.0 / 5040.0,
                                        1.0 / 720.0,
                                        1.0 / 120.0,
                                        1.0 / 24.0,
                                        1.0 / 6.0,
                                        0.5,
                                        1.0,
                                        1.0};
    for (double c : inverseFactorials)
        p = p * r + c;
    return std::ldexp(p, static_cast<int>(k));
}

double log(double x) {
    if (std::isnan(x) || x < 0.0)
        return kNaN;
    if (x == 0.0)
        return -kInf;
    if (std::isinf(x))
        return x;
    int e = 0;
    double m = std::frexp(x, &e);  // exact: x = m * 2^e, m in [1/2, 1)
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    // log(1 + f) = 2 atanh(s) for s = f / (2 + f), |s| < 0.172.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    double series = 2.0 / 23.0;
    for (double c : {2.0 / 21.0, 2.0 / 19.0, 2.0 / 17.0, 2.0 / 15.0, 2.0 / 13.0, 2.0 / 11.0,
                     2.0 / 9.0, 2.0 / 7.0, 2.0 / 5.0, 2.0 / 3.0})
        series = series * z + c;
    const double logM = f - s * (f - z * series);
    const double de = static_cast<double>(e);
    return de * kLn2Hi + (logM + de * kLn2Lo);
}

double pow(double x, double y) {
    if (y == 0.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (isInteger(y) && std::fabs(y) <= 64.0)
        return wholePower(x, y);
    double sign = 1.0;
    if (x < 0.0) {
        if (!isInteger(y))
            return kNaN;
        // A whole y beyond 2^53 is even.
        if (std::fabs(y) < 9007199254740992.0 && std::fmod(y, 2.0) != 0.0)
            sign = -1.0;
        x = -x;
    }
    if (x == 1.0)
        return sign;
    if (std::isinf(y))
        return (x > 1.0) == (y > 0.0) ? kInf : 0.0;
    if (x == 0.0)
        return sign * (y > 0.0 ? 0.0 : kInf);
    if (std::isinf(x))
        return sign * (y > 0.0 ? kInf : 0.0);
    return sign * exp(y * log(x));
}

}  // namespace rt::pmath
