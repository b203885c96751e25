#pragma once
// The functions of <cmath> whose results differ between C libraries, written once for the
// engine, so that the native build and the browser build compute the same game, bit for bit
// (a replay recorded in one ends in the same state in the other).
//
// The C libraries agree only on what IEEE 754 rounds exactly (+, -, *, /, sqrt, fmod, floor,
// ldexp, ...); sin, cos, atan2, exp, pow and the others are each library's own approximation.
// These are built from the exact operations alone, in double, with the whole build compiled
// without floating-point contraction (no fused multiply-add), so each result is the same
// everywhere. Accuracy: a few units in the last place of a double, so the float versions
// give the correctly rounded float nearly always.
//
// Use these, not std::sin and the rest, wherever game state is computed.
namespace rt::pmath {

double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double log(double x);
double pow(double x, double y);

inline float sin(float x) {
    return static_cast<float>(sin(static_cast<double>(x)));
}
inline float cos(float x) {
    return static_cast<float>(cos(static_cast<double>(x)));
}
inline float tan(float x) {
    return static_cast<float>(tan(static_cast<double>(x)));
}
inline float asin(float x) {
    return static_cast<float>(asin(static_cast<double>(x)));
}
inline float acos(float x) {
    return static_cast<float>(acos(static_cast<double>(x)));
}
inline float atan(float x) {
    return static_cast<float>(atan(static_cast<double>(x)));
}
inline float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float exp(float x) {
    return static_cast<float>(exp(static_cast<double>(x)));
}
inline float log(float x) {
    return static_cast<float>(log(static_cast<double>(x)));
}
inline float pow(float x, float y) {
    return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace rt::pmath
