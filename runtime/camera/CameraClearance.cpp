#include "runtime/camera/CameraClearance.h"

#include <algorithm>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Camera.h"

namespace rt {

namespace {

// The nearest static solid along the ray (things that move, the players among them, do not
// push the camera about).
const RaycastHit* firstStaticHit(const std::vector<RaycastHit>& hits) {
    for (const RaycastHit& h : hits)
        if (h.collider && h.collider->isStatic())
            return &h;
    return nullptr;
}

}  // namespace

const Collider* firstSolidOnSegment(Engine& engine, const Vec3& from, const Vec3& to,
                                    float* distance) {
    PhysicsWorld* world = findPhysics(engine);
    const float length = glm::distance(from, to);
    if (!world || length < 1e-4f)
        return nullptr;
    const auto hits = world->raycastAll(from, (to - from) / length, length);
    const RaycastHit* hit = firstStaticHit(hits);
    if (hit && distance)
        *distance = hit->distance;
    return hit ? hit->collider : nullptr;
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

CameraClearance clearOfSolids(Engine& engine, const Vec3& look, const Vec3& wanted) {
    CameraClearance out{wanted, kCameraReachLimit};
    PhysicsWorld* world = findPhysics(engine);
    const float length = glm::distance(look, wanted);
    if (!world || length < 1e-4f)
        return out;
    const Vec3 dir = (wanted - look) / length;
    const auto hits = world->raycastAll(look, dir, kCameraReachLimit);
    const RaycastHit* hit = firstStaticHit(hits);
    if (!hit)
        return out;
    // Just before the solid; right at the player when the solid stands against it (the
    // player fills the screen rather than a wall).
    out.reach = std::max(0.0f, hit->distance - kCameraSolidMargin);
    if (out.reach < length)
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
