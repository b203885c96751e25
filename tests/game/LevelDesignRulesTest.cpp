// `rescue check`'s level design rules on a small wild level built in code: a walled yard
// with the start, the animal and the tent, each case breaking one rule.
#include <gtest/gtest.h>

#include <functional>

#include "game/GameTypes.h"
#include "game/LevelDesignRules.h"
#include "level/PlayArea.h"
#include "level/QzMyGameManager.h"
#include "level/WaterHit.h"
#include "runtime/Scene.h"
#include "runtime/navigation/WaypointMover.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/render/Mesh.h"
#include "scenes/DangerZone.h"

namespace {

// Builds a small wild level in code, runs game::checkLevelDesign on it and compares the report as
// plain text. The fixture's pointers name the parts that the cases move or build beside, and the
// scene owns all of them. One test expects an empty report. The other goes through a table in
// which each entry spoils a freshly built level and looks for one message.
class LevelDesign : public ::testing::Test {
  public:
    // Rebuilds everything, because the table test also calls it by hand before each case.
    // Replacing the scene destroys the old one, so each pointer below has to be set again here.
    void SetUp() override {
        game::registerGameTypes();
        scene = std::make_unique<rt::Scene>("GamePlay");
        auto& gm = scene->createObject("GameManager");
        root = &scene->createObject("Level0");
        gm.addComponent<QzMyGameManager>().levels1 = {root};
        start = &scene->createObject("Start", root);
        start->setPosition({0, 1, -20});
        area = &scene->createObject("Edge", root).addComponent<PlayArea>();
        // The cases count on these numbers: x 20 lies inside the area, while x 40 and z 84 lie
        // outside.
        area->size = {60, 60};
        pickup = &scene->createObject("Cube1", root);
        pickup->setPosition({0, 0, 20});
        drop = &scene->createObject("Cube2", root);
        drop->setPosition({20, 0, 0});
    }

    rt::SceneObject& box(const char* name, rt::Vec3 at, rt::Vec3 size, bool trigger = false) {
        auto& o = scene->createObject(name, root);
        o.setPosition(at);
        auto& c = o.addComponent<rt::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }

    // Runs the check afresh on each call and gives one line per problem, so a level without
    // problems gives an empty string.
    std::string problems() {
        rt::SceneProblems p;
        game::checkLevelDesign(*scene, p);
        std::string out;
        for (const auto& e : p.list())
            out += e.format() + "\n";
        return out;
    }

    std::unique_ptr<rt::Scene> scene;
    rt::SceneObject* root = nullptr;
    rt::SceneObject* start = nullptr;
    rt::SceneObject* pickup = nullptr;
    rt::SceneObject* drop = nullptr;
    PlayArea* area = nullptr;
};

TEST_F(LevelDesign, AWellMadeLevelPassesWithAWallToGoRound) {
    // The wall spans x -15 to 25 at z 5, between the start at z -20 and the animal at z 20, so the
    // straight way is blocked.
    box("Wall", {5, 1.5f, 5}, {40, 3, 1});  // leaves a gap on the west side
    EXPECT_EQ(problems(), "");
}

TEST_F(LevelDesign, EachMistakeIsReportedWhereItIs) {
    struct Case {
        const char* what;
        std::function<void(LevelDesign&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"the animal walled in",
         [](LevelDesign& t) {
             // The four walls overlap at the corners (x -5 to 5, z 15.5 to 24.5) and leave no gap
             // around the animal at z 20.
             t.box("North", {0, 1.5f, 24}, {10, 3, 1});
             t.box("South", {0, 1.5f, 16}, {10, 3, 1});
             t.box("West", {-4.5f, 1.5f, 20}, {1, 3, 9});
             t.box("East", {4.5f, 1.5f, 20}, {1, 3, 9});
         },
         "/Level0/Cube1: QzMyGameManager.levels1[0]: cannot be reached on foot from /Level0/Start"},
        {"the tent across a river without a bridge",
         [](LevelDesign& t) {
             // The water covers x 11 to 13 over the yard's whole depth. The animal at x 0 stays
             // reachable, so the broken leg is the one from Cube1 to the tent at x 20.
             t.box("River", {12, 0, 0}, {2, 1.5f, 60}, true).addComponent<WaterHit>();
         },
         "/Level0/Cube2: QzMyGameManager.levels1[0]: cannot be reached on foot from /Level0/Cube1"},
        {"a herd's danger zone over the start",
         [](LevelDesign& t) {
             // Covers z -28 to -8 and x -10 to 10, with the start at z -20 inside.
             t.box("Danger", {0, 2, -18}, {20, 4, 20}, true).addComponent<DangerZone>();
         },
         "/Level0/Danger: QzMyGameManager.levels1[0]: contains the start /Level0/Start"},
        {"a trail laid through a pond",
         [](LevelDesign& t) {
             // The pond covers z -4 to 4 and the trail z -25 to 5, both centred on x -15. The
             // expected text stops before the z value.
             t.box("Pond", {-15, 0, 0}, {8, 1.5f, 8}, true).addComponent<WaterHit>();
             auto& trail = t.scene->createObject("Trail", t.root);
             trail.setPosition({-15, 0.04f, -10});
             auto& m = trail.addComponent<rt::Mesh>();
             m.model = "ground.dirt";
             m.size = {4, 0.04f, 30};
         },
         "/Level0/Trail: QzMyGameManager.levels1[0]: runs through the water at -15, "},
        {"a cutscene walking out of the level",
         [](LevelDesign& t) {
             auto& w = t.scene->createObject("Worker", t.root).addComponent<rt::WaypointMover>();
             w.points = {{0, 0, 10}, {0, 0, 84}};
         },
         "/Level0/Worker: QzMyGameManager.levels1[0]: WaypointMover.points[1] lies outside the "
         "level's play area"},
        {"the tent outside the edge",
         [](LevelDesign& t) {
             t.drop->setPosition({40, 0, 0});
         },
         "/Level0/Cube2: QzMyGameManager.levels1[0]: stands outside the level's play area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already called this once, but each case needs a level that the one before has
        // not spoiled.
        SetUp();
        c.spoil(*this);
        // Searches for the message instead of comparing the whole report, so further problems
        // caused by the same mistake do not fail the case.
        EXPECT_NE(problems().find(c.expected), std::string::npos) << problems();
    }
}

}  // namespace
