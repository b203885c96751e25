#include <gtest/gtest.h>

#include <cmath>

#include "runtime/physics/GroundVehicle.h"
#include "runtime/physics/PhysicsTypes.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

using namespace physics_tests;
using rt::Vec3;

namespace {

class GroundVehicles : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerPhysicsTypes();
        auto s = std::make_unique<rt::Scene>("GamePlay");
        addGround(*s);
        // A 2 x 1 x 4 car resting on the ground, heading along +z.
        body = &addBoxBody(*s, "Ambulance", {0, 0.5f, 0}, {2, 1, 4});
        car = &body->gameObject()->addComponent<rt::GroundVehicle>();
        scene = std::move(s);
    }
    void run() { t.open(std::move(scene)); }

    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
    rt::RigidBody* body = nullptr;
    rt::GroundVehicle* car = nullptr;
};

TEST_F(GroundVehicles, ThrottleAxisDrivesAlongTheGroundUpToTopSpeed) {
    run();
    t->input().setAxis("Vertical", 1.0f);
    t.frames(50, kStep);  // 1 s at 8 units/s^2: speed 8, distance about 4
    EXPECT_NEAR(car->speed(), 8.0f, 1e-3f);
    EXPECT_NEAR(body->position().z, 0.5f * 8.0f * 1.0f, 0.1f);
    EXPECT_NEAR(body->position().y, 0.5f, 0.01f);  // held on the ground, not sinking
    t.frames(200, kStep);
    EXPECT_NEAR(car->speed(), car->maxSpeed, 1e-3f);
}

TEST_F(GroundVehicles, AWallStopsItAndItStaysStopped) {
    addBox(*scene, "Wall", {0, 2, 20.5f}, {20, 4, 1});  // face at z = 20
    run();
    car->Accelerate(true);  // the ground controls' button
    t.frames(300, kStep);
    EXPECT_NEAR(body->position().z, 20.0f - 2.0f, 0.01f);
    EXPECT_LT(std::fabs(car->speed()), 0.5f);
    car->Accelerate(false);
    car->Brake(true);
    t.frames(10, kStep);
    EXPECT_NEAR(car->speed(), 0.0f, 1e-4f);
}

TEST_F(GroundVehicles, SteeringTurnsItOnlyWhileMoving) {
    run();
    car->SteerRight(true);
    t.frames(50, kStep);
    EXPECT_NEAR(body->rotation().w, 1.0f, 1e-6f);  // at rest: no turn
    car->Accelerate(true);
    t.frames(100, kStep);
    Vec3 f = body->gameObject()->forward();
    EXPECT_GT(f.x, 0.3f);           // turned to the right (+x)
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);  // and stays upright
}

TEST_F(GroundVehicles, WithoutABodyItSaysSoOnce) {
    auto& o = scene->createObject("Loose");
    o.addComponent<rt::GroundVehicle>();
    run();
    t.frames(5, kStep);
    EXPECT_EQ(
        t->log().count(
            "GroundVehicle on /Loose needs a RigidBody on the same object; it does not drive"),
        1u);
}

}  // namespace
