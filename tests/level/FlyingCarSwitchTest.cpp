// The drive/fly switch of the ambulance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/QzCars_Selection.h"
#include "game/GameTypes.h"
#include "level/FlightSystem.h"
#include "level/PlayerController.h"
#include "level/QzFlyingCarController.h"
#include "runtime/physics/RigidBody.h"
#include "tests/support/TestEngine.h"

using rt::Vec3;

namespace {

constexpr float kStep = 0.02f;

std::vector<bool> shown(const std::vector<rt::SceneObject*>& list) {
    std::vector<bool> out;
    for (auto* o : list)
        out.push_back(o->activeSelf());
    return out;
}

class FlyingCarSwitch : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        auto s = std::make_unique<rt::Scene>("GamePlay");
        auto& ground = s->createObject("GroundAmbulance");
        auto& flying = s->createObject("FlyingAmbulanceRoot");
        flying.setActive(false);  // the level starts on the ground
        flying.addComponent<rt::RigidBody>().useGravity = false;
        flying.addComponent<FlightSystem>();
        flying.addComponent<PlayerController>();
        auto& ui = s->createObject("Controls");
        c = &s->createObject("FlyingCar").addComponent<QzFlyingCarController>();
        c->MianGroundAmbulance = &ground;
        c->MianFlyingAmbulance = &flying;
        for (int i = 0; i < 3; ++i) {
            auto& car = s->createObject("Car" + std::to_string(i), &ground);
            car.setActive(i == 0);
            c->ambulance.push_back(&car);
            auto& body = s->createObject("FlyingCar" + std::to_string(i), &flying);
            body.setActive(i == 0);
            c->FlyingAmbulance.push_back(&body);
        }
        for (const char* n : {"Accelerate", "Steer"})
            c->GroundControls.push_back(&s->createObject(n, &ui));
        for (const char* n : {"Joystick", "Move"}) {
            auto& o = s->createObject(n, &ui);
            o.setActive(false);
            c->FlyControls.push_back(&o);
        }
        c->FlyButton = &s->createObject("FlyButton", &ui);
        c->GroundButton = &s->createObject("GroundButton", &ui);
        c->GroundButton->setActive(false);
        c->flyingspeed = 25.0f;
        t.open(std::move(s));
        t.frames(1, kStep);
    }
    rt::SceneObject& ground() { return *c->MianGroundAmbulance; }
    rt::SceneObject& flying() { return *c->MianFlyingAmbulance; }

    testing_support::TestEngine t;
    QzFlyingCarController* c = nullptr;
};

void expectSamePose(const rt::SceneObject& a, const rt::SceneObject& b) {
    EXPECT_NEAR(glm::length(a.position() - b.position()), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(glm::dot(a.rotation(), b.rotation())), 1.0f, 1e-6f);
}

TEST_F(FlyingCarSwitch, InstanceIsSetOnItsFirstFrame) {
    EXPECT_EQ(QzFlyingCarController::instance, c);
}

TEST_F(FlyingCarSwitch, EachSwitchPlacesTheShownRootWhereTheHiddenOneWas) {
    ground().setPosition({12, 0.5f, -7});
    ground().setEulerAngles({0, 35, 0});
    c->FlyControlsHandler();
    EXPECT_TRUE(flying().activeSelf());
    EXPECT_FALSE(ground().activeSelf());
    expectSamePose(flying(), ground());

    c->move_forward(true);
    t->input().setAxis("Mouse Y", 0.5f);
    t.frames(30, kStep);  // fly off, climbing
    ASSERT_GT(glm::length(flying().position() - ground().position()), 5.0f);
    c->GroundControlsHandler();
    EXPECT_TRUE(ground().activeSelf());
    EXPECT_FALSE(flying().activeSelf());
    expectSamePose(ground(), flying());
}

