// The level scene of the shipped content built in slices, as the browser builds it: a
// restart by the "R" button and the next level started in the background end in the same
// level, set up the same way, as when the scene is built at once.
#include <gtest/gtest.h>

#include <string>

#include "game/GameSession.h"
#include "level/QzMyGameManager.h"
#include "runtime/Invoke.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The levels whose scenery is built (the rest waits as data), by their roots' paths.
std::string builtLevels(const rt::Scene& scene) {
    std::string out;
    scene.forEachObject([&](rt::SceneObject& o) {
        if (o.name() == "Scenery" && !o.contentWaits())
            out += o.parent()->path() + " ";
    });
    return out;
}

struct Played {
    std::string shown;  // every object active in the hierarchy, depth first
    std::string built;  // builtLevels() of the new scene
    rt::Vec3 robot;
    int framesToLoad = 0;  // from the request to the frame that activated the new scene
};

// Mode `mode`, level `level`: opened, played a little, then left by `leave`.
template <typename Leave>
Played playAndLeave(int mode, int level, rt::BuildBudget slice, Leave leave) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    session.store().write("Mode", mode);
    session.store().write(mode == 0 ? "Clevels" : "Clevelss", level);
    rt::Engine& engine = session.engine();
    engine.scenes().setBuildSlice(slice);
    session.openScene(4);
    engine.runFrames(5, kFrame);
    const rt::Scene* old = engine.activeScene();
    leave(engine);
    Played p;
    while (engine.activeScene() == old && p.framesToLoad < 1000) {
        engine.frame(kFrame);
        ++p.framesToLoad;
    }
    engine.runFrames(2, kFrame);
    p.built = builtLevels(*engine.activeScene());
    engine.activeScene()->forEachObject([&](rt::SceneObject& o) {
        if (o.activeInHierarchy())
            p.shown += o.path() + "\n";
    });
    EXPECT_EQ(&QzMyGameManager::ins->gameObject()->scene(), engine.activeScene());
    p.robot = QzMyGameManager::ins->robot.at(0)->position();
    return p;
}

void pressRestart(rt::Engine& engine) {
    rt::callOperation(*engine.componentsNamed("QzGAME_MANAGER", true).at(0), "OnButtunClick",
                      rt::Value(std::string("R")));
}

void nextLevel(rt::Engine& engine) {
    rt::callOperation(*engine.componentsNamed("Qzloading", true).at(0), "nextLEVEL", rt::Value());
}

TEST(SlicedLevelLoad, ARestartAndTheNextLevelEndTheSameAsWhenBuiltAtOnce) {
    struct Case {
        int mode, level;
        void (*leave)(rt::Engine&);
        const char* what;
        const char* built;
    };
    const Case cases[] = {{0, 3, pressRestart, "restart of city 4", "/Levels/City/Level3 "},
                          {1, 4, pressRestart, "restart of wild 5", "/Levels/Wild/Level4 "},
                          {1, 8, nextLevel, "wild 9 after wild 8", "/Levels/Wild/Level9 "}};
    for (const Case& c : cases) {
        Played whole = playAndLeave(c.mode, c.level, {}, c.leave);
        Played sliced = playAndLeave(c.mode, c.level, {400, 0.0}, c.leave);
        EXPECT_EQ(whole.framesToLoad, 1) << c.what;
        EXPECT_GT(sliced.framesToLoad, 5) << c.what;
        EXPECT_EQ(sliced.shown, whole.shown) << c.what;
        EXPECT_EQ(sliced.robot, whole.robot) << c.what;
        EXPECT_EQ(whole.built, c.built) << c.what;
        EXPECT_EQ(sliced.built, c.built) << c.what;
    }
}

// The level scene's load builds the scenery of the level the stored progress chooses and
// leaves the nineteen others as data; a stored level out of range plays level 0.
TEST(SlicedLevelLoad, TheLoadBuildsTheSceneryOfTheLevelToBePlayedOnly) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    const std::string path = options.contentDir + "/GamePlay.json";
    struct Case {
        int mode, city, wild;
        const char* built;
    };
    const Case cases[] = {{0, 7, 2, "/Levels/City/Level7 "},
                          {1, 7, 2, "/Levels/Wild/Level2 "},
                          {1, 0, 12, "/Levels/Wild/Level0 "},
                          {0, -1, 0, "/Levels/City/Level0 "}};
    for (const Case& c : cases) {
        session.store().write("Mode", c.mode);
        session.store().write("Clevels", c.city);
        session.store().write("Clevelss", c.wild);
        auto scene =
            rt::loadSceneFile(path, game::gameSceneOptions(game::LevelChoice::of(session.store())));
        EXPECT_EQ(builtLevels(*scene), c.built) << c.mode << " " << c.city << " " << c.wild;
        EXPECT_EQ(scene->waitingCount(), 38u);  // scenery and edge of every other level
    }
}

}  // namespace
