#include "runtime/Math.h"

#include <algorithm>
#include <cmath>

#include "runtime/PortableMath.h"

namespace rt {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}
}  // namespace

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat target = b;
    if (glm::dot(a, b) < 0.0f)
        target = -b;
    Quat r(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
           a.z + (target.z - a.z) * t);
    float len = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
    if (len < 1e-12f)
        return identityRotation();
    return Quat(r.w / len, r.x / len, r.y / len, r.z / len);
}

Quat angleAxis(float degrees, const Vec3& axis) {
    Vec3 n = normalizedOrZero(axis);
    if (n == Vec3(0.0f))
        return identityRotation();
    // glm::angleAxis's arithmetic, with the engine's own sine and cosine.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = pmath::sin(half);
    return Quat(pmath::cos(half), n.x * s, n.y * s, n.z * s);
}

Quat eulerToRotation(const Vec3& d) {
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 rotationToEuler(const Quat& qIn) {
    // Matrix of Ry * Rx * Rz: m[2][1] (row 1, column 2 in row-major terms) = -sin(x).
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = pmath::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        y = pmath::atan2(m[2][0], m[2][2]);
        z = pmath::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        z = 0.0f;
        y = pmath::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg));
}

Vec3 normalizedOrZero(const Vec3& v) {
    float len = glm::length(v);
    if (len < 1e-5f)
        return Vec3(0.0f);
    return v / len;
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = normalizedOrZero(forward);
    if (f == Vec3(0.0f))
        return identityRotation();
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis will do.
        r = glm::cross(kForward, f);
        if (glm::length(r) < 1e-6f)
            r = kRight;
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace rt
