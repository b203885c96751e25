// Children of a "lazy" object wait as data until they are needed: built when the object is
// shown, when a path or a reference reaches into them, when the load is told to build them
// ahead or to build everything. Once built, the scene is the one a whole build makes, and
// the new objects' reactions run in hierarchy order as for any object shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Reflection.h"
#include "runtime/SceneFile.h"
#include "runtime/Script.h"
#include "runtime/ui/Label.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<std::string> creations;

// Notes its creation by its object's path; `other` is any object it refers to.
class WaitProbe : public rt::Script {
    RT_TYPE(WaitProbe)
  public:
    rt::SceneObject* other = nullptr;
    void onCreate() override { creations.push_back(gameObject()->path()); }
};

// Two levels, each with a lazy scenery (one of them partly in a file of its own), and a
// registry outside them that refers to the levels' roots.
const char* kScene = R"({"name": "Play", "objects": [
    {"name": "Registry", "components": [{"type": "WaitProbe", "other": "/Levels/L1"}]},
    {"name": "Levels", "children": [
        {"name": "L0", "active": false, "children": [
            {"name": "Start", "components": [{"type": "WaitProbe"}]},
            {"name": "Scenery", "lazy": true, "children": [
                {"name": "Rock", "position": [1, 2, 3], "components": [
                    {"type": "WaitProbe", "other": "/Levels/L0/Start"}, {"type": "Label", "text": "rock"}]},
                {"include": "parts/trees.json"},
                {"name": "Hut", "active": false, "children": [{"name": "Door", "components": [{"type": "WaitProbe"}]}]}]}]},
        {"name": "L1", "active": false, "children": [
            {"name": "Scenery", "lazy": true, "children": [
                {"name": "Pond", "components": [{"type": "WaitProbe"}]}]}]}]}
]})";
const char* kTrees = R"({"objects": [
    {"name": "Tree0", "components": [{"type": "WaitProbe"}]},
    {"name": "Tree1", "components": [{"type": "WaitProbe"}]}
]})";

// The hierarchy as text: paths, flags, positions and component types, depth first.
std::string outline(rt::Scene& scene) {
    std::string out;
    scene.forEachObject([&](rt::SceneObject& o) {
        out += o.path() + (o.activeSelf() ? " on " : " off ") + std::to_string(o.localPosition().x);
        for (const auto& c : o.components())
            out += std::string(" ") + c->typeName();
        out += "\n";
    });
    return out;
}

std::string withoutLazy(std::string text) {
    for (size_t at; (at = text.find(R"("lazy": true, )")) != std::string::npos;)
        text.erase(at, 14);
    return text;
}

class WaitingContent : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerRuntimeTypes();
        rt::TypeRegistry::global().add<WaitProbe>().field("other", &WaitProbe::other);
        creations.clear();
        path = dir.write("play.json", kScene);
        dir.write("parts/trees.json", kTrees);
        whole = rt::loadSceneText(withoutLazy(kScene), path);
    }
    std::unique_ptr<rt::Scene> load(const rt::SceneFileOptions& options = {}) {
        return rt::loadSceneFile(path, options);
    }

    testing_support::ScratchDir dir;
    std::string path;
    std::unique_ptr<rt::Scene> whole;  // the same scene with nothing left waiting
};

TEST_F(WaitingContent, ALoadLeavesLazyChildrenAsDataAndEveryWayOfReachingThemBuildsTheSame) {
    auto scene = load();
    rt::SceneObject* scenery = scene->findPath("/Levels/L0/Scenery");
    EXPECT_EQ(scene->waitingCount(), 2u);
    EXPECT_TRUE(scene->findPath("/Levels/L1/Scenery")->contentWaits());
    EXPECT_EQ(scene->findPath("/Levels/L1")->childCount(), 1u);

    // A path into it builds it; the rest still waits.
    ASSERT_NE(scene->findPath("/Levels/L0/Scenery/Tree1"), nullptr);
    EXPECT_FALSE(scenery->contentWaits());
    EXPECT_EQ(scenery->childCount(), 4u);
    EXPECT_EQ(scene->findPath("/Levels/L0/Scenery/Rock")->getComponent<WaitProbe>()->other,
              scene->findPath("/Levels/L0/Start"));
    EXPECT_TRUE(scene->findPath("/Levels/L1/Scenery")->contentWaits());

    scene->buildAllWaiting();
    EXPECT_EQ(scene->waitingCount(), 0u);
    EXPECT_EQ(outline(*scene), outline(*whole));
    EXPECT_EQ(scene->takeWaitingProblems(), "");

    // Told to build everything, or what is under a chosen object, the load does it.
    rt::SceneFileOptions everything;
    everything.buildEverything = true;
    EXPECT_EQ(outline(*load(everything)), outline(*whole));
    rt::SceneFileOptions ahead;
    ahead.buildAhead = [](rt::Scene& s) {
        return std::vector<rt::SceneObject*>{s.findPath("/Levels/L1")};
    };
    auto chosen = load(ahead);
    EXPECT_EQ(chosen->findPath("/Levels/L1/Scenery")->childCount(), 1u);
    EXPECT_TRUE(chosen->findPath("/Levels/L0/Scenery")->contentWaits());
    EXPECT_TRUE(creations.empty());  // nothing of a scene runs before it is opened
}

