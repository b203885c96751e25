#include "runtime/camera/FollowCamera.h"

#include <cmath>

#include "runtime/Engine.h"
#include "runtime/PortableMath.h"
#include "runtime/SceneObject.h"
#include "runtime/camera/CameraClearance.h"

namespace rt {

void FollowCamera::onAfterFrame() {
    if (!target || target->destroyed())
        return;
    float dt = engine().time().deltaTime();
    // Behind the target along its own forward axis, flattened so that a pitching target
    // does not swing the camera under the ground.
    Vec3 back = normalizedOrZero(Vec3(target->forward().x, 0.0f, target->forward().z));
    if (back == Vec3(0.0f))
        back = kForward;
    Vec3 focus = target->position();
    Vec3 place = focus - back * distance + Vec3(0.0f, height, 0.0f);
    // Exponential easing: frame-rate independent, and exactly on the place for large rates.
    float t = 1.0f - pmath::exp(-std::max(0.0f, followRate) * dt);
    placeClearOfSolids(*gameObject(), focus, lerp(gameObject()->position(), place, t));
}

}  // namespace rt
