#include "runtime/camera/OrbitCamera.h"

#include <cmath>

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/camera/CameraClearance.h"

namespace rt {

void OrbitCamera::onAfterFrame() {
    if (!target || target->destroyed())
        return;
    Engine& e = engine();
    float dt = e.time().deltaTime();
    angle = std::fmod(angle + (e.input().axis(axis) * degreesPerUnit + driftDegreesPerSecond) * dt,
                      360.0f);
    // Behind the target (its -z side) turned about world up by the orbit angle.
    Vec3 offset = angleAxis(angle, kUp) * Vec3(0.0f, height, -distance);
    Vec3 focus = target->position();
    placeClearOfSolids(*gameObject(), focus, focus + offset);
}

}  // namespace rt
