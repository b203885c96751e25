// The on-screen stick's mapping to the controls' axes: whatever way the ambulance faces, a
// push towards a place on screen takes it there, on the ground and in the air.
#include "game/StickAxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/GameTypes.h"
#include "level/FlightSystem.h"
#include "level/LandingSpot.h"
#include "level/PlayerController.h"
#include "level/WaterHit.h"
#include "runtime/physics/GroundVehicle.h"
#include "runtime/render/Camera.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

using game::Stick;
using game::StickMode;
using physics_tests::kStep;
using rt::Vec3;

namespace {

float headingOf(const Vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}
float angleApart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}
float bankOf(const rt::SceneObject& o) {
    return glm::degrees(std::asin(-o.right().y));
}
float pitchOf(const rt::SceneObject& o) {
    return glm::degrees(std::asin(o.forward().y));
}

// A flat world, a camera looking along `cameraYaw` (0: north, the world's forward), and
// the mapping applied before every frame of one physics step.
class StickWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        scene = std::make_unique<rt::Scene>("GamePlay");
        physics_tests::addGround(*scene, 300.0f);
        camera = &scene->createObject("Camera");
        camera->addComponent<rt::Camera>();
    }
    rt::GroundVehicle& addCar(float heading) {
        rt::RigidBody& body =
            physics_tests::addBoxBody(*scene, "Ambulance", {0, 0.9f, 0}, {2.2f, 1.8f, 4.8f});
        body.gameObject()->setEulerAngles({0, heading, 0});
        auto& car = body.gameObject()->addComponent<rt::GroundVehicle>();
        car.throttleAxis = "CarThrottle";
        car.steeringAxis = "CarSteer";
        car.brakeAxis = "CarBrake";
        return car;
    }
    FlightSystem& addFlyer(Vec3 at, Vec3 euler) {
        rt::SceneObject& o = scene->createObject("Flying");
        o.setPosition(at);
        o.setEulerAngles(euler);
        o.addComponent<rt::RigidBody>().useGravity = false;
        o.addComponent<rt::BoxCollider>().size = {2.2f, 1.8f, 4.8f};
        auto& f = o.addComponent<FlightSystem>();
        f.Speed = 10.0f;  // the move button held, and the top speed, as in the level
        f.SpeedMax = 20.0f;
        o.addComponent<PlayerController>();
        return f;
    }
    void run() { t.open(std::move(scene)); }
    void play(StickMode mode, Stick stick, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            axes.apply(*t, mode, stick);
            t.frames(1, kStep);
        }
    }

    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
    rt::SceneObject* camera = nullptr;
    game::StickAxes axes;
};

TEST_F(StickWorld, TheRobotWalksWhereTheStickPointsOnScreen) {
    struct Case {
        float cameraYaw;
        Stick stick;
        Vec3 axes;  // Horizontal, -, Vertical
    };
    const Case cases[] = {
        {0, {1, 0}, {1, 0, 0}},    {0, {0, -1}, {0, 0, -1}},
        {90, {0, 1}, {1, 0, 0}},    // the camera looks east: up the screen is east
        {180, {1, 0}, {-1, 0, 0}},  // looking south, right on screen is west
        {-1, {0, 1}, {0, 0, 1}},    // looking straight down: up the screen is still north
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraYaw);
        SetUp();
        // Looking down at the player (a yaw of -1: straight down, the camera not turned).
        camera->setEulerAngles(c.cameraYaw < 0 ? Vec3(90, 0, 0) : Vec3(40, c.cameraYaw, 0));
        run();
        axes.apply(*t, StickMode::Robot, c.stick);
        EXPECT_NEAR(t->input().axis("Horizontal"), c.axes.x, 1e-5f);
        EXPECT_NEAR(t->input().axis("Vertical"), c.axes.z, 1e-5f);
    }
}