TEST_F(WaitingContent, ReferencesAndActiveLazyObjectsAreBuiltWithTheLoad) {
    // A reference from outside into waiting children, and a lazy object shown from the start.
    std::string text = kScene;
    text.replace(text.find(R"("other": "/Levels/L1")"), 21,
                 R"("other": "/Levels/L1/Scenery/Pond")");
    text.replace(text.find(R"({"name": "Levels", )"), 19,
                 R"({"name": "Shown", "lazy": true, "children": [{"name": "Sign"}]},
                    {"name": "Levels", )");
    auto scene = rt::loadSceneText(text, path);
    EXPECT_EQ(scene->findPath("/Registry")->getComponent<WaitProbe>()->other,
              scene->findPath("/Levels/L1/Scenery/Pond"));
    EXPECT_FALSE(scene->findPath("/Shown")->contentWaits());
    EXPECT_NE(scene->findPath("/Shown/Sign"), nullptr);
    EXPECT_TRUE(scene->findPath("/Levels/L0/Scenery")->contentWaits());
}

TEST_F(WaitingContent, ShowingTheObjectBuildsItsChildrenAndRunsTheirReactionsInHierarchyOrder) {
    testing_support::TestEngine t;
    rt::Scene& scene = t.open(load());
    t.frames(1);
    EXPECT_EQ(creations, std::vector<std::string>{"/Registry"});
    creations.clear();

    scene.findPath("/Levels/L0")->setActive(true);
    EXPECT_EQ(creations,
              (std::vector<std::string>{"/Levels/L0/Start", "/Levels/L0/Scenery/Rock",
                                        "/Levels/L0/Scenery/Tree0", "/Levels/L0/Scenery/Tree1"}));
    EXPECT_TRUE(scene.findPath("/Levels/L1/Scenery")->contentWaits());
    // The hidden hut inside was built too, and is shown later like any object.
    creations.clear();
    scene.findPath("/Levels/L0/Scenery/Hut")->setActive(true);
    EXPECT_EQ(creations, std::vector<std::string>{"/Levels/L0/Scenery/Hut/Door"});
    t.frames(1);
    scene.buildAllWaiting();
    scene.findPath("/Levels/L0/Scenery/Hut")->setActive(false);
    scene.findPath("/Levels/L0")->setActive(false);
    EXPECT_EQ(outline(scene), outline(*whole));
}

TEST_F(WaitingContent, AnObjectKeptAcrossLoadsTakesWhatWaitsUnderItAlong) {
    testing_support::TestEngine t;
    rt::Scene& scene = t.open(load());
    t->keepAcrossLoads(*scene.findPath("/Levels"));
    t.open(std::make_unique<rt::Scene>("Next"));
    rt::Scene& kept = t->persistentScene();
    EXPECT_EQ(kept.waitingCount(), 0u);
    kept.findPath("/Levels/L1")->setActive(true);
    EXPECT_NE(kept.findPath("/Levels/L1/Scenery/Pond"), nullptr);
    EXPECT_NE(kept.findPath("/Levels/L0/Scenery/Tree1"), nullptr);
}

TEST_F(WaitingContent, BadWaitingContentIsReportedWithItsPlaceWhenItIsBuilt) {
    dir.write("parts/trees.json", R"({"objects": [
        {"name": "Tree0", "components": [{"type": "Label", "text": 5}]},
        {"name": "Tree1"}]})");
    // A load that leaves it waiting does not read it; one that builds everything refuses it.
    auto scene = load();
    rt::SceneFileOptions everything;
    everything.buildEverything = true;
    try {
        load(everything);
        ADD_FAILURE() << "a bad waiting part passed the whole build";
    } catch (const rt::SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("parts/trees.json:2: /Levels/L0/Scenery/Tree0: "
                                             "Label.text: expected a text"),
                  std::string::npos)
            << e.what();
    }
    // Shown in a running scene: logged with its place, the rest of the part built.
    testing_support::TestEngine t;
    rt::Scene& running = t.open(std::move(scene));
    t.frames(1);
    running.findPath("/Levels/L0")->setActive(true);
    std::string log;
    for (const rt::LogLine& line : t->log().lines())
        log += line.text + "\n";
    EXPECT_NE(log.find("the content of /Levels/L0/Scenery could not be built whole"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("parts/trees.json:2: /Levels/L0/Scenery/Tree0: Label.text"),
              std::string::npos)
        << log;
    EXPECT_NE(running.findPath("/Levels/L0/Scenery/Tree1"), nullptr);
    EXPECT_TRUE(running.findPath("/Levels/L0/Scenery/Tree1")->activeInHierarchy());
}

}  // namespace
