#pragma once
// Vectors, rotations and the engine's axis convention.
//
// Convention (used everywhere, renderer included):
//   x points right, y points up, z points forward. An object's forward direction is its
//   rotation applied to (0, 0, 1), its up direction the rotation applied to (0, 1, 0).
//   A positive angle about an axis turns clockwise when seen from the axis' positive end
//   looking towards the origin (so +90 degrees about y turns forward (0,0,1) into right
//   (1,0,0)); this is the plain quaternion arithmetic of GLM applied to these axes.
//   Euler angles are in degrees and are applied z first, then x, then y:
//   rotation = Ry(y) * Rx(x) * Rz(z). Euler angles read back from a rotation lie in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Interpolation parameters are clamped to 0..1.
float clamp01(float t);
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
// Normalised linear interpolation of rotations (takes the shorter way round).
Quat nlerp(const Quat& a, const Quat& b, float t);

Quat eulerToRotation(const Vec3& degrees);
Vec3 rotationToEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward axis points along `forward` with `up` kept as close to up as
// possible. A zero forward gives the identity rotation.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Vec3 normalizedOrZero(const Vec3& v);

}  // namespace rt
