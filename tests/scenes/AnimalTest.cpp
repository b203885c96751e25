#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "runtime/Random.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/navigation/NavAgent.h"
#include "scenes/Controller.h"
#include "scenes/characterAbilities.h"
#include "tests/support/TestEngine.h"

namespace {

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        auto s = std::make_unique<rt::Scene>("GamePlay");
        deer = &s->createObject("Deer");
        agent = &deer->addComponent<rt::NavAgent>();
        deer->addComponent<rt::ClipPlayer>();
        animator = &deer->addComponent<rt::Animator>();
        animal = &deer->addComponent<Controller>();
        t.open(std::move(s));
        t.frames(1);
    }

    // The next draws of the engine's seeded generator, without taking them.
    int32_t nextDraw(int skip = 0) const {
        rt::Random probe = t.engine->random();
        for (int i = 0; i < skip; ++i)
            probe.range(1, 1000);
        return probe.range(1, 1000);
    }

    static void expectFacing(const rt::SceneObject& o, const rt::Vec3& point) {
        const rt::Vec3 want = glm::normalize(point - o.position());
        EXPECT_GT(glm::dot(o.forward(), want), 0.9999f);
    }

    testing_support::TestEngine t;
    rt::SceneObject* deer = nullptr;
    rt::NavAgent* agent = nullptr;
    rt::Animator* animator = nullptr;
    Controller* animal = nullptr;
};

TEST(ControllerFleePoints, BandsOfTheDraw) {
    const struct {
        int32_t r;
        rt::Vec3 point;
    } cases[] = {
        {1, {-140, 0, 0}},   {250, {-140, 0, 0}}, {251, {35, 0, 0}},     {500, {35, 0, 0}},
        {501, {15, 0, -30}}, {750, {15, 0, -30}}, {751, {-100, 0, -30}}, {999, {-100, 0, -30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Controller::fleePoint(c.r), c.point) << "r = " << c.r;
}

TEST_F(ControllerTest, FetchesItsPartsOnCreation) {
    EXPECT_EQ(animal->agent, agent);
    EXPECT_EQ(animal->anims, animator);
    EXPECT_EQ(animal->anim, deer->getComponent<rt::ClipPlayer>());
}

TEST_F(ControllerTest, ARaiseSendsTheAnimalToTheDrawnPointOnce) {
    const rt::Vec3 point = Controller::fleePoint(nextDraw());
    agent->stop();
    animal->isDangerAround = true;
    t.frames(1);
    EXPECT_FALSE(animal->isDangerAround);
    EXPECT_EQ(agent->destination(), point);
    EXPECT_FALSE(agent->isStopped());
    expectFacing(*deer, point);
    EXPECT_FALSE(animator->getBool("idle"));
    EXPECT_TRUE(animator->getBool("run"));
    EXPECT_EQ(t->log().count("run"), 1u);

    // A long way may take the path search a few frames; from then on it runs.
    for (int i = 0; i < 60 && agent->pathPending(); ++i)
        t.frames(1);
    const float before = glm::length(point - deer->position());
    t.frames(60);
    EXPECT_EQ(t->log().count("run"), 1u) << "one flight per raise";
    EXPECT_NEAR(before - glm::length(point - deer->position()), agent->speed, 0.05f);
}

TEST_F(ControllerTest, RaisesOnSuccessiveFramesDrawTwiceAndTheSecondWins) {
    const int32_t first = nextDraw(), second = nextDraw(1);
    animal->isDangerAround = true;
    t.frames(1);
    EXPECT_EQ(agent->destination(), Controller::fleePoint(first));
    animal->isDangerAround = true;
    t.frames(1);
    EXPECT_EQ(agent->destination(), Controller::fleePoint(second));
    EXPECT_EQ(t->log().count("run"), 2u);
}

TEST_F(ControllerTest, AFleeRequestWhileDeadStillSetsEverythingAndTheAgentGoesOff) {
    const rt::Vec3 point = Controller::fleePoint(nextDraw());
    animal->isDied = true;
    animal->isDangerAround = true;
    const rt::Vec3 at = deer->position();
    t.frames(1);
    EXPECT_EQ(agent->destination(), point);
    expectFacing(*deer, point);
    EXPECT_TRUE(animator->getBool("run"));
    EXPECT_FALSE(agent->enabled());

    t.frames(60);
    EXPECT_EQ(deer->position(), at);

    agent->setEnabled(true);  // death is final: switched off again on the next frame
    t.frames(1);
    EXPECT_FALSE(agent->enabled());
}

TEST_F(ControllerTest, AMissingAgentIsReportedNotACrash) {
    auto s = std::make_unique<rt::Scene>("GamePlay");
    auto& c = s->createObject("Cat").addComponent<Controller>();
    t.open(std::move(s));
    c.isDangerAround = true;
    t.frames(1);
    bool reported = false;
    for (const auto& l : t->log().lines())
        reported =
            reported || l.text == "configuration error: Controller on /Cat: no NavAgent on /Cat";
    EXPECT_TRUE(reported);
}

// ---- the running character ---------------------------------------------------------------

class CharacterAbilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        auto s = std::make_unique<rt::Scene>("GamePlay");
        auto& runner = s->createObject("Runner");
        animator = &runner.addComponent<rt::Animator>();
        character = &runner.addComponent<characterAbilities>();
        particle = &s->createObject("Trail", &runner);
        character->Runningparticle = particle;
        t.open(std::move(s));
        t.frames(1);
    }

    // One call a frame, as the scene's content would make them.
    void runOnce() {
        character->Run();
        t.frames(1);
    }
    float trail() const { return particle->localScale().z; }

    testing_support::TestEngine t;
    rt::Animator* animator = nullptr;
    characterAbilities* character = nullptr;
    rt::SceneObject* particle = nullptr;
};

