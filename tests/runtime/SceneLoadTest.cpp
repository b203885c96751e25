// Scene loads through the build list: at once, in the background with a handle, held
// activation, the load time, the game-time scale across loads and failing sources.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Reflection.h"
#include "runtime/Script.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

std::vector<std::string> journal;

// Notes its creation and first frame with the name of its scene.
class LoadProbe : public rt::Script {
    RT_TYPE(LoadProbe)
  public:
    void onCreate() override { journal.push_back(gameObject()->scene().name() + ".create"); }
    void onFirstFrame() override { journal.push_back(gameObject()->scene().name() + ".first"); }
};

std::unique_ptr<rt::Scene> probeScene(const std::string& name) {
    auto s = std::make_unique<rt::Scene>(name);
    s->createObject("Probe").addComponent<LoadProbe>();
    return s;
}

class SceneLoads : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::TypeRegistry::global().add<LoadProbe>();
        journal.clear();
        t->scenes().setBuildList({
            {"Boot", [] { return probeScene("Boot"); }},
            {"MENU", [] { return probeScene("MENU"); }},
            {"Broken",
             []() -> std::unique_ptr<rt::Scene> {
                 throw std::runtime_error("line 3: bad object");
             }},
            {"Empty", [] { return std::unique_ptr<rt::Scene>(); }},
        });
        t.open(probeScene("Start"));
        t.frames(1);
        journal.clear();
    }
    std::string running() { return t->activeScene() ? t->activeScene()->name() : "(none)"; }
    TestEngine t;
};

TEST_F(SceneLoads, TheBuildListResolvesIndicesAndNames) {
    EXPECT_EQ(t->scenes().count(), 4);
    EXPECT_EQ(t->scenes().indexOf("MENU"), 1);
    EXPECT_EQ(t->scenes().indexOf("menu"), -1);
    EXPECT_EQ(t->scenes().nameOf(0), "Boot");
    EXPECT_EQ(t->scenes().nameOf(9), "");
}

TEST_F(SceneLoads, ALoadAtOnceReplacesTheSceneAtTheStartOfTheNextFrame) {
    for (bool byName : {false, true}) {
        journal.clear();
        if (byName)
            t->scenes().load("MENU");
        else
            t->scenes().load(1);
        EXPECT_EQ(running(), byName ? "Boot" : "Start");  // nothing changes before the next frame
        t.frames(1);
        EXPECT_EQ(running(), "MENU");
        EXPECT_EQ(t->activeScene()->buildIndex(), 1);
        EXPECT_EQ(journal, (std::vector<std::string>{"MENU.create", "MENU.first"}));
        t->scenes().load(0);
        t.frames(1);
    }
}

TEST_F(SceneLoads, ABackgroundLoadReportsProgressAndActivatesWhenItsTimeIsUp) {
    t->scenes().setBackgroundLoadTime(1.0);
    auto h = t->scenes().loadInBackground("MENU");
    t.seconds(0.5);
    EXPECT_EQ(running(), "Start");
    EXPECT_FALSE(h->isDone());
    EXPECT_FALSE(h->failed());  // safe to ask while the worker may still be building
    EXPECT_NEAR(h->progress(), 0.45f, 0.02f);
    t.seconds(0.5);
    EXPECT_EQ(running(), "MENU");
    EXPECT_TRUE(h->isDone());
    EXPECT_FALSE(h->failed());
    EXPECT_FLOAT_EQ(h->progress(), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"MENU.create", "MENU.first"}));
}

TEST_F(SceneLoads, HeldActivationKeepsTheRunningSceneUntilAllowedThenActivatesOnTheNextFrame) {
    auto h = t->scenes().loadInBackground(1);
    h->allowSceneActivation = false;
    t.seconds(5.0);
    EXPECT_EQ(running(), "Start");
    EXPECT_FALSE(h->isDone());
    EXPECT_FLOAT_EQ(h->progress(), 0.9f);
    h->allowSceneActivation = true;
    EXPECT_EQ(running(), "Start");
    t.frames(1);
    EXPECT_EQ(running(), "MENU");
    EXPECT_TRUE(h->isDone());
}

TEST_F(SceneLoads, TheGameTimeScaleIsKeptAcrossLoads) {
    t->time().timeScale = 0.25f;
    t->scenes().load("MENU");
    t.frames(1);
    auto h = t->scenes().loadInBackground("Boot");
    t.frames(2);
    ASSERT_EQ(running(), "Boot");
    EXPECT_FLOAT_EQ(t->time().timeScale, 0.25f);
}

TEST_F(SceneLoads, AFailingOrUnknownSceneIsLoggedAndTheRunningSceneStays) {
    t->scenes().load("Broken");
    t->scenes().load(7);
    t->scenes().load("Nowhere");
    auto broken = t->scenes().loadInBackground("Broken");
    auto empty = t->scenes().loadInBackground("Empty");
    auto unknown = t->scenes().loadInBackground("Nowhere");
    auto outOfRange = t->scenes().loadInBackground(-1);
    t.frames(2);
    EXPECT_EQ(running(), "Start");
    EXPECT_TRUE(t->log().contains("cannot load scene \"Broken\": line 3: bad object"));
    EXPECT_TRUE(t->log().contains("cannot load scene 7: the build list has 4 scenes"));
    EXPECT_TRUE(t->log().contains("cannot load scene \"Nowhere\": it is not in the build list"));
    EXPECT_TRUE(t->log().contains("cannot load scene \"Empty\": the scene source built nothing"));
    EXPECT_TRUE(t->log().contains("cannot load scene -1: the build list has 4 scenes"));
    for (const auto& h : {broken, empty, unknown, outOfRange}) {
        EXPECT_TRUE(h->isDone()) << h->sceneName();
        EXPECT_TRUE(h->failed()) << h->sceneName();
    }
    EXPECT_EQ(broken->error(), "cannot load scene \"Broken\": line 3: bad object");
}

TEST_F(SceneLoads, ABackgroundLoadThatFailsSaysSoWhenItsTimeIsUp) {
    t->scenes().setBackgroundLoadTime(0.5);
    auto h = t->scenes().loadInBackground("Broken");
    t.seconds(0.25);
    EXPECT_FALSE(h->failed());  // asked while the worker may be writing its result
    EXPECT_FALSE(h->isDone());
    t.seconds(0.25);
    EXPECT_TRUE(h->failed());
    EXPECT_TRUE(h->isDone());
    EXPECT_EQ(running(), "Start");
}

#if defined(RESCUE_NATIVE)
TEST_F(SceneLoads, TheBackgroundSourceRunsOffTheMainThread) {
    std::thread::id builtOn;
    t->scenes().setBuildList({{"Far", [&builtOn] {
                                   builtOn = std::this_thread::get_id();
                                   return probeScene("Far");
                               }}});
    auto h = t->scenes().loadInBackground("Far");
    t.frames(1);
    ASSERT_EQ(running(), "Far");
    EXPECT_NE(builtOn, std::thread::id());
    EXPECT_NE(builtOn, std::this_thread::get_id());
}
#endif

}  // namespace
