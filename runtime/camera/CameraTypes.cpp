#include "runtime/camera/CameraTypes.h"

#include "runtime/Reflection.h"
#include "runtime/camera/FollowCamera.h"
#include "runtime/camera/OrbitCamera.h"

namespace rt {

void registerCameraTypes() {
    auto& r = TypeRegistry::global();
    r.add<OrbitCamera>(false)
        .field("target", &OrbitCamera::target)
        .field("distance", &OrbitCamera::distance)
        .field("height", &OrbitCamera::height)
        .field("axis", &OrbitCamera::axis)
        .field("degreesPerUnit", &OrbitCamera::degreesPerUnit)
        .field("driftDegreesPerSecond", &OrbitCamera::driftDegreesPerSecond)
        .field("angle", &OrbitCamera::angle);
    r.add<FollowCamera>(false)
        .field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("followRate", &FollowCamera::followRate);
}

}  // namespace rt
