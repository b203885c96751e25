// Loads built in slices, a few pieces a frame while the running scene plays on: the scene
// handed over whole and the same as one built at once, held activation, a load replaced
// while under way, a scene switched away from while another still loads, the same scene
// loaded twice, and a bad file found halfway.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Reflection.h"
#include "runtime/SceneFile.h"
#include "runtime/Script.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

std::vector<std::string> journal;

// Notes its creation, first frame and every frame with the name of its scene.
class SliceProbe : public rt::Script {
    RT_TYPE(SliceProbe)
  public:
    void onCreate() override { note("create"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }

  private:
    void note(const char* what) { journal.push_back(gameObject()->scene().name() + "." + what); }
};

std::unique_ptr<rt::Scene> probeScene(const std::string& name) {
    auto s = std::make_unique<rt::Scene>(name);
    s->createObject("Probe").addComponent<SliceProbe>();
    return s;
}

// A scene file with includes, inactive objects with children, references and a button:
// every kind of piece a build is cut into.
const char* kLevel = R"({"name": "Level", "objects": [
    {"name": "Probe", "components": [{"type": "SliceProbe"}]},
    {"name": "Rooms", "children": [{"include": "rooms/a.json"}, {"include": "rooms/b.json"}]},
    {"name": "Door", "components": [
        {"type": "Label", "text": "open"},
        {"type": "Button", "onClick": [
            {"target": "/Rooms/A", "component": "SceneObject", "operation": "SetActive", "argument": true}]}]}
]})";
const char* kRoomA = R"({"objects": [
    {"name": "A", "active": false, "children": [
        {"name": "A1", "components": [{"type": "Label", "text": "a1"}]},
        {"name": "A2", "active": false, "children": [{"name": "A21"}]}]}
]})";
const char* kRoomB = R"({"objects": [
    {"name": "B", "children": [{"name": "B1"}, {"name": "B2"}, {"name": "B3"}]}
]})";

// The hierarchy as text: paths, flags and component types, depth first.
std::string outline(rt::Scene& scene) {
    std::string out;
    scene.forEachObject([&](rt::SceneObject& o) {
        out += o.path() + (o.activeSelf() ? " on" : " off");
        for (const auto& c : o.components())
            out += std::string(" ") + c->typeName();
        out += "\n";
    });
    return out;
}

size_t count(const std::string& entry) {
    return static_cast<size_t>(std::count(journal.begin(), journal.end(), entry));
}

class SlicedLoads : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::TypeRegistry::global().add<SliceProbe>();
        journal.clear();
        level = dir.write("level.json", kLevel);
        dir.write("rooms/a.json", kRoomA);
        dir.write("rooms/b.json", kRoomB);
        broken = dir.write("broken.json", R"({"name": "Broken", "objects": [
            {"name": "Probe", "components": [{"type": "SliceProbe"}]},
            {"name": "Rooms", "children": [{"include": "rooms/a.json"}, {"include": "rooms/bad.json"}]}]})");
        dir.write("rooms/bad.json", R"({"objects": [
            {"name": "Bad", "children": [{"name": "B1"},
                {"name": "B2", "components": [{"type": "Label", "text": 5}]}]}]})");
        t->scenes().setBuildList({
            {"Start", [] { return probeScene("Start"); }},
            {"Level", rt::sceneFileSource(level), {}, rt::sceneFileBuild(level)},
            {"Broken", rt::sceneFileSource(broken), {}, rt::sceneFileBuild(broken)},
            {"Menu", [] { return probeScene("Menu"); }},
        });
        t->scenes().setBuildSlice({2, 0.0});  // two pieces a frame
        t.open(probeScene("Start"));
        t.frames(1);
        journal.clear();
    }
    std::string running() { return t->activeScene() ? t->activeScene()->name() : "(none)"; }
    // Frames until the running scene is `name` (at most `limit`); how many ran.
    int framesUntil(const std::string& name, int limit = 100) {
        int n = 0;
        while (running() != name && n < limit) {
            t.frames(1);
            ++n;
        }
        return n;
    }

    testing_support::ScratchDir dir;
    std::string level, broken;
    TestEngine t;
};

