#include "runtime/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

constexpr float kTiny = 1e-6f;

struct Segment {
    Vec3 p, q;
};

// Closest points of two segments (a point is a segment of length 0).
void closestSegmentSegment(const Segment& s1, const Segment& s2, Vec3* c1, Vec3* c2) {
    Vec3 d1 = s1.q - s1.p, d2 = s2.q - s2.p, r = s1.p - s2.p;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    *c1 = s1.p + d1 * s;
    *c2 = s2.p + d2 * t;
}

// Closest point of an oriented box to a point; `inverse` is the inverse of its rotation.
Vec3 closestOnBox(const Shape& box, const Quat& inverse, const Vec3& p) {
    Vec3 local = inverse * (p - box.center);
    local = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return box.center + box.rotation * local;
}

// True when no point of the segment comes within `reach` of the box: the segment's bounds,
// seen in the box's frame and grown by `reach`, miss the box. A quick test before the
// closest points are searched for.
bool segmentClearOfBox(const Segment& seg, const Shape& box, const Quat& inverse, float reach) {
    const Vec3 p = inverse * (seg.p - box.center);
    const Vec3 q = inverse * (seg.q - box.center);
    const Vec3 lo = glm::min(p, q) - Vec3(reach);
    const Vec3 hi = glm::max(p, q) + Vec3(reach);
    for (int k = 0; k < 3; ++k)
        if (lo[k] > box.halfExtents[k] || hi[k] < -box.halfExtents[k])
            return true;
    return false;
}

// Closest points of a segment and an oriented box. The distance from the box to a point of
// the segment is convex along the segment, so a golden-section search finds its minimum.
void closestSegmentBox(const Segment& seg, const Shape& box, const Quat& inverse, Vec3* onSeg,
                       Vec3* onBox) {
    // Distances are measured in the box's own frame, where its closest point is a clamp.
    const Vec3 from = inverse * (seg.p - box.center);
    const Vec3 along = inverse * (seg.q - box.center) - from;
    auto dist2 = [&](float t) {
        Vec3 p = from + along * t;
        Vec3 c = glm::clamp(p, -box.halfExtents, box.halfExtents);
        return glm::dot(p - c, p - c);
    };
    if (along.x == 0.0f && along.z == 0.0f && along.y != 0.0f) {
        // Along the box's up axis (an upright capsule over a box turned about the vertical
        // only, such as the ground): the nearest height of the segment to the box's slab
        // is the answer; across, every point of the segment is equally far.
        const float y0 = from.y, y1 = from.y + along.y;
        const float y = std::clamp(std::clamp(y0, -box.halfExtents.y, box.halfExtents.y),
                                   std::min(y0, y1), std::max(y0, y1));
        const float t = std::clamp((y - y0) / along.y, 0.0f, 1.0f);
        *onSeg = seg.p + (seg.q - seg.p) * t;
        *onBox = closestOnBox(box, inverse, *onSeg);
        return;
    }
    float lo = 0.0f, hi = 1.0f;
    if (glm::dot(seg.q - seg.p, seg.q - seg.p) > kTiny) {
        const float g = 0.6180339887f;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = dist2(x1), f2 = dist2(x2);
        for (int i = 0; i < 40; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = dist2(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = dist2(x2);
            }
        }
    }
    float t = (lo + hi) * 0.5f;
    // The ends are candidates too (the search only narrows down inside).
    for (float end : {0.0f, 1.0f})
        if (dist2(end) < dist2(t))
            t = end;
    *onSeg = seg.p + (seg.q - seg.p) * t;
    *onBox = closestOnBox(box, inverse, *onSeg);
}

void boxAxes(const Shape& box, Vec3 axes[3]) {
    axes[0] = box.rotation * kRight;
    axes[1] = box.rotation * kUp;
    axes[2] = box.rotation * kForward;
}

float boxProjectionRadius(const Shape& box, const Vec3 axes[3], const Vec3& L) {
    return box.halfExtents.x * std::fabs(glm::dot(axes[0], L)) +
           box.halfExtents.y * std::fabs(glm::dot(axes[1], L)) +
           box.halfExtents.z * std::fabs(glm::dot(axes[2], L));
}

