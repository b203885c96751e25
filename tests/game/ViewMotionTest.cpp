// What the view needs to draw motion: poses around the fixed step, speeds and animation
// state.
#include <gtest/gtest.h>

#include "game/ViewSnapshot.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/render/Mesh.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

const json* meshNamed(const json& view, const std::string& model) {
    for (const json& m : view["meshes"])
        if (m.value("model", "") == model)
            return &m;
    return nullptr;
}

// A body drifting at 1 m/s with a wheel on it, and a still box.
std::unique_ptr<rt::Scene> drift() {
    auto s = std::make_unique<rt::Scene>("GamePlay");
    auto& car = s->createObject("Car");
    auto& body = car.addComponent<rt::RigidBody>();
    body.useGravity = false;
    body.velocity = {1, 0, 0};
    car.addComponent<rt::Mesh>().model = "ambulance.van";
    auto& wheel = s->createObject("Wheel", &car);
    wheel.setLocalPosition({0, 0, 2});
    wheel.addComponent<rt::Mesh>().model = "prop.crate";
    s->createObject("Rock").addComponent<rt::Mesh>().model = "prop.rock";
    return s;
}

TEST(ViewMotion, BodiesCarryTheirPoseBeforeTheLastStepAndTheStepFraction) {
    testing_support::TestEngine t;
    game::ViewSnapshot view;
    auto scene = drift();
    rt::SceneObject* car = scene->findPath("/Car");
    t.open(std::move(scene));
    t.frames(1, 0.03f);  // one 0.02 s step, 0.01 s into the next
    json v = view.take(*t);
    EXPECT_EQ(v["stepFraction"], 0.5);
    const json& van = *meshNamed(v, "ambulance.van");
    EXPECT_EQ(van["position"], json::array({0.02, 0, 0}));
    EXPECT_EQ(van["previous"]["position"], json::array({0, 0, 0}));
    EXPECT_EQ(van["speed"], 1);
    // An object on the body moved with it.
    EXPECT_EQ((*meshNamed(v, "prop.crate"))["previous"]["position"], json::array({0, 0, 2}));
    EXPECT_FALSE(meshNamed(v, "prop.rock")->contains("previous"));
    EXPECT_FALSE(meshNamed(v, "prop.rock")->contains("speed"));

    // Placed by a script after the step: drawn where it is, not slid there.
    car->setPosition({50, 0, 0});
    v = view.take(*t);
    EXPECT_FALSE(meshNamed(v, "ambulance.van")->contains("previous"));
}

TEST(ViewMotion, AnimationStateIsWhatTheAnimatorAndClipPlayerHold) {
    testing_support::TestEngine t;
    auto s = std::make_unique<rt::Scene>("GamePlay");
    auto& deer = s->createObject("Deer");
    deer.addComponent<rt::Mesh>().model = "animal.deer";
    auto& animator = deer.addComponent<rt::Animator>();
    auto& clips = deer.addComponent<rt::ClipPlayer>();
    t.open(std::move(s));
    animator.setBool("run", true);
    animator.setInteger("state", 2);
    animator.setFloat("animspeed", 0.25f);
    clips.crossFade("Idle", 0);
    t.frames(1);
    clips.crossFade("Run", 1.0f);
    t.frames(30);  // half a second of the fade
    const json anim = (*meshNamed(game::ViewSnapshot().take(*t), "animal.deer"))["anim"];
    EXPECT_EQ(anim["params"], json::parse(R"({"run": true, "state": 2, "animspeed": 0.25})"));
    EXPECT_EQ(anim["clip"], "Run");
    EXPECT_EQ(anim["from"], "Idle");
    EXPECT_NEAR(anim["fade"].get<double>(), 0.5, 0.02);
}

}  // namespace