TEST_F(StickWorld, DrivingGoesTowardsTheStickWhateverWayTheAmbulanceFaces) {
    // Every start heading against every push: forward, turning, backing round.
    const Vec3 pushes[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {-0.7f, 0, 0.7f}};
    for (float heading : {0.0f, 90.0f, 180.0f, 270.0f})
        for (const Vec3& push : pushes) {
            SCOPED_TRACE(testing::Message()
                         << "facing " << heading << ", stick " << push.x << ", " << push.z);
            SetUp();
            rt::GroundVehicle& car = addCar(heading);
            run();
            const Vec3 start = car.gameObject()->position();
            play(StickMode::Ground, {push.x, push.z}, 6.0f);
            const Vec3 moved = car.gameObject()->position() - start;
            EXPECT_GT(glm::dot(moved, glm::normalize(push)), 10.0f);
            EXPECT_LT(angleApart(headingOf(moved), headingOf(push)), 35.0f);
        }
}

TEST_F(StickWorld, ThePushLetGoLetsTheAmbulanceRollToAStop) {
    rt::GroundVehicle& car = addCar(0);
    run();
    play(StickMode::Ground, {0, 1}, 2.0f);
    EXPECT_GT(car.speed(), 5.0f);
    play(StickMode::Ground, {0.1f, 0.1f}, 0.1f);  // within the dead zone
    EXPECT_EQ(t->input().axis("CarThrottle"), 0.0f);
    EXPECT_EQ(t->input().axis("CarSteer"), 0.0f);
}

TEST_F(StickWorld, NoseAgainstAWallTheAmbulanceBacksOffAndGetsAway) {
    // A long wall just ahead of the nose; the stick pushes along it, or a little into it.
    for (Vec3 push : {Vec3(1, 0, 0), Vec3(-1, 0, 0.4f)}) {
        SCOPED_TRACE(testing::Message() << "stick " << push.x << ", " << push.z);
        SetUp();
        physics_tests::addBox(*scene, "Wall", {0, 2, 3.0f}, {80, 4, 1});
        rt::GroundVehicle& car = addCar(0);
        run();
        play(StickMode::Ground, {push.x, push.z}, 8.0f);
        EXPECT_GT(std::fabs(car.gameObject()->position().x), 8.0f);
        EXPECT_GT(car.gameObject()->position().x * push.x, 0.0f) << "along the wall as pushed";
    }
}

TEST_F(StickWorld, FlyingTurnsToTheStickWithItsWingsNearlyLevelAndHoldsTheLine) {
    // At 20 m, the stick pushed up the screen (north): from heading east, and from heading
    // right away from it (south), where the error's sign could flip from side to side.
    for (float start : {90.0f, 180.0f}) {
        SCOPED_TRACE(start);
        SetUp();
        FlightSystem& f = addFlyer({0, 20, 0}, {0, start, 0});
        run();
        rt::SceneObject& o = *f.gameObject();
        float mostBank = 0.0f;
        for (int s = 0; s < 40; ++s) {
            play(StickMode::Fly, {0, 1}, 0.25f);
            mostBank = std::max(mostBank, std::fabs(bankOf(o)));
        }
        EXPECT_LT(mostBank, 20.0f) << "no roll that builds up while the stick is held";
        EXPECT_LT(std::fabs(bankOf(o)), 2.0f);
        EXPECT_LT(angleApart(headingOf(o.forward()), 0.0f), 3.0f);
        // Held on, it flies a straight line north.
        const float x = o.position().x;
        play(StickMode::Fly, {0, 1}, 4.0f);
        EXPECT_NEAR(o.position().x, x, 3.0f);
    }
}

TEST_F(StickWorld, FlyingClimbsOverWhatStandsAhead) {
    physics_tests::addBox(*scene, "Tower", {0, 15, 150}, {20, 30, 20});
    FlightSystem& f = addFlyer({0, 12, 0}, {0, 0, 0});
    run();
    rt::SceneObject& o = *f.gameObject();
    while (o.position().z < 200.0f && t->time().time < 20.0) {
        play(StickMode::Fly, {0, 1}, kStep);
        if (std::fabs(o.position().z - 150.0f) < 10.0f) {
            EXPECT_GT(o.position().y, 30.0f) << "over the tower at z " << o.position().z;
        }
    }
    EXPECT_GT(o.position().z, 200.0f);
}

