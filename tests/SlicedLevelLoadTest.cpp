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

struct Played {
    std::string shown;  // every object active in the hierarchy, depth first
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
    };
    const Case cases[] = {{0, 3, pressRestart, "restart of city 4"},
                          {1, 4, pressRestart, "restart of wild 5"},
                          {1, 8, nextLevel, "wild 9 after wild 8"}};
    for (const Case& c : cases) {
        Played whole = playAndLeave(c.mode, c.level, {}, c.leave);
        Played sliced = playAndLeave(c.mode, c.level, {400, 0.0}, c.leave);
        EXPECT_EQ(whole.framesToLoad, 1) << c.what;
        EXPECT_GT(sliced.framesToLoad, 5) << c.what;
        EXPECT_EQ(sliced.shown, whole.shown) << c.what;
        EXPECT_EQ(sliced.robot, whole.robot) << c.what;
    }
}

}  // namespace
