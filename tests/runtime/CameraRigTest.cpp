// The camera rigs: the follow camera sits behind its target, the orbit camera circles it;
// both look at it, and a disabled rig leaves the view where it is.
#include <gtest/gtest.h>

#include "runtime/camera/CameraClearance.h"
#include "runtime/camera/CameraTypes.h"
#include "runtime/camera/FollowCamera.h"
#include "runtime/camera/OrbitCamera.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/render/Camera.h"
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

// A wall behind the target: both rigs stand before it on the line to the target when there
// is room, and climb to look down over the target when the wall is close behind it; either
// way the camera is out of the wall, sees the target and tells how far its line is free. A
// moving body in the way does not push them.
TEST(CameraRig, BothRigsKeepClearOfAWallBehindTheTarget) {
    struct Case {
        float wallZ;  // the wall runs across the target's back (the target stands at z 5)
        bool climbs;
    };
    for (const Case c : {Case{1.3f, false}, Case{3.0f, true}})
        for (bool orbit : {false, true}) {
            TestEngine t;
            rt::registerPhysicsTypes();
            Rig r = openRig(t, orbit);
            r.camera->addComponent<rt::Camera>();
            rt::Scene& scene = *t.engine->activeScene();
            auto& wall = scene.createObject("Wall");
            wall.setPosition({5.0f, 2.0f, c.wallZ});
            wall.addComponent<rt::BoxCollider>().size = {20.0f, 4.0f, 0.5f};
            auto& cart = scene.createObject("Cart");
            cart.setPosition({5.0f, 1.5f, 4.6f});
            cart.addComponent<rt::BoxCollider>().size = {3.0f, 3.0f, 0.5f};
            cart.addComponent<rt::RigidBody>().isKinematic = true;
            t.frames(2);
            const std::string what =
                std::string(orbit ? "orbit" : "follow") + " wall at " + std::to_string(c.wallZ);
            const rt::Vec3 cam = r.camera->position();
            const rt::Vec3 look =
                r.target->position() + rt::Vec3(0.0f, rt::kCameraLookHeight, 0.0f);
            EXPECT_GT(cam.z, c.wallZ + 0.25f) << what;
            EXPECT_LT(cam.z, 5.0f) << what;
            if (c.climbs)
                EXPECT_GT(cam.y, 4.0f) << what;  // over the wall, higher than the rig's 3 m
            else
                EXPECT_NEAR(cam.y, 1.0f + 2.0f * (5.0f - cam.z) / 4.0f, 0.05f) << what;
            EXPECT_GE(glm::distance(cam, look), rt::kCameraCloseEnough - 1e-3f) << what;
            EXPECT_EQ(rt::solidAround(*t.engine, cam), nullptr) << what;
            EXPECT_EQ(rt::firstSolidOnSegment(*t.engine, cam, look), nullptr) << what;
            const auto* lens = r.camera->getComponent<rt::Camera>();
            EXPECT_NEAR(glm::distance(lens->lookPoint, look), 0.0f, 1e-4f);
            EXPECT_GE(lens->clearReach, glm::distance(cam, look) - 1e-3f) << what;
            expectLooksAt(r);
        }
}

}  // namespace
