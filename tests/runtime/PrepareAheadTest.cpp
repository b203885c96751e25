// Preparing the build list's scenes ahead: one step per frame in which no load is due, and
// a scene file's preparer walks the scene file and every file it includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/SceneFile.h"
#include "tests/support/TestEngine.h"

namespace {

// A build list of three scenes: "boot" takes one preparing step, "plain" none, "level" two;
// each step taken is noted in `steps` by its scene's name.
void useThreeScenes(testing_support::TestEngine& t, std::vector<std::string>& steps) {
    auto preparer = [&steps](const std::string& name, int count) {
        auto left = std::make_shared<int>(count);
        return [&steps, name, left] {
            steps.push_back(name);
            return --*left == 0;
        };
    };
    auto empty = [] { return std::make_unique<rt::Scene>("empty"); };
    t->scenes().setBuildList({{"boot", empty, preparer("boot", 1)},
                              {"plain", empty},
                              {"level", empty, preparer("level", 2)}});
}

TEST(PrepareAhead, OneStepAFrameWhenNoLoadIsDueUntilEverySceneIsPrepared) {
    testing_support::TestEngine t;
    std::vector<std::string> steps;
    useThreeScenes(t, steps);
    t.frames(2);
    EXPECT_TRUE(steps.empty());  // off unless asked for

    t->scenes().setPrepareAhead(true);
    t->scenes().load("plain");  // due on the next frame: that frame only loads
    t.frames(1);
    EXPECT_TRUE(steps.empty());
    t.frames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"boot", "level", "level"}));
}

TEST(PrepareAhead, OnRequestAStepACallAndNoneInFrames) {
    testing_support::TestEngine t;
    std::vector<std::string> steps;
    useThreeScenes(t, steps);
    t->scenes().setPrepareAhead(true);
    EXPECT_TRUE(t->scenes().prepareStep());
    EXPECT_EQ(steps, (std::vector<std::string>{"boot"}));
    t.frames(5);
    EXPECT_EQ(steps.size(), 1u) << "frames no longer prepare";
    EXPECT_TRUE(t->scenes().prepareStep());
    EXPECT_FALSE(t->scenes().prepareStep());
    EXPECT_EQ(steps, (std::vector<std::string>{"boot", "level", "level"}));
    EXPECT_FALSE(t->scenes().prepareStep()) << "nothing left";
    EXPECT_EQ(steps.size(), 3u);
}

TEST(PrepareAhead, ASceneFilePreparerReadsTheSceneAndEveryIncludeOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "scene_prepare";
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "top.json") << R"({"objects": [
        {"name": "Levels", "children": [{"include": "levels/a.json"}, {"include": "levels/b.json"}]},
        {"include": "levels/a.json"}]})";
    std::ofstream(dir / "levels/a.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(dir / "levels/b.json") << R"({"objects": [{"include": "../levels/a.json"}]})";
    rt::ScenePreparer prepare = rt::sceneFilePreparer((dir / "top.json").generic_string());
    int steps = 1;
    while (!prepare())
        ++steps;
    EXPECT_EQ(steps, 3);  // top, a, b: each file once
    EXPECT_NE(rt::loadSceneFile((dir / "top.json").string())->findPath("/Levels/A"), nullptr);
}

}  // namespace