TEST_F(StickWorld, LetGoTheAmbulanceLevelsItselfAndKeepsItsHeight) {
    FlightSystem& f = addFlyer({0, 40, 0}, {-15, 30, 35});  // nose up, banked
    run();
    rt::SceneObject& o = *f.gameObject();
    play(StickMode::Fly, {0, 0}, 4.0f);
    EXPECT_LT(std::fabs(bankOf(o)), 2.0f);
    EXPECT_LT(std::fabs(pitchOf(o)), 2.0f);
    const float y = o.position().y;
    play(StickMode::Fly, {0, 0}, 4.0f);
    EXPECT_NEAR(o.position().y, y, 2.0f);
}

TEST_F(StickWorld, TowardsALandingSpotTheAmbulanceComesDownOntoIt) {
    // Pushed towards the spot from 80 m out, over a 10 m block that stands 45 m short of it:
    // it clears the block and is low over the spot.
    struct Case {
        float height;
        Vec3 from;
    };
    for (const Case& c : {Case{15, {0, 0, -80}}, Case{30, {0, 0, -80}}, Case{20, {-60, 0, -50}}}) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.from.x << ", " << c.from.z << " at " << c.height);
        SetUp();
        rt::SceneObject& spot = scene->createObject("Spot");
        spot.addComponent<LandingSpot>().nearest = 0.0f;  // the spot stays where it is put
        const Vec3 block = c.from * (45.0f / glm::length(c.from));
        physics_tests::addBox(*scene, "Block", block + Vec3(0, 5, 0), {8, 10, 8});
        FlightSystem& f = addFlyer(c.from + Vec3(0, c.height, 0), {0, headingOf(-c.from), 0});
        run();
        rt::SceneObject& o = *f.gameObject();
        float lowestNear = 1e9f;
        for (int s = 0; s < 400; ++s) {
            const Vec3 to = glm::normalize(Vec3(-o.position().x, 0, -o.position().z));
            play(StickMode::Fly, {to.x, to.z}, kStep);
            const Vec3 p = o.position();
            if (std::hypot(p.x - block.x, p.z - block.z) < 4.0f) {
                EXPECT_GT(p.y, 10.5f) << "over the block";
            }
            if (std::hypot(p.x, p.z) < 8.0f)
                lowestNear = std::min(lowestNear, p.y);
        }
        EXPECT_LT(lowestNear, 4.0f);
    }
}

TEST_F(StickWorld, ComingDownItKeepsOffWaterOnTheWay) {
    // A pool 25 m short of the spot: touching it would fail the level.
    rt::SceneObject& spot = scene->createObject("Spot");
    spot.addComponent<LandingSpot>().nearest = 0.0f;
    rt::BoxCollider& pool = physics_tests::addBox(*scene, "Water", {0, 0, -25}, {20, 1.5f, 14});
    pool.isTrigger = true;
    pool.gameObject()->addComponent<WaterHit>();
    FlightSystem& f = addFlyer({0, 15, -90}, {0, 0, 0});
    run();
    rt::SceneObject& o = *f.gameObject();
    float lowestOverWater = 1e9f;
    for (int s = 0; s < 300; ++s) {
        play(StickMode::Fly, {0, 1}, kStep);
        if (std::fabs(o.position().z + 25.0f) < 7.0f && std::fabs(o.position().x) < 10.0f)
            lowestOverWater = std::min(lowestOverWater, o.position().y);
    }
    EXPECT_GT(lowestOverWater, 3.0f);
}

TEST_F(StickWorld, ALeftModeLetsGoOfItsAxes) {
    addCar(0);
    run();
    play(StickMode::Ground, {0, 1}, 0.1f);
    EXPECT_GT(t->input().axis("CarThrottle"), 0.5f);
    play(StickMode::None, {0, 1}, 0.1f);
    EXPECT_EQ(t->input().axis("CarThrottle"), 0.0f);
    EXPECT_FALSE(game::stickModeNamed("swim").has_value());
}

}  // namespace
