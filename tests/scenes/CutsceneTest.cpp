#include <functional>
#include <string>
#include <vector>

#include "runtime/navigation/WaypointMover.h"
#include "scenes/SingleWaitCutscenes.h"
#include "scenes/cutscene1.h"
#include "scenes/cutscene2.h"
#include "scenes/cutscene3.h"
#include "tests/scenes/CutsceneFixture.h"

namespace scenes_tests {
namespace {

// Frames of 1/60 s: 5 s = 300, 1.7 s = 102, 3 s = 180, 1 s = 60.
class Cutscene1Test : public CutsceneTest {
  protected:
    void SetUp() override {
        CutsceneTest::SetUp();
        auto s = levelScene();
        auto& own = s->createObject("Cutscene");
        ownAnimator = &animated(own);
        scene = &own.addComponent<cutscene1>();
        for (auto [name, field] :
             {std::pair{"Worker", &cutscene1::Worker}, std::pair{"Worker1", &cutscene1::Worker1},
              std::pair{"Worker2", &cutscene1::Worker2}}) {
            auto& w = s->createObject(name);
            animated(w);
            scene->*field = &w;
        }
        for (rt::SceneObject* w : {scene->Worker1, scene->Worker2})
            w->addComponent<rt::WaypointMover>().points = {{0.0f, 0.0f, 10.0f}};
        start(std::move(s));
    }

    int newstate(rt::SceneObject* w) const {
        return w->getComponent<rt::Animator>()->getInteger("newstate");
    }
    bool walking(rt::SceneObject* w) const {
        return w->getComponent<rt::WaypointMover>()->following();
    }

