#pragma once
// An axis-aligned box in world space, given by its centre and half sizes.
#include <algorithm>

#include "runtime/Math.h"

namespace rt {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size on each axis, never negative

    static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) {
        return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }

    bool contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Touching boxes count as intersecting.
    bool intersects(const Bounds& o) const {
        Vec3 d = glm::abs(center - o.center);
        Vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // The smallest box holding both.
    Bounds encapsulate(const Bounds& o) const {
        return fromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
    Bounds expanded(float margin) const { return Bounds{center, extents + Vec3(margin)}; }
};

}  // namespace rt
