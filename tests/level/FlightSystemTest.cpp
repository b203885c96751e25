// The flight model and its joystick input. Expected figures are worked out by hand from the
// rules of the model (written next to each check), not read back from a run.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameTypes.h"
#include "level/FlightSystem.h"
#include "level/PlayArea.h"
#include "level/PlayerController.h"
#include "runtime/physics/RigidBody.h"
#include "tests/support/TestEngine.h"

using rt::Vec3;

namespace {

constexpr float kStep = 0.02f;       // one physics step per frame
constexpr float kLongFrame = 0.25f;  // a blend parameter of 0.25 per input call

class Flight : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        scene = std::make_unique<rt::Scene>("GamePlay");
        plane = &scene->createObject("FlyingAmbulance");
    }
    // The flying ambulance: body (no gravity, as in the level), flight model, joystick input.
    void build(bool withBody = true) {
        if (withBody)
            plane->addComponent<rt::RigidBody>().useGravity = false;
        flight = &plane->addComponent<FlightSystem>();
        input = &plane->addComponent<PlayerController>();
    }
    void run() { t.open(std::move(scene)); }
    void stick(float x, float y, float turn = 0.0f) {
        t->input().setAxis("Mouse X", x);
        t->input().setAxis("Mouse Y", y);
        t->input().setAxis("Horizontal", turn);
    }
    rt::RigidBody& body() { return *plane->getComponent<rt::RigidBody>(); }

    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
    rt::SceneObject* plane = nullptr;
    FlightSystem* flight = nullptr;
    PlayerController* input = nullptr;
};

TEST_F(Flight, StartsWithTheDocumentedSettings) {
    build();
    EXPECT_EQ(flight->Speed, 50.0f);
    EXPECT_EQ(flight->SpeedMax, 60.0f);
    EXPECT_EQ(flight->RotationSpeed, 50.0f);
    EXPECT_EQ(flight->SpeedPitch, 2.0f);
    EXPECT_EQ(flight->SpeedRoll, 3.0f);
    EXPECT_EQ(flight->SpeedYaw, 1.0f);
    EXPECT_EQ(flight->DampingTarget, 10.0f);
    EXPECT_FALSE(flight->AutoPilot);
    EXPECT_EQ(flight->moveSpeed(), 10.0f);
    EXPECT_FALSE(flight->SimpleControl || flight->FollowTarget || flight->FixedX ||
                 flight->FixedY || flight->FixedZ);
    EXPECT_EQ(flight->LimitAxisControl, rt::Vec2(2.0f, 1.0f));
    EXPECT_EQ(flight->Mess, 30.0f);
    EXPECT_TRUE(flight->DirectVelocity);
    EXPECT_EQ(flight->DampingVelocity, 5.0f);
    EXPECT_TRUE(input->Active);
    EXPECT_FALSE(input->SimpleControl);
    run();
    t.frames(1, kStep);
    EXPECT_EQ(body().mass, 30.0f);  // Mess, given on the first frame
}

