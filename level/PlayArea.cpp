#include "level/PlayArea.h"

#include <algorithm>

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/RigidBody.h"

PlayArea* PlayArea::current(rt::Engine& engine) {
    for (PlayArea* a : engine.componentsOfType<PlayArea>(true))
        if (a->enabled())
            return a;
    return nullptr;
}

rt::Vec3 PlayArea::minCorner() const {
    const rt::Vec3 c = gameObject()->position();
    return {c.x - size.x / 2, groundY, c.z - size.y / 2};
}

rt::Vec3 PlayArea::maxCorner() const {
    const rt::Vec3 c = gameObject()->position();
    return {c.x + size.x / 2, groundY, c.z + size.y / 2};
}

bool PlayArea::contains(const rt::Vec3& p, float margin) const {
    const rt::Vec3 lo = minCorner(), hi = maxCorner();
    return p.x >= lo.x + margin && p.x <= hi.x - margin && p.z >= lo.z + margin &&
           p.z <= hi.z - margin;
}

void PlayArea::keep(rt::SceneObject& o) {
    auto it =
        std::find_if(safe_.begin(), safe_.end(), [&](const Safe& s) { return s.object == &o; });
    if (it == safe_.end()) {
        safe_.push_back({&o, o.position(), o.position().y, false});
        it = safe_.end() - 1;
    }
    const rt::Vec3 p = o.position();
    // Safe: inside, at or above the ground, and not dropping (a body that has begun to fall
    // over an edge has left its last safe place behind).
    const bool dropping = p.y < it->lastY - 0.05f;
    it->lastY = p.y;
    if (contains(p) && p.y >= groundY - 0.25f) {
        if (!dropping) {
            it->position = p;
            it->known = true;
        }
        return;
    }
    if (p.y >= floorY && contains(p, -1.0f))
        return;  // on its way over an edge or falling: not lost yet
    // Lost: back to where it last stood safely (the middle of the area when it never did).
    const rt::Vec3 centre = gameObject()->position();
    const rt::Vec3 back = it->known ? it->position : rt::Vec3(centre.x, groundY + 1.0f, centre.z);
    o.setPosition(back);
    it->lastY = back.y;
    if (auto* body = o.getComponent<rt::RigidBody>()) {
        body->velocity = rt::Vec3(0.0f);
        body->angularVelocity = rt::Vec3(0.0f);
    }
    log("put back into the play area: " + o.path());
}

void PlayArea::onAfterFrame() {
    for (rt::SceneObject* o : watch)
        if (o && o->activeInHierarchy())
            keep(*o);
}

void PlayArea::registerType() {
    rt::TypeRegistry::global()
        .add<PlayArea>()
        .field("size", &PlayArea::size)
        .field("groundY", &PlayArea::groundY)
        .field("floorY", &PlayArea::floorY)
        .field("watch", &PlayArea::watch);
}