// Separating-axis search: the candidate axis along which the two overlap least. `project`
// gives each shape's interval on an axis. Face axes are preferred over edge axes unless an
// edge axis is clearly better, which keeps resting contacts steady.
template <typename Project>
bool leastOverlap(const Vec3* axes, int count, int faceAxes, const Vec3& fromFixedToMoving,
                  Project project, float skin, Contact* out) {
    float best = std::numeric_limits<float>::max();
    Vec3 bestAxis(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        Vec3 L = axes[i];
        float len = glm::length(L);
        if (len < 1e-4f)
            continue;
        L /= len;
        float movingLo, movingHi, fixedLo, fixedHi;
        project(L, &movingLo, &movingHi, &fixedLo, &fixedHi);
        float overlap = std::min(movingHi - fixedLo, fixedHi - movingLo);
        if (overlap < -skin)
            return false;
        float score = i < faceAxes ? overlap : overlap * 1.05f + 1e-3f;
        if (score < best) {
            best = score;
            float side = glm::dot(fromFixedToMoving, L);
            if (std::fabs(side) < kTiny)
                side = (movingLo + movingHi) - (fixedLo + fixedHi);
            bestAxis = side < 0.0f ? -L : L;
            out->depth = overlap;
        }
    }
    out->normal = bestAxis;
    return true;
}

// The axes two boxes are compared along: the fixed box's faces, the moving box's faces,
// then the edge pairs (the first six are face axes). `am`, `af`: each box's own axes.
constexpr int kBoxPairAxes = 15;
void boxPairAxes(const Shape& moving, const Shape& fixed, Vec3 am[3], Vec3 af[3],
                 Vec3 axes[kBoxPairAxes]) {
    boxAxes(moving, am);
    boxAxes(fixed, af);
    int n = 0;
    for (int i = 0; i < 3; ++i)
        axes[n++] = af[i];
    for (int i = 0; i < 3; ++i)
        axes[n++] = am[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            axes[n++] = glm::cross(am[i], af[j]);
}

bool boxBox(const Shape& moving, const Shape& fixed, Contact* out, float skin) {
    Vec3 am[3], af[3], axes[kBoxPairAxes];
    boxPairAxes(moving, fixed, am, af, axes);
    const int n = kBoxPairAxes;
    auto project = [&](const Vec3& L, float* mLo, float* mHi, float* fLo, float* fHi) {
        float cm = glm::dot(moving.center, L), rm = boxProjectionRadius(moving, am, L);
        float cf = glm::dot(fixed.center, L), rf = boxProjectionRadius(fixed, af, L);
        *mLo = cm - rm;
        *mHi = cm + rm;
        *fLo = cf - rf;
        *fHi = cf + rf;
    };
    return leastOverlap(axes, n, 6, moving.center - fixed.center, project, skin, out);
}

Segment coreOf(const Shape& s) {
    return Segment{s.a, s.b};
}

// A rounded shape (sphere or capsule) against a box; `roundMoves` says which one moves.
bool roundBox(const Shape& round, const Shape& box, bool roundMoves, Contact* out, float skin) {
    Segment core = coreOf(round);
    const Quat& inverse = box.inverseRotation;
    // Well clear (with a margin over rounding): no contact, as the full search would find.
    if (segmentClearOfBox(core, box, inverse, round.radius + skin + 1e-3f))
        return false;
    Vec3 onCore, onBox;
    closestSegmentBox(core, box, inverse, &onCore, &onBox);
    float d = glm::length(onCore - onBox);
    if (d > round.radius + skin)
        return false;
    if (d > 1e-5f) {
        Vec3 n = (onCore - onBox) / d;
        out->normal = roundMoves ? n : -n;
        out->depth = round.radius - d;
        return true;
    }
    // The core reaches into the box: find the shortest way out along the box faces or
    // across the segment.
    Vec3 ab[3];
    boxAxes(box, ab);
    Vec3 dir = core.q - core.p;
    Vec3 axes[6] = {ab[0],
                    ab[1],
                    ab[2],
                    glm::cross(dir, ab[0]),
                    glm::cross(dir, ab[1]),
                    glm::cross(dir, ab[2])};
    auto project = [&](const Vec3& L, float* mLo, float* mHi, float* fLo, float* fHi) {
        float p = glm::dot(core.p, L), q = glm::dot(core.q, L);
        float rLo = std::min(p, q) - round.radius, rHi = std::max(p, q) + round.radius;
        float c = glm::dot(box.center, L), r = boxProjectionRadius(box, ab, L);
        if (roundMoves) {
            *mLo = rLo, *mHi = rHi, *fLo = c - r, *fHi = c + r;
        } else {
            *mLo = c - r, *mHi = c + r, *fLo = rLo, *fHi = rHi;
        }
    };
    Vec3 towardsMoving = roundMoves ? round.center - box.center : box.center - round.center;
    return leastOverlap(axes, 6, 3, towardsMoving, project, skin, out);
}

bool roundRound(const Shape& moving, const Shape& fixed, Contact* out, float skin) {
    Vec3 cm, cf;
    closestSegmentSegment(coreOf(moving), coreOf(fixed), &cm, &cf);
    float d = glm::length(cm - cf);
    float reach = moving.radius + fixed.radius;
    if (d > reach + skin)
        return false;
    out->normal = d > 1e-5f ? (cm - cf) / d : kUp;
    out->depth = reach - d;
    return true;
}

// Entry distance of a ray into a sphere; the origin lies outside.
bool raySphere(const Vec3& c, float r, const Vec3& o, const Vec3& dir, float* t) {
    Vec3 m = o - c;
    float b = glm::dot(m, dir);
    float cc = glm::dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f)
        return false;
    float disc = b * b - cc;
    if (disc < 0.0f)
        return false;
    *t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool rayBox(const Shape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float* dist,
            Vec3* normal) {
    const Quat& inv = s.inverseRotation;
    Vec3 o = inv * (origin - s.center);
    Vec3 d = inv * dir;
    const Vec3& h = s.halfExtents;
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z)
        return false;
    float tmin = 0.0f, tmax = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < -h[i] || o[i] > h[i])
                return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return false;
    }
    if (enterAxis < 0)
        return false;
    Vec3 n(0.0f);
    n[enterAxis] = enterSign;
    *dist = tmin;
    *normal = s.rotation * n;
    return true;
}