TEST_F(SlicedLoads, ALoadAtOnceIsBuiltOverFramesWhileTheScenePlaysOnAndHandedOverWhole) {
    t->scenes().load("Level");
    const int frames = framesUntil("Level");
    // Eleven objects, six fields and a binding, two pieces a frame, and the hand-over in a
    // frame of its own.
    EXPECT_GE(frames, 8);
    EXPECT_EQ(count("Start.frame"), static_cast<size_t>(frames - 1));
    // Nothing of the new scene ran before it was whole; its reactions come as for any load.
    EXPECT_EQ(count("Level.create"), 1u);
    EXPECT_EQ(count("Level.first"), 1u);
    const auto created = std::find(journal.begin(), journal.end(), "Level.create");
    ASSERT_NE(created, journal.end());
    EXPECT_EQ(*(created + 1), "Level.first");
    EXPECT_EQ(outline(*t->activeScene()), outline(*rt::loadSceneFile(level)));
    EXPECT_EQ(t->activeScene()->buildIndex(), 1);

    // The scene left behind is freed in slices too, from the frame after the hand-over.
    t->scenes().load("Menu");
    framesUntil("Menu");
    EXPECT_EQ(t->scenes().scenesBeingReleased(), 1u);
    t.frames(4);
    EXPECT_EQ(t->scenes().scenesBeingReleased(), 1u);  // eleven objects, two a frame
    t.frames(4);
    EXPECT_EQ(t->scenes().scenesBeingReleased(), 0u);
}

TEST_F(SlicedLoads, AHeldBackgroundLoadWaitsBuiltAndActivatesTheFrameAfterItIsAllowed) {
    auto h = t->scenes().loadInBackground("Level");
    h->allowSceneActivation = false;
    float last = 0.0f;
    for (int i = 0; i < 30; ++i) {
        t.frames(1);
        EXPECT_GE(h->progress(), last);
        last = h->progress();
    }
    EXPECT_EQ(running(), "Start");
    EXPECT_FALSE(h->isDone());
    EXPECT_FLOAT_EQ(h->progress(), 0.9f);
    EXPECT_EQ(count("Level.create"), 0u);
    h->allowSceneActivation = true;
    t.frames(1);
    EXPECT_EQ(running(), "Level");
    EXPECT_TRUE(h->isDone());
    EXPECT_FLOAT_EQ(h->progress(), 1.0f);

    // A second build of the same scene knows how long it takes: its progress climbs.
    auto again = t->scenes().loadInBackground("Level");
    t.frames(3);
    EXPECT_GT(again->progress(), 0.0f);
    EXPECT_LT(again->progress(), 0.9f);
}

TEST_F(SlicedLoads, ALoadAtOnceReplacesTheOneUnderWayAndTheSameSceneTwiceActivatesOnce) {
    t->scenes().load("Level");
    t.frames(3);
    t->scenes().load("Menu");  // the level's partial build is dropped
    EXPECT_EQ(framesUntil("Menu"), 2);
    t.frames(20);
    EXPECT_EQ(running(), "Menu");
    EXPECT_EQ(count("Level.create"), 0u);

    journal.clear();
    t->scenes().load("Level");
    t.frames(2);
    t->scenes().load("Level");  // pressed twice: built again from the start, once
    framesUntil("Level");
    t.frames(20);
    EXPECT_EQ(count("Level.create"), 1u);
}

TEST_F(SlicedLoads, ABackgroundLoadOutlivesASwitchAwayAndTwoOfOneSceneActivateInTurn) {
    auto first = t->scenes().loadInBackground("Level");
    auto second = t->scenes().loadInBackground("Level");
    t.frames(2);
    t->scenes().load("Menu");  // built ahead of the background loads, which wait
    EXPECT_EQ(framesUntil("Menu"), 2);
    EXPECT_FALSE(first->isDone());
    framesUntil("Level");
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(second->isDone());
    journal.clear();
    t.frames(30);  // the second build of the level replaces the first when it is done
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(running(), "Level");
    EXPECT_EQ(count("Level.create"), 1u);
}

TEST_F(SlicedLoads, ABadFileFoundHalfwayIsReportedWithItsPlaceAndNothingOfItRuns) {
    for (bool background : {false, true}) {
        journal.clear();
        std::shared_ptr<rt::LoadHandle> h;
        if (background)
            h = t->scenes().loadInBackground("Broken");
        else
            t->scenes().load("Broken");
        t.frames(30);
        EXPECT_EQ(running(), "Start") << background;
        EXPECT_EQ(count("Broken.create"), 0u);
        EXPECT_EQ(count("Start.frame"), 30u);
        EXPECT_TRUE(t->log().contains(
            "cannot load scene \"Broken\": " + (dir.path() / "rooms/bad.json").string() +
            ":3: /Rooms/Bad/B2: Label.text: expected a text (text field)"))
            << (t->log().lines().empty() ? "" : t->log().lines().back().text);
        if (h) {
            EXPECT_TRUE(h->isDone());
            EXPECT_TRUE(h->failed());
        }
    }
    // The loader goes on: the next load builds and activates.
    t->scenes().load("Level");
    framesUntil("Level");
    EXPECT_EQ(running(), "Level");
}

}  // namespace