TEST_F(Flight, StickInputIsClampedToTheLimitsBeforeItsGain) {
    // Default limits (2, 1), gains roll 3 and pitch 2. Each frame of 0.25 s moves a rate a
    // quarter of the way to its target: after n frames, target * (1 - 0.75^n).
    struct Case {
        rt::Vec2 stick;
        float rollTarget, pitchTarget;
    };
    const Case cases[] = {
        {{5, 5}, 6, 2},  // clamped to 2 and 1
        {{1, 1}, 3, 2},  // x within its limit, y at it
        {{-5, -0.5f}, -6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        testing_support::TestEngine e;
        auto s = std::make_unique<rt::Scene>("GamePlay");
        auto& o = s->createObject("FlyingAmbulance");
        o.addComponent<rt::RigidBody>().useGravity = false;
        auto& f = o.addComponent<FlightSystem>();
        o.addComponent<PlayerController>();
        e.open(std::move(s));
        e->input().setAxis("Mouse X", c.stick.x);
        e->input().setAxis("Mouse Y", c.stick.y);
        e.frames(1, kLongFrame);
        EXPECT_NEAR(f.roll, c.rollTarget * 0.25f, 1e-5f);
        EXPECT_NEAR(f.pitch, c.pitchTarget * 0.25f, 1e-5f);
        e.frames(2, kLongFrame);
        EXPECT_NEAR(f.roll, c.rollTarget * (1.0f - 0.421875f), 1e-5f);
        EXPECT_NEAR(f.pitch, c.pitchTarget * (1.0f - 0.421875f), 1e-5f);
    }
}

TEST_F(Flight, PushingTheStickUpEasesMoveSpeedTowardsSpeedMax) {
    build();
    run();
    stick(0, 1);
    // A frame of 0.02 s: one step eases MoveSpeed 2 % towards Speed (50), then SpeedUp(1)
    // eases it 14 * 0.02 = 28 % towards SpeedMax (60).
    //   frame 1: 10 + 0.02 * 40 = 10.8;      10.8 + 0.28 * 49.2 = 24.576
    //   frame 2: 24.576 + 0.02 * 25.424 = 25.08448;  + 0.28 * 34.91552 = 34.8608256
    t.frames(1, kStep);
    EXPECT_NEAR(flight->moveSpeed(), 24.576f, 1e-4f);
    t.frames(1, kStep);
    EXPECT_NEAR(flight->moveSpeed(), 34.8608256f, 1e-4f);
    // It settles where both pulls balance: M = 0.72 * (0.98 M + 1) + 16.8, so
    // M = 17.52 / 0.2944 = 59.51087, just short of SpeedMax.
    t.frames(300, kStep);
    EXPECT_NEAR(flight->moveSpeed(), 17.52f / 0.2944f, 1e-3f);
}

TEST_F(Flight, PullingTheStickDownLeavesMoveSpeedToDecayTowardsSpeed) {
    build();
    run();
    stick(0, -1);
    // Only the 2 % per step towards Speed: 10 -> 10.8 -> 11.584.
    t.frames(1, kStep);
    EXPECT_NEAR(flight->moveSpeed(), 10.8f, 1e-5f);
    t.frames(1, kStep);
    EXPECT_NEAR(flight->moveSpeed(), 11.584f, 1e-5f);
    flight->SpeedUp(-100.0f);
    EXPECT_NEAR(flight->moveSpeed(), 11.584f, 1e-5f);
}

TEST_F(Flight, WithSpeedZeroAndNoInputTheBodyComesToRestInTheAir) {
    build();
    plane->setPosition({0, 80, 0});
    run();
    flight->Speed = 0.0f;
    // Each step flies at the MoveSpeed left by the step before, then keeps 98 % of it:
    // after 100 steps the velocity is 10 * 0.98^99 = 1.3533 and MoveSpeed 10 * 0.98^100.
    t.frames(100, kStep);
    EXPECT_NEAR(glm::length(body().velocity), 10.0f * std::pow(0.98f, 99.0f), 1e-3f);
    EXPECT_NEAR(flight->moveSpeed(), 10.0f * std::pow(0.98f, 100.0f), 1e-3f);
    t.frames(1000, kStep);
    const Vec3 before = plane->position();
    t.frames(10, kStep);
    EXPECT_LT(glm::length(plane->position() - before), 1e-6f);
    EXPECT_NEAR(plane->position().y, 80.0f, 1e-3f);  // level heading: no height lost
}

TEST_F(Flight, AtTheCeilingTheNoseUpGivesLevelFlightAndTheNoseDownStillDescends) {
    // Nose 30 degrees up (Euler x = -30): forward (0, sin 30, cos 30). In the first step the
    // speed is Speed + MoveSpeed = 50 + 10 = 60: (0, 30, 51.9615) below the ceiling, and
    // (0, 0, 51.9615) at 150 or above. Nose 30 degrees down sinks at 30 at any height.
    struct Case {
        float height;
        float pitch;  // Euler x: negative is nose up
        float vy;
    };
    const Case cases[] = {
        {100.0f, -30.0f, 30.0f}, {149.9f, -30.0f, 30.0f}, {150.0f, -30.0f, 0.0f},
        {400.0f, -30.0f, 0.0f},  {150.0f, 30.0f, -30.0f}, {400.0f, 30.0f, -30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", pitch " << c.pitch);
        testing_support::TestEngine e;
        auto s = std::make_unique<rt::Scene>("GamePlay");
        auto& o = s->createObject("FlyingAmbulance");
        o.setPosition({0, c.height, 0});
        o.setEulerAngles({c.pitch, 0, 0});
        auto& b = o.addComponent<rt::RigidBody>();
        b.useGravity = false;
        o.addComponent<FlightSystem>();
        e.open(std::move(s));
        e.frames(1, kStep);
        EXPECT_NEAR(b.velocity.y, c.vy, 1e-3f);
        EXPECT_NEAR(b.velocity.z, 60.0f * std::cos(glm::radians(30.0f)), 1e-3f);
        EXPECT_NEAR(o.position().y, c.height + c.vy * kStep, 1e-3f);
    }
}

TEST_F(Flight, ClimbsToTheCeilingAndComesBackDownByItsHeading) {
    plane->setPosition({0, 100, 0});
    plane->setEulerAngles({-30, 0, 0});  // nose up, no stick: it climbs along its heading
    build();
    run();
    t.frames(250, kStep);  // 5 s at 30 m/s upwards would reach 250
    EXPECT_GE(plane->position().y, 150.0f);
    EXPECT_LT(plane->position().y, 151.0f) << "the ceiling holds the climb";
    stick(0, -1);  // nose down, held until the heading points below the horizon
    for (int i = 0; i < 500 && plane->forward().y > -0.3f; ++i)
        t.frames(1, kStep);
    ASSERT_LT(plane->forward().y, -0.3f);
    stick(0, 0);
    t.frames(25, kStep);
    EXPECT_LT(plane->position().y, 148.0f) << "it descends by its heading";
    EXPECT_LT(body().velocity.y, 0.0f);
}

TEST_F(Flight, TheSticksTurnTheBodyTheWayAPilotExpects) {
    // Stick up climbs (nose up), stick right banks right (right wing down), turn right
    // turns the nose towards +x.
    struct Case {
        const char* what;
        float x, y, turn;
        float Vec3::*component;
        bool ofForward;
        float sign;
    };
    const Case cases[] = {
        {"stick up", 0, 1, 0, &Vec3::y, true, +1},
        {"stick down", 0, -1, 0, &Vec3::y, true, -1},
        {"stick right", 1, 0, 0, &Vec3::y, false, -1},
        {"turn right", 0, 0, 1, &Vec3::x, true, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEngine e;
        auto s = std::make_unique<rt::Scene>("GamePlay");
        auto& o = s->createObject("FlyingAmbulance");
        o.setPosition({0, 50, 0});
        o.addComponent<rt::RigidBody>().useGravity = false;
        o.addComponent<FlightSystem>();
        o.addComponent<PlayerController>();
        e.open(std::move(s));
        e->input().setAxis("Mouse X", c.x);
        e->input().setAxis("Mouse Y", c.y);
        e->input().setAxis("Horizontal", c.turn);
        e.frames(10, kStep);
        const Vec3 axis = c.ofForward ? o.forward() : o.right();
        EXPECT_GT(axis.*c.component * c.sign, 0.01f);
    }
}

TEST_F(Flight, SimpleControlRaisesThePitchLimitForGoodAndEasesTheVelocity) {
    build();
    run();
    input->SimpleControl = true;
    t.frames(1, kLongFrame);
    EXPECT_EQ(flight->LimitAxisControl.y, 2.0f);
    EXPECT_FALSE(flight->DirectVelocity);
    input->SimpleControl = false;
    t.frames(1, kLongFrame);
    EXPECT_TRUE(flight->DirectVelocity);  // the value seen on the first frame comes back
    EXPECT_EQ(flight->LimitAxisControl.y, 2.0f);
    // With the raised limit, a stick of 5 up aims pitch at 2 * 2 = 4: a quarter of it in one
    // frame (with the old limit it would be 0.5).
    stick(0, 5);
    t.frames(1, kLongFrame);
    EXPECT_NEAR(flight->pitch, 1.0f, 1e-5f);
}

TEST_F(Flight, SimpleControlPinsTheChosenAnglesToOneDegree) {
    plane->setEulerAngles({20, 40, 30});
    build();
    flight->FixedX = flight->FixedY = flight->FixedZ = true;
    run();
    input->SimpleControl = true;
    t.frames(300, kStep);
    const Vec3 e = rt::rotationToEuler(flight->commandedRotation());
    EXPECT_NEAR(e.x, 1.0f, 0.01f);
    EXPECT_NEAR(e.y, 1.0f, 0.01f);
    EXPECT_NEAR(e.z, 1.0f, 0.01f);
}

TEST_F(Flight, WithoutABodyTheStepDoesNothingButInputStillChangesTheRates) {
    build(false);
    plane->setPosition({1, 2, 3});
    run();
    stick(5, 5, 1);
    t.frames(1, kLongFrame);
    EXPECT_NEAR(flight->roll, 1.5f, 1e-5f);   // 6 * 0.25
    EXPECT_NEAR(flight->pitch, 0.5f, 1e-5f);  // 2 * 0.25
    EXPECT_NEAR(flight->yaw, 0.25f, 1e-5f);   // 0.25 s * 1 * SpeedYaw 1, no step to decay it
    t.frames(20, kStep);
    EXPECT_EQ(plane->position(), Vec3(1, 2, 3));
    EXPECT_EQ(plane->rotation(), rt::identityRotation());
    // SpeedUp(5) blends by 5 * 14 * 0.25 = 17.5, clamped to 1: MoveSpeed jumps to SpeedMax,
    // and with no step it does not decay back.
    EXPECT_EQ(flight->moveSpeed(), 60.0f);
}

TEST_F(Flight, AutopilotSteersTowardsTheTargetWithoutACeiling) {
    build();
    plane->setPosition({0, 200, 0});
    flight->AutoPilot = true;
    flight->FollowTarget = true;
    flight->PositionTarget = {0, 2000, 1000};
    input->Active = false;
    run();
    t.frames(1, kStep);
    // The smoothed target moves 0.02 * DampingTarget 10 = 20 % of the way from the origin:
    // (0, 400, 200), seen from the body (0, 200, 200) ahead, so r = (0, 0.7071, 0.7071) and
    // the look rotation points the nose 45 degrees up. The body turns 1 % of the way there:
    // nlerp(identity, Rx(-45), 0.01) is a turn of 2 * atan2(0.01 sin 22.5, 1 - 0.01 (1 - cos
    // 22.5)); then a further 2 * r.y = 1.4142 degrees nose up.
    const float half = glm::radians(22.5f);
    const float blended =
        2.0f * std::atan2(0.01f * std::sin(half), 1.0f - 0.01f * (1.0f - std::cos(half)));
    const float up = blended + glm::radians(2.0f * std::sqrt(0.5f));
    EXPECT_NEAR(flight->smoothedTarget().y, 400.0f, 1e-3f);
    // Speed + MoveSpeed = 60 along the nose, climbing although the body is above 150.
    EXPECT_NEAR(body().velocity.y, 60.0f * std::sin(up), 1e-3f);
    EXPECT_NEAR(body().velocity.z, 60.0f * std::cos(up), 1e-3f);
    EXPECT_NEAR(body().velocity.x, 0.0f, 1e-5f);
}

TEST_F(Flight, InstanceIsTheFlightModelCreatedLast) {
    build();
    auto& other = scene->createObject("Second").addComponent<FlightSystem>();
    EXPECT_EQ(FlightSystem::instance, nullptr);
    run();
    EXPECT_EQ(FlightSystem::instance, &other);
}

// ---- the edge of the level -----------------------------------------------------------------

class FlightInsideALevel : public Flight {
  protected:
    // A level 100 m square around the origin, its ground at 0.
    void buildArea() {
        auto& edge = scene->createObject("Edge");
        area = &edge.addComponent<PlayArea>();
        area->size = {100.0f, 100.0f};
    }
    PlayArea* area = nullptr;
};

TEST_F(FlightInsideALevel, FlyingStraightAtTheEdgeOrTheGroundStopsShortOfBoth) {
    struct Case {
        const char* what;
        Vec3 start;
        Vec3 euler;  // heading
    };
    const Case cases[] = {
        {"east", {0, 20, 0}, {0, 90, 0}},
        {"north, at full climb", {0, 20, 0}, {-30, 0, 0}},
        {"south-west", {0, 20, 0}, {0, 225, 0}},
        {"into the ground", {0, 10, 0}, {60, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        buildArea();
        build();
        plane->setPosition(c.start);
        plane->setRotation(rt::eulerToRotation(c.euler));
        run();
        flight->Speed = 40.0f;
        t.frames(1000, kStep);  // 20 s at 50 m/s would cross the level ten times
        const Vec3 p = plane->position();
        EXPECT_TRUE(area->contains(p)) << p.x << ", " << p.z;
        EXPECT_GE(p.y, 0.9f) << "held clear of the ground";
    }
}

TEST_F(FlightInsideALevel, WithoutAPlayAreaTheFlightIsUnbounded) {
    build();
    plane->setRotation(rt::eulerToRotation({0, 90, 0}));
    run();
    flight->Speed = 40.0f;
    t.frames(200, kStep);
    EXPECT_GT(plane->position().x, 100.0f);
}

}  // namespace