    cutscene1* scene = nullptr;
    rt::Animator* ownAnimator = nullptr;
};

TEST_F(Cutscene1Test, StepsFollowTheirDelaysAndHandOverAfter14_7Seconds) {
    scene->Working();
    EXPECT_EQ(ownAnimator->getInteger("state"), 1);

    t.frames(299);
    EXPECT_EQ(newstate(scene->Worker1), 0);
    t.frames(1);  // 5 s
    EXPECT_EQ(newstate(scene->Worker1), 1);
    EXPECT_EQ(newstate(scene->Worker2), 1);
    EXPECT_FALSE(walking(scene->Worker1));

    t.frames(299);
    EXPECT_FALSE(walking(scene->Worker2));
    t.frames(1);  // 10 s
    EXPECT_TRUE(walking(scene->Worker1));
    EXPECT_TRUE(walking(scene->Worker2));
    EXPECT_EQ(newstate(scene->Worker1), 2);
    EXPECT_EQ(newstate(scene->Worker2), 2);

    t.frames(101);
    EXPECT_EQ(newstate(scene->Worker), 0);
    t.frames(1);  // 11.7 s
    EXPECT_EQ(newstate(scene->Worker), 1);

    t.frames(179);
    EXPECT_EQ(handOvers(), 0);
    EXPECT_FALSE(objectiveShown());
    t.frames(1);  // 14.7 s
    EXPECT_EQ(handOvers(), 1);
    EXPECT_TRUE(objectiveShown());
    EXPECT_TRUE(Qzdailogs::instance->chatting->activeSelf());
}

TEST_F(Cutscene1Test, StandsStillWhileTheGameTimeScaleIsZero) {
    scene->Working();
    t.frames(100);
    t->time().timeScale = 0.0f;
    t.frames(2000);
    EXPECT_EQ(newstate(scene->Worker1), 0);
    EXPECT_EQ(handOvers(), 0);
    t->time().timeScale = 1.0f;
    t.frames(781);
    EXPECT_EQ(handOvers(), 0);
    t.frames(1);  // 882 frames of running game time
    EXPECT_EQ(handOvers(), 1);
}

TEST_F(Cutscene1Test, TwoStartsRunTwoSequencesWithTwoHandOvers) {
    scene->Working();
    t.frames(60);
    scene->Working();
    t.frames(822);
    EXPECT_EQ(handOvers(), 1);
    t.frames(59);
    EXPECT_EQ(handOvers(), 1);
    t.frames(1);
    EXPECT_EQ(handOvers(), 2);
    t.frames(1000);
    EXPECT_EQ(handOvers(), 2);
}

TEST_F(CutsceneTest, Cutscene2ShowsThePilotAndHandsOverIndependently) {
    auto s = levelScene();
    auto& c = s->createObject("Cutscene").addComponent<cutscene2>();
    c.pilot = &s->createObject("Pilot");
    c.pilot->setActive(false);
    start(std::move(s));

    c.enablepilot();
    t.frames(59);
    EXPECT_FALSE(c.pilot->activeSelf());
    t.frames(1);
    EXPECT_TRUE(c.pilot->activeSelf());
    t.frames(600);
    EXPECT_EQ(handOvers(), 0) << "showing the pilot hands nothing over";

    c.pilot->setActive(false);
    c.EnablePannel();
    t.frames(299);
    EXPECT_EQ(handOvers(), 0);
    t.frames(1);
    EXPECT_EQ(handOvers(), 1);
    EXPECT_FALSE(c.pilot->activeSelf()) << "the hand-over does not show the pilot";
}

TEST_F(CutsceneTest, Cutscene3HaltsItsMoverForGoodAndHandsOverAfter5Seconds) {
    auto s = levelScene();
    auto& own = s->createObject("Bus");
    auto& mover = own.addComponent<rt::WaypointMover>();
    mover.points = {{0.0f, 0.0f, 100.0f}};
    mover.playOnStart = true;
    auto& c = own.addComponent<cutscene3>();
    c.billboard = &s->createObject("Billboard");
    c.passanger = &s->createObject("Passenger");
    c.passanger1 = &s->createObject("Passenger1");
    animated(*c.billboard);
    animated(*c.passanger);
    start(std::move(s));
    t.frames(30);
    ASSERT_GT(own.position().z, 0.0f) << "the mover was under way";

    c.StartGame();
    const rt::Vec3 haltedAt = own.position();
    EXPECT_TRUE(mover.halted());
    EXPECT_EQ(mover.pauseTimeLeft(), 0.0f);
    auto state = [](rt::SceneObject* o) {
        return o->getComponent<rt::Animator>()->getInteger("state");
    };

    t.frames(59);
    EXPECT_EQ(state(c.billboard), 0);
    t.frames(1);
    EXPECT_EQ(state(c.billboard), 1);
    EXPECT_EQ(state(c.passanger), 0);
    t.frames(60);
    EXPECT_EQ(state(c.passanger), 1);
    t.frames(179);
    EXPECT_EQ(handOvers(), 0);
    t.frames(1);
    EXPECT_EQ(handOvers(), 1);

    t.frames(600);
    EXPECT_TRUE(mover.halted());
    EXPECT_EQ(own.position(), haltedAt);
}

// The single-wait family: how each is started and how many frames until it hands over.
struct SingleWait {
    std::string name;
    std::function<rt::Component&(rt::SceneObject&)> attach;
    std::function<void(rt::Component&)> begin;  // empty: starts itself on its first frame
    int frames;
};

template <typename T>
std::function<rt::Component&(rt::SceneObject&)> attachOf() {
    return [](rt::SceneObject& o) -> rt::Component& { return o.addComponent<T>(); };
}

TEST_F(CutsceneTest, SingleWaitCutscenesHandOverAfterTheirWait) {
    const std::vector<SingleWait> cases = {
        {"Cutscene4", attachOf<Cutscene4>(),
         [](rt::Component& c) { static_cast<Cutscene4&>(c).working(); }, 300},
        {"cutscene5", attachOf<cutscene5>(), {}, 600},
        {"cutscene6", attachOf<cutscene6>(), {}, 600},
        {"cutscene7", attachOf<cutscene7>(), {}, 600},
        {"cutscene8", attachOf<cutscene8>(), {}, 600},
    };
    for (const SingleWait& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = levelScene();
        rt::Component& cutscene = c.attach(s->createObject("Cutscene"));
        // Its first frame (and a self-started wait) is the frame start() runs.
        start(std::move(s));
        if (c.begin)
            c.begin(cutscene);
        t.frames(c.frames - 1);
        EXPECT_EQ(handOvers(), 0);
        EXPECT_FALSE(objectiveShown());
        t.frames(1);
        EXPECT_EQ(handOvers(), 1);
        EXPECT_TRUE(objectiveShown());
        t.frames(1200);
        EXPECT_EQ(handOvers(), 1) << "one wait, one hand-over";
    }
}

TEST_F(CutsceneTest, AHandOverWithoutTheLevelsSingletonsIsReported) {
    auto s = std::make_unique<rt::Scene>("GamePlay");
    s->createObject("Cutscene").addComponent<cutscene5>();
    t.open(std::move(s));
    t.frames(601);
    EXPECT_TRUE(errorMentions({"cutscene5 on /Cutscene", "needs a QzMyGameManager"}));
}

TEST_F(CutsceneTest, AMissingActorIsReportedWithScriptAndField) {
    auto s = levelScene();
    auto& c = s->createObject("Cutscene").addComponent<cutscene3>();
    s->findPath("/Cutscene")->addComponent<rt::WaypointMover>();
    start(std::move(s));
    c.StartGame();
    t.frames(60);
    EXPECT_TRUE(errorMentions({c.describe() + ": billboard is not set"}));
}

}  // namespace
}  // namespace scenes_tests