bool rayCapsule(const Shape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float* dist,
                Vec3* normal) {
    Vec3 c1, c2;
    closestSegmentSegment(Segment{origin, origin}, coreOf(s), &c1, &c2);
    if (glm::length(origin - c2) < s.radius)
        return false;
    float best = std::numeric_limits<float>::max();
    Vec3 bestNormal(0.0f);
    for (const Vec3& end : {s.a, s.b}) {
        float t;
        if (raySphere(end, s.radius, origin, dir, &t) && t < best) {
            best = t;
            bestNormal = normalizedOrZero(origin + dir * t - end);
        }
    }
    Vec3 axis = s.b - s.a;
    float len = glm::length(axis);
    if (len > kTiny) {
        axis /= len;
        // The ray against the infinite cylinder, kept where it lies between the caps.
        Vec3 m = origin - s.a;
        Vec3 dp = dir - axis * glm::dot(dir, axis);
        Vec3 mp = m - axis * glm::dot(m, axis);
        float A = glm::dot(dp, dp), B = glm::dot(dp, mp),
              C = glm::dot(mp, mp) - s.radius * s.radius;
        if (A > 1e-12f) {
            float disc = B * B - A * C;
            if (disc >= 0.0f) {
                float t = (-B - std::sqrt(disc)) / A;
                float along = glm::dot(m + dir * t, axis);
                if (t >= 0.0f && along >= 0.0f && along <= len && t < best) {
                    best = t;
                    Vec3 p = origin + dir * t;
                    bestNormal = normalizedOrZero(p - (s.a + axis * along));
                }
            }
        }
    }
    if (best > maxDistance)
        return false;
    *dist = best;
    *normal = bestNormal;
    return true;
}

}  // namespace

Shape Shape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.inverseRotation = glm::inverse(rotation);
    s.halfExtents = glm::abs(halfExtents);
    s.a = s.b = center;
    return s;
}

Shape Shape::sphere(const Vec3& center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = s.a = s.b = center;
    s.radius = std::fabs(radius);
    return s;
}

