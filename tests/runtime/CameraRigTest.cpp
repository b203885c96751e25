// The camera rigs: the follow camera sits behind its target, the orbit camera circles it;
// both look at it, and a disabled rig leaves the view where it is.
#include <gtest/gtest.h>

#include "runtime/camera/CameraTypes.h"
#include "runtime/camera/FollowCamera.h"
#include "runtime/camera/OrbitCamera.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

struct Rig {
    rt::SceneObject* target;
    rt::SceneObject* camera;
};

Rig openRig(TestEngine& t, bool orbit) {
    rt::registerCameraTypes();
    auto scene = std::make_unique<rt::Scene>("rig");
    Rig r{&scene->createObject("Target"), &scene->createObject("Camera")};
    r.target->setPosition({5.0f, 0.0f, 5.0f});
    if (orbit) {
        auto& o = r.camera->addComponent<rt::OrbitCamera>();
        o.target = r.target;
        o.distance = 4.0f;
        o.height = 3.0f;
        o.driftDegreesPerSecond = 90.0f;
    } else {
        auto& f = r.camera->addComponent<rt::FollowCamera>();
        f.target = r.target;
        f.distance = 4.0f;
        f.height = 3.0f;
        f.followRate = 1e6f;
    }
    t.open(std::move(scene));
    return r;
}

void expectLooksAt(const Rig& r) {
    rt::Vec3 towards = glm::normalize(r.target->position() - r.camera->position());
    EXPECT_NEAR(glm::dot(r.camera->forward(), towards), 1.0f, 1e-4f);
}

TEST(CameraRig, FollowCameraSitsBehindAndAboveItsTurnedTarget) {
    TestEngine t;
    Rig r = openRig(t, false);
    r.target->setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    t.frames(1);
    EXPECT_NEAR(glm::distance(r.camera->position(), rt::Vec3(1.0f, 3.0f, 5.0f)), 0.0f, 1e-3f);
    expectLooksAt(r);

    r.camera->getComponent<rt::FollowCamera>()->setEnabled(false);
    r.target->setPosition({50.0f, 0.0f, 0.0f});
    t.frames(5);
    EXPECT_NEAR(glm::distance(r.camera->position(), rt::Vec3(1.0f, 3.0f, 5.0f)), 0.0f, 1e-3f);
}

TEST(CameraRig, OrbitCameraCirclesItsTargetAtItsDistance) {
    TestEngine t;
    Rig r = openRig(t, true);
    t.frames(1);
    const rt::Vec3 first = r.camera->position() - r.target->position();
    t.seconds(1.0);
    const rt::Vec3 later = r.camera->position() - r.target->position();
    EXPECT_NEAR(later.y, 3.0f, 1e-4f);
    EXPECT_NEAR(glm::length(rt::Vec2(later.x, later.z)), 4.0f, 1e-3f);
    // A quarter turn in a second.
    EXPECT_NEAR(glm::dot(rt::Vec2(first.x, first.z), rt::Vec2(later.x, later.z)), 0.0f, 0.3f);
    expectLooksAt(r);
}

}  // namespace