TEST_F(FlyingCarSwitch, OnlyTheChosenVehiclesBodyIsShown) {
    QzCars_Selection::c_no = 2;
    c->FlyControlsHandler();
    EXPECT_EQ(shown(c->FlyingAmbulance), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(c->ambulance), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(c->FlyControls), (std::vector<bool>{true, true}));
    EXPECT_EQ(shown(c->GroundControls), (std::vector<bool>{false, false}));
    EXPECT_FALSE(c->FlyButton->activeSelf());
    EXPECT_TRUE(c->GroundButton->activeSelf());

    c->GroundControlsHandler();
    EXPECT_EQ(shown(c->ambulance), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(c->FlyingAmbulance), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(c->FlyControls), (std::vector<bool>{false, false}));
    EXPECT_EQ(shown(c->GroundControls), (std::vector<bool>{true, true}));
    EXPECT_TRUE(c->FlyButton->activeSelf());
    EXPECT_FALSE(c->GroundButton->activeSelf());
}

TEST_F(FlyingCarSwitch, TheMoveButtonSetsTheFlightSpeedOnlyWhileFlyingFromTheNextFrame) {
    c->move_forward(true);  // held on the ground: nothing to drive yet
    t.frames(2, kStep);
    EXPECT_EQ(FlightSystem::instance, nullptr);

    c->FlyControlsHandler();  // the flight model is created as its root appears
    ASSERT_NE(FlightSystem::instance, nullptr);
    EXPECT_EQ(FlightSystem::instance->Speed, 50.0f);
    t.frames(1, kStep);
    EXPECT_EQ(FlightSystem::instance->Speed, 25.0f);

    c->move_forward(false);
    EXPECT_EQ(FlightSystem::instance->Speed, 25.0f);
    t.frames(1, kStep);
    EXPECT_EQ(FlightSystem::instance->Speed, 0.0f);

    c->GroundControlsHandler();  // on the ground the flight model's speed is left alone
    c->move_forward(true);
    t.frames(2, kStep);
    EXPECT_EQ(FlightSystem::instance->Speed, 0.0f);
}

TEST_F(FlyingCarSwitch, DisableAllControlsLeavesTheActiveRootAsAnEmptyRoot) {
    c->FlyControlsHandler();
    c->DisableAllControls();
    EXPECT_TRUE(flying().activeSelf());
    EXPECT_FALSE(ground().activeSelf());
    EXPECT_EQ(shown(c->FlyingAmbulance), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(c->ambulance), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(c->GroundControls), (std::vector<bool>{false, false}));
    EXPECT_EQ(shown(c->FlyControls), (std::vector<bool>{false, false}));
    EXPECT_TRUE(c->GroundButton->activeSelf());  // the switch buttons are not touched
    EXPECT_FALSE(c->FlyButton->activeSelf());
}

TEST_F(FlyingCarSwitch, DisableAllFlyControlsLandsAndLeavesNoControlSet) {
    c->FlyControlsHandler();
    c->DisableAllFlyControls();
    EXPECT_TRUE(ground().activeSelf());
    EXPECT_FALSE(flying().activeSelf());
    EXPECT_EQ(shown(c->ambulance), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shown(c->GroundControls), (std::vector<bool>{false, false}));
    EXPECT_EQ(shown(c->FlyControls), (std::vector<bool>{false, false}));
    EXPECT_TRUE(c->FlyButton->activeSelf());
}

TEST_F(FlyingCarSwitch, AVehicleNumberOutsideTheArraysIsALoggedConfigurationError) {
    for (int32_t bad : {3, -1}) {
        QzCars_Selection::c_no = bad;
        c->FlyControlsHandler();
        EXPECT_EQ(shown(c->FlyingAmbulance), (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(t->log().contains(
            "QzFlyingCarController on /FlyingCar: vehicle number " + std::to_string(bad) +
            " is outside FlyingAmbulance (3 entries); no vehicle body shown"));
        EXPECT_TRUE(flying().activeSelf());  // the rest of the switch still happened
    }
}

TEST_F(FlyingCarSwitch, FlyingWithoutAFlightModelIsLoggedOnce) {
    c->FlyControlsHandler();
    FlightSystem::instance = nullptr;  // as in a scene whose flying root lacks the model
    t.frames(3, kStep);
    EXPECT_EQ(t->log().count("QzFlyingCarController on /FlyingCar: the flying ambulance is shown "
                             "but there is no FlightSystem"),
              1u);
}

}  // namespace