Shape Shape::capsule(const Vec3& a, const Vec3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

Bounds Shape::bounds() const {
    if (kind == Kind::Box) {
        glm::mat3 m = glm::mat3_cast(rotation);
        Vec3 e(0.0f);
        for (int col = 0; col < 3; ++col)
            e += glm::abs(m[col]) * halfExtents[col];
        return Bounds{center, e};
    }
    Vec3 r(radius);
    return Bounds::fromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
}

Shape Shape::moved(const Vec3& offset) const {
    Shape s = *this;
    s.center += offset;
    s.a += offset;
    s.b += offset;
    return s;
}

float Shape::thickness() const {
    if (kind == Kind::Box)
        return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

bool shapeContact(const Shape& moving, const Shape& fixed, Contact* out, float skin) {
    Contact c;
    bool hit;
    if (moving.kind == Shape::Kind::Box && fixed.kind == Shape::Kind::Box) {
        hit = boxBox(moving, fixed, &c, skin);
    } else if (fixed.kind == Shape::Kind::Box) {
        hit = roundBox(moving, fixed, true, &c, skin);
    } else if (moving.kind == Shape::Kind::Box) {
        hit = roundBox(fixed, moving, false, &c, skin);
    } else {
        hit = roundRound(moving, fixed, &c, skin);
    }
    if (hit && out)
        *out = c;
    return hit;
}

ShapePair::ShapePair(const Shape& moving, const Shape& fixed) : moving_(&moving), fixed_(&fixed) {
    boxes_ = moving.kind == Shape::Kind::Box && fixed.kind == Shape::Kind::Box;
    if (!boxes_)
        return;
    // The axes of boxBox, in its order, with the projections that do not depend on where
    // the moving box stands, each worked out as boxBox works it out.
    Vec3 am[3], af[3], all[kBoxPairAxes];
    boxPairAxes(moving, fixed, am, af, all);
    for (int i = 0; i < kBoxPairAxes; ++i) {
        Vec3 L = all[i];
        const float len = glm::length(L);
        if (len < 1e-4f)
            continue;
        L /= len;
        const float cf = glm::dot(fixed.center, L), rf = boxProjectionRadius(fixed, af, L);
        axes_[count_++] = Axis{L, boxProjectionRadius(moving, am, L), cf - rf, cf + rf, i < 6};
    }
}

bool ShapePair::contact(const Vec3& offset, Contact* out, float skin) const {
    if (!boxes_)
        return shapeContact(moving_->moved(offset), *fixed_, out, skin);
    // leastOverlap over the prepared axes.
    const Vec3 centre = moving_->center + offset;
    const Vec3 towardsMoving = centre - fixed_->center;
    float best = std::numeric_limits<float>::max();
    Contact c;
    Vec3 bestAxis(0.0f, 1.0f, 0.0f);
    for (int k = 0; k < count_; ++k) {
        const Axis& a = axes_[k];
        const Vec3& L = a.direction;
        const float cm = glm::dot(centre, L);
        const float movingLo = cm - a.movingRadius, movingHi = cm + a.movingRadius;
        const float overlap = std::min(movingHi - a.fixedLo, a.fixedHi - movingLo);
        if (overlap < -skin)
            return false;
        const float score = a.face ? overlap : overlap * 1.05f + 1e-3f;
        if (score < best) {
            best = score;
            float side = glm::dot(towardsMoving, L);
            if (std::fabs(side) < kTiny)
                side = (movingLo + movingHi) - (a.fixedLo + a.fixedHi);
            bestAxis = side < 0.0f ? -L : L;
            c.depth = overlap;
        }
    }
    c.normal = bestAxis;
    if (out)
        *out = c;
    return true;
}

bool rayShape(const Shape& s, const Vec3& origin, const Vec3& direction, float maxDistance,
              float* distance, Vec3* normal) {
    float t = 0.0f;
    Vec3 n(0.0f);
    bool hit = false;
    switch (s.kind) {
        case Shape::Kind::Box:
            hit = rayBox(s, origin, direction, maxDistance, &t, &n);
            break;
        case Shape::Kind::Sphere:
            hit = glm::length(origin - s.center) >= s.radius &&
                  raySphere(s.center, s.radius, origin, direction, &t) && t <= maxDistance;
            if (hit)
                n = normalizedOrZero(origin + direction * t - s.center);
            break;
        case Shape::Kind::Capsule:
            hit = rayCapsule(s, origin, direction, maxDistance, &t, &n);
            break;
    }
    if (!hit)
        return false;
    if (distance)
        *distance = t;
    if (normal)
        *normal = n;
    return true;
}

}  // namespace rt
