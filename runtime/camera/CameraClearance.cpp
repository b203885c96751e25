#include "runtime/camera/CameraClearance.h"

#include <algorithm>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/PortableMath.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Camera.h"

namespace rt {

const Collider* firstSolidOnSegment(Engine& engine, const Vec3& from, const Vec3& to,
                                    float* distance) {
    PhysicsWorld* world = findPhysics(engine);
    const float length = glm::distance(from, to);
    if (!world || length < 1e-4f)
        return nullptr;
    // Things that move, the players among them, do not push the camera about.
    RaycastHit hit;
    if (!world->raycastStatic(from, (to - from) / length, length, &hit))
        return nullptr;
    if (distance)
        *distance = hit.distance;
    return hit.collider;
}

const Collider* solidAround(Engine& engine, const Vec3& point) {
    PhysicsWorld* world = findPhysics(engine);
    if (!world)
        return nullptr;
    const Shape probe = Shape::sphere(point, 0.0f);
    for (Collider* c : world->overlapBounds(Bounds{point, Vec3(0.01f)}, kDefaultRaycastLayers)) {
        Contact contact;
        if (c->isStatic() && shapeContact(probe, c->worldShape(), &contact) &&
            contact.depth > 0.01f)
            return c;
    }
    return nullptr;
}

namespace {

// How far the line from `look` along the unit `dir` is free, up to kCameraReachLimit.
float freeReach(PhysicsWorld& world, const Vec3& look, const Vec3& dir) {
    RaycastHit hit;
    return world.raycastStatic(look, dir, kCameraReachLimit, &hit)
               ? std::max(0.0f, hit.distance - kCameraSolidMargin)
               : kCameraReachLimit;
}

}  // namespace

CameraClearance clearOfSolids(Engine& engine, const Vec3& look, const Vec3& wanted) {
    CameraClearance out{wanted, kCameraReachLimit};
    PhysicsWorld* world = findPhysics(engine);
    const float length = glm::distance(look, wanted);
    if (!world || length < 1e-4f)
        return out;
    const Vec3 dir = (wanted - look) / length;
    out.reach = freeReach(*world, look, dir);
    if (out.reach >= length)
        return out;
    // A solid close behind the player (a wall it walks along, a tree it stands at) would put
    // the camera in the player's head: the camera climbs instead, looking down over the
    // player, at the lowest steeper angle whose line is clear far enough.
    const float enough = std::min(length, kCameraCloseEnough);
    if (out.reach < enough) {
        const Vec3 flat = normalizedOrZero(Vec3(dir.x, 0.0f, dir.z));
        const float from = pmath::asin(std::clamp(dir.y, -1.0f, 1.0f));
        for (int step = 1; step <= 6; ++step) {
            const float a = from + (1.5533f - from) * static_cast<float>(step) / 6.0f;  // to 89°
            const Vec3 way =
                normalizedOrZero(flat * pmath::cos(a) + Vec3(0.0f, pmath::sin(a), 0.0f));
            if (way == Vec3(0.0f))
                continue;
            const float reach = freeReach(*world, look, way);
            if (reach >= enough) {
                out.place = look + way * std::min(reach, length);
                out.reach = reach;
                return out;
            }
        }
    }
    out.place = look + dir * out.reach;
    return out;
}

void placeClearOfSolids(SceneObject& camera, const Vec3& target, const Vec3& wanted) {
    const Vec3 look = target + Vec3(0.0f, kCameraLookHeight, 0.0f);
    Engine* engine = camera.engine();
    const CameraClearance clear =
        engine ? clearOfSolids(*engine, look, wanted) : CameraClearance{wanted, kCameraReachLimit};
    camera.setPosition(clear.place);
    camera.lookAt(target);
    if (auto* lens = camera.getComponent<Camera>()) {
        lens->lookPoint = look;
        lens->clearReach = std::max(clear.reach, 1e-3f);
    }
}

}  // namespace rt
