#pragma once
// The geometry of one collider in world space and the tests between such shapes: closest
// contact (penetration depth and direction) and ray casts. Every shape is a core (an
// oriented box, a point or a segment) grown by a radius: a box has radius 0, a sphere is a
// point with a radius, a capsule a segment with a radius.
#include "runtime/Math.h"
#include "runtime/physics/Bounds.h"

namespace rt {

struct Shape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};                   // box and sphere centre; capsule midpoint
    Quat rotation = identityRotation();  // box orientation
    // Its inverse, worked out once with the shape: contacts see a box in its own frame.
    Quat inverseRotation = glm::inverse(identityRotation());
    Vec3 halfExtents{0.5f};  // box half sizes
    Vec3 a{0.0f}, b{0.0f};   // capsule segment ends (equal for a sphere)
    float radius = 0.0f;     // sphere and capsule radius

    static Shape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static Shape sphere(const Vec3& center, float radius);
    static Shape capsule(const Vec3& a, const Vec3& b, float radius);

    Bounds bounds() const;
    Shape moved(const Vec3& offset) const;
    // Smallest distance from the centre to the surface: how far the shape may travel in one
    // go without passing through something as thick as itself.
    float thickness() const;
};

// How `moving` touches `fixed`: `normal` points from `fixed` towards `moving` (the way to
// push `moving` out), `depth` is how far they overlap (0 or less: just touching).
struct Contact {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

// True when the shapes overlap or lie within `skin` of each other.
bool shapeContact(const Shape& moving, const Shape& fixed, Contact* out, float skin = 0.0f);

// One shape tried against a fixed one at several offsets (the pieces and rounds of a slide):
// what depends only on the two shapes' turns and sizes, such as the axes along which two
// boxes are compared, is worked out once. contact(offset) answers exactly as
// shapeContact(moving.moved(offset), fixed) does. Both shapes must outlive the pair.
class ShapePair {
  public:
    ShapePair(const Shape& moving, const Shape& fixed);
    bool contact(const Vec3& offset, Contact* out, float skin = 0.0f) const;

  private:
    struct Axis {
        Vec3 direction;          // unit length
        float movingRadius;      // the moving box's half width along it
        float fixedLo, fixedHi;  // the fixed box's interval along it
        bool face;               // a face axis of either box (edge axes must do clearly better)
    };
    const Shape* moving_;
    const Shape* fixed_;
    bool boxes_ = false;
    int count_ = 0;
    Axis axes_[15];  // at most the fifteen of two boxes
};

// The first point where the ray from `origin` along the unit `direction` meets the shape
// within `maxDistance`. A ray starting inside the shape does not hit it.
bool rayShape(const Shape& s, const Vec3& origin, const Vec3& direction, float maxDistance,
              float* distance, Vec3* normal);

}  // namespace rt
