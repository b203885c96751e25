#include "level/LandingSpot.h"

#include <algorithm>
#include <cmath>

#include "level/PlayArea.h"
#include "level/WaterHit.h"
#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

bool clearWay(rt::Engine& engine, const rt::Vec3& from, const rt::Vec3& door);

// The ground itself is one collider wider than this; it is no obstacle.
constexpr float kGroundSize = 300.0f;

float flatGap(const rt::Bounds& b, const rt::Vec3& q) {
    const float dx = std::max({b.min().x - q.x, 0.0f, q.x - b.max().x});
    const float dz = std::max({b.min().z - q.z, 0.0f, q.z - b.max().z});
    return std::hypot(dx, dz);
}

}  // namespace

float LandingSpot::roomAt(rt::Engine& engine, const rt::Vec3& q) {
    float best = 1e9f;
    if (rt::PhysicsWorld* world = rt::findPhysics(engine))
        for (rt::Collider* c : world->staticColliders()) {
            const rt::Bounds b = c->bounds();
            if (c->isTrigger || b.size().x > kGroundSize || b.max().y < 1.0f)
                continue;
            best = std::min(best, flatGap(b, q));
        }
    for (WaterHit* w : engine.componentsOfType<WaterHit>(true))
        if (auto* c = w->gameObject()->getComponent<rt::Collider>())
            best = std::min(best, flatGap(c->bounds(), q));
    return best;
}

namespace {

// Whether the ground from `from` to the door is open all the way (for the last metres the
// door's own building may stand near).
bool clearWay(rt::Engine& engine, const rt::Vec3& from, const rt::Vec3& door) {
    const rt::Vec3 d = door - from;
    const float length = std::hypot(d.x, d.z);
    for (float s = 2.0f; s < length - 4.0f; s += 2.0f)
        if (LandingSpot::roomAt(engine, from + d * (s / length)) < 2.0f)
            return false;
    return true;
}

}  // namespace

// Rings around the door, nearest first: the first point with `room` all round and an open
// way to the door wins, else the roomiest one seen with an open way, else the roomiest.
void LandingSpot::onFirstFrame() {
    rt::SceneObject& self = *gameObject();
    const rt::Vec3 door = self.parent() ? self.parent()->position() : self.position();
    PlayArea* area = PlayArea::current(engine());
    rt::Vec3 best = door;
    float bestRoom = -1.0f;
    bool bestClear = false;
    for (float r = nearest; r <= farthest; r += 2.0f) {
        for (int k = 0; k < 24; ++k) {
            const float a = glm::radians(15.0f * static_cast<float>(k));
            const rt::Vec3 q = door + rt::Vec3(std::sin(a) * r, 0.0f, std::cos(a) * r);
            if (area && !area->contains(q, 10.0f))
                continue;
            const float here = roomAt(engine(), q);
            const bool clear = here > bestRoom || !bestClear ? clearWay(engine(), q, door) : false;
            if ((clear && !bestClear) || (clear == bestClear && here > bestRoom)) {
                bestRoom = here;
                best = q;
                bestClear = clear;
            }
        }
        if (bestRoom >= room && bestClear)
            break;
    }
    best.y = area ? area->groundY : 0.0f;
    self.setPosition(best);
}

float LandingSpot::flatDistance(const rt::Vec3& p) const {
    const rt::Vec3 d = p - gameObject()->position();
    return std::hypot(d.x, d.z);
}

LandingSpot* LandingSpot::nearestTo(rt::Engine& engine, const rt::Vec3& p) {
    LandingSpot* best = nullptr;
    for (LandingSpot* s : engine.componentsOfType<LandingSpot>(true))
        if (!best || s->flatDistance(p) < best->flatDistance(p))
            best = s;
    return best;
}

void LandingSpot::registerType() {
    rt::TypeRegistry::global()
        .add<LandingSpot>()
        .field("radius", &LandingSpot::radius)
        .field("nearest", &LandingSpot::nearest)
        .field("farthest", &LandingSpot::farthest)
        .field("room", &LandingSpot::room);
}
