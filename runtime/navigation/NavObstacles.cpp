/*
 * Filters the physics world's static colliders, first by whether they belong to the walker and
 * then by height.
 */
#include "runtime/navigation/NavObstacles.h"

#include "runtime/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

namespace {
// The walker's own colliders (on it or below it) are no obstacle to it.
bool partOf(const SceneObject& walker, const SceneObject* o) {
    for (; o; o = o->parent())
        if (o == &walker)
            return true;
    return false;
}
}  // namespace

std::vector<Bounds> staticObstacles(Engine& engine, const SceneObject& walker, float feetY,
                                    float height, float stepHeight) {
    std::vector<Bounds> out;
    PhysicsWorld* world = findPhysics(engine);
    // Without a physics world the list is empty, which a caller cannot tell from a scene without
    // obstacles.
    if (!world)
        return out;
    const float low = feetY + stepHeight, high = feetY + height;
    for (Collider* c : world->staticColliders()) {
        if (partOf(walker, c->gameObject()))
            continue;
        const Bounds b = c->bounds();
        // Equality counts as outside, so a box that only touches the band is dropped: with feetY 0
        // and stepHeight 0.4, a top at 0.4 can be stepped on.
        if (b.max().y <= low || b.min().y >= high)
            continue;
        out.push_back(b);
    }
    return out;
}

}  // namespace rt