// The speed line is written when the speed changes, not on every call of a scene that
// calls Run several times a second.
TEST_F(CharacterAbilitiesTest, AFreshCharacterOnlyLogsItsSpeedOnce) {
    character->Run();
    EXPECT_EQ(t->log().count("Speed= 0"), 1u);
    EXPECT_EQ(character->currentSpeed(), 0.0f);
    EXPECT_FALSE(animator->has("animspeed"));
    EXPECT_EQ(particle->localScale(), rt::Vec3(1.0f));
    t.frames(600);
    character->Run();
    EXPECT_EQ(t->log().count("Speed= 0"), 1u);
}

TEST_F(CharacterAbilitiesTest, OneFullCycleCountedInCalls) {
    // Into the cycle, then through one speed-up to reach the steady cycle.
    character->beginCycle();
    while (t->log().count("Enter chal pai State") < 2)
        runOnce();
    ASSERT_EQ(t->log().count("Enter chal pai State"), 2u);

    // The restart call is the first speed-up call: "animspeed" went to 0, then up again.
    EXPECT_NEAR(character->currentSpeed(), 0.1f, 1e-6f);
    EXPECT_EQ(animator->getFloat("animspeed"), character->currentSpeed());
    EXPECT_TRUE(animator->getBool("Run"));
    EXPECT_FLOAT_EQ(trail(), 0.03f);
    int speedUpCalls = 1;
    int capReachedOn = 0;
    while (character->isRunning()) {
        runOnce();
        ++speedUpCalls;
        if (capReachedOn == 0 && character->currentSpeed() == 1.5f)
            capReachedOn = speedUpCalls;
        if (speedUpCalls > 14 && speedUpCalls < 98) {
            EXPECT_EQ(character->currentSpeed(), 1.5f) << "clamped at call " << speedUpCalls;
        }
        ASSERT_LE(speedUpCalls, 200);
    }
    EXPECT_EQ(speedUpCalls, 98);
    EXPECT_EQ(capReachedOn, 15);
    EXPECT_NEAR(trail(), 1.0f, 1e-5f);
    EXPECT_TRUE(t->log().contains("Speed= 1.5"));

    // Nothing changes until the three seconds of `waiting` are over.
    const size_t atCap = t->log().count("Speed= 1.5");
    int idleCalls = 0;
    while (!character->isStopping()) {
        runOnce();
        ++idleCalls;
        EXPECT_EQ(character->currentSpeed(), 1.5f);
        ASSERT_LE(idleCalls, 400);
    }
    EXPECT_NEAR(idleCalls, 180, 1);
    EXPECT_NEAR(trail(), 1.0f, 1e-5f);
    EXPECT_EQ(t->log().count("Speed= 1.5"), atCap) << "held at the cap, the line is not repeated";

    int slowDownCalls = 0;
    const size_t restarts = t->log().count("Enter chal pai State");
    while (t->log().count("Enter chal pai State") == restarts) {
        if (slowDownCalls == 14) {
            EXPECT_GT(character->currentSpeed(), 0.0f);
            EXPECT_NEAR(trail(), 0.86f, 1e-5f);
        }
        runOnce();
        ++slowDownCalls;
        ASSERT_LE(slowDownCalls, 100);
    }
    EXPECT_EQ(slowDownCalls, 15);
    EXPECT_FLOAT_EQ(trail(), 0.03f) << "the restart set it to 0.02 and grew it one step";
}

TEST_F(CharacterAbilitiesTest, TheRunFlagHoldsForThreeSecondsAfterARestart) {
    character->beginCycle();
    runOnce();  // the restart, in the frame after which 179 more frames follow
    EXPECT_TRUE(animator->getBool("Run"));
    t.frames(178);
    EXPECT_TRUE(animator->getBool("Run"));
    t.frames(1);
    EXPECT_FALSE(animator->getBool("Run"));
}

}  // namespace
