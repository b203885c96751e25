#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/GameTypes.h"
#include "progress/textAnimation.h"
#include "runtime/JsonLines.h"
#include "runtime/SceneFile.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

namespace {

class SceneFile : public ::testing::Test {
  protected:
    void SetUp() override { game::registerGameTypes(); }

    // The problems a text yields, formatted, one per line.
    static std::string problemsOf(const std::string& text) {
        try {
            rt::loadSceneText(text, "bad.json");
        } catch (const rt::SceneLoadError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SceneFile, BuildsObjectsComponentsAndReferences) {
    auto scene = rt::loadSceneText(R"({
        "name": "MENU", "sky": "Dawn",
        "objects": [
          {"name": "Canvas", "children": [
             {"name": "Title", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0],
              "components": [{"type": "Label", "text": "Hello"}]},
             {"name": "Typer", "components": [
                {"type": "textAnimation", "dailog": "/Canvas/Title", "sentences": "Hi", "TypingSpeed": 0.25}]},
             {"name": "Go", "components": [{"type": "Button", "onClick": [
                {"target": "/Canvas/Title", "component": "SceneObject", "operation": "SetActive", "argument": true}]}]}
          ]}
        ]})",
                                   "menu.json");
    ASSERT_EQ(scene->name(), "MENU");
    EXPECT_EQ(scene->sky(), "Dawn");
    rt::SceneObject* title = scene->findPath("/Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(title->localPosition(), rt::Vec3(1, 2, 3));
    EXPECT_NEAR(title->localEulerAngles().y, 90.0f, 1e-3f);
    auto* typer = scene->findPath("/Canvas/Typer")->getComponent<textAnimation>();
    ASSERT_NE(typer, nullptr);
    EXPECT_EQ(typer->dailog, title->getComponent<rt::Label>());
    EXPECT_FLOAT_EQ(typer->TypingSpeed, 0.25f);

    testing_support::TestEngine t;
    t.open(std::move(scene));
    t.frames(1);
    auto* go = t->activeScene()->findPath("/Canvas/Go")->getComponent<rt::Button>();
    EXPECT_EQ(go->press(), rt::PressResult::Pressed);
    EXPECT_TRUE(t->activeScene()->findPath("/Canvas/Title")->activeSelf());
}

TEST_F(SceneFile, ReportsEveryProblemWithFileLineObjectAndField) {
    std::string problems = problemsOf(R"({
  "objects": [
    {"name": "A", "components": [
      {"type": "NoSuchScript"},
      {"type": "Label", "txt": "x"},
      {"type": "textAnimation",
       "TypingSpeed": "fast",
       "dailog": "/Nowhere"}
    ]}
  ]
})");
    EXPECT_NE(problems.find("bad.json:4: /A: unknown component or script \"NoSuchScript\""),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("bad.json:5: /A: Label.txt: Label has no field \"txt\""),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("bad.json:7: /A: textAnimation.TypingSpeed: expected a number"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("bad.json:8: /A: textAnimation.dailog: no object at \"/Nowhere\""),
              std::string::npos)
        << problems;
}

TEST_F(SceneFile, BadJsonSaysWhichLine) {
    std::string problems = problemsOf("{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}");
    EXPECT_NE(problems.find("bad.json:3: not valid JSON"), std::string::npos) << problems;
}

TEST_F(SceneFile, AReferenceToAnObjectWithoutTheComponentIsAnError) {
    std::string problems = problemsOf(R"({"objects": [
        {"name": "Plain"},
        {"name": "T", "components": [{"type": "textAnimation", "dailog": "/Plain"}]}]})");
    EXPECT_NE(problems.find("object /Plain has no Label"), std::string::npos) << problems;
}

TEST_F(SceneFile, ABadSceneInTheBuildListIsLoggedAndTheRunningSceneStays) {
    testing_support::TestEngine t;
    t->scenes().setBuildList(
        {{"Broken", [] { return rt::loadSceneText("{\"objects\": 3}", "broken.json"); }}});
    t.open(std::make_unique<rt::Scene>("Current"));
    t->scenes().load("Broken");
    t.frames(2);
    EXPECT_EQ(t->activeScene()->name(), "Current");
    bool logged = false;
    for (const auto& l : t->log().lines())
        if (l.level == rt::LogLevel::Error && l.text.find("broken.json") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
}

TEST_F(SceneFile, AnIncludeIsComparedInItsPlainFormSoEveryCycleIsFoundWithItsChain) {
    testing_support::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path();
    auto write = [&](const std::string& name, const std::string& include) {
        scratch.write(name, "{\"objects\": [{\"include\": \"" + include + "\"}]}");
    };
    write("self.json", "./self.json");
    write("loop.json", "parts/back.json");
    write("parts/back.json", "../parts/./../loop.json");
    const std::string d = dir.generic_string();
    struct Case {
        const char* file;
        std::string problem;
    };
    const Case cases[] = {
        {"self.json",
         d + "/self.json:1: include cycle: " + d + "/self.json -> " + d + "/self.json"},
        {"loop.json", d + "/parts/back.json:1: include cycle: " + d + "/loop.json -> " + d +
                          "/parts/back.json -> " + d + "/loop.json"},
    };
    for (const Case& c : cases) {
        std::string problems;
        try {
            rt::loadSceneFile((dir / c.file).string());
        } catch (const rt::SceneLoadError& e) {
            problems = e.what();
        }
        EXPECT_EQ(problems, c.problem) << c.file;
    }
}

// Content reads only its own folder: an include that leads out of the folder the scene was
// loaded from, a device or folder in place of a file, or a file over the size limit is an
// error naming the include and its file, and nothing of it is read.
TEST_F(SceneFile, IncludesStayInTheContentFolderAndReadOnlyRegularFilesWithinTheSizeLimit) {
    testing_support::ScratchDir scratch;
    const std::string d = scratch.path().generic_string();
    scratch.write("outside.json", R"({"objects": [{"name": "Outside"}]})");
    scratch.write("content/big.json",
                  "{\"objects\": [], \"comment\": \"" + std::string(200, 'x') + "\"}");
    scratch.write("content/levels/ok.json", R"({"objects": [{"name": "Inside"}]})");
    std::filesystem::create_directories(scratch.path() / "content/folder.json");
    std::filesystem::create_symlink("/dev/zero", scratch.path() / "content/zero.json");
    auto top = [&](const std::string& include) {
        return scratch.write("content/top.json",
                             "{\"objects\": [{\"include\": \"" + include + "\"}]}");
    };
    rt::SceneFileOptions options;
    options.maxFileBytes = 100;
    struct Case {
        std::string include;
        std::string problem;  // empty: loads
    };
    const std::string where = d + "/content/top.json:1: ";
    const Case cases[] = {
        {"levels/../levels/ok.json", ""},
        {"../outside.json", where +
                                "the include \"../outside.json\" leads outside the content "
                                "folder " +
                                d + "/content/"},
        {"levels/../../../../../../../../dev/zero",
         where +
             "the include \"levels/../../../../../../../../dev/zero\" leads outside the "
             "content folder " +
             d + "/content/"},
        {"zero.json", where + "cannot read the included file \"" + d +
                          "/content/zero.json\": not a regular file"},
        {"folder.json", where + "cannot read the included file \"" + d +
                            "/content/folder.json\": not a regular file"},
        {"big.json", where + "cannot read the included file \"" + d +
                         "/content/big.json\": 230 bytes, over the limit of 100"},
    };
    for (const Case& c : cases) {
        std::string problems;
        try {
            rt::loadSceneFile(top(c.include), options);
        } catch (const rt::SceneLoadError& e) {
            problems = e.what();
        }
        EXPECT_EQ(problems, c.problem) << c.include;
    }

    // The top file itself is held to the limit before it is read.
    options.maxFileBytes = 10;
    try {
        rt::loadSceneFile(top("levels/ok.json"), options);
        ADD_FAILURE() << "a file over the limit loaded";
    } catch (const rt::SceneLoadError& e) {
        EXPECT_EQ(std::string(e.what()), d + "/content/top.json: cannot read the scene file: " +
                                             "44 bytes, over the limit of 10");
    }
}

TEST_F(SceneFile, ProblemsInIncludedFilesAndBindingsNameTheirOwnFileAndLine) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "scene_lines";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "part.json") << R"({"objects": [
  {"name": "Kid",
   "children": [
     {"name": "Deep", "scale": "big"}
   ]}
]})";
    std::ofstream(dir / "top.json") << R"({"objects": [
  {"name": "Root", "children": [{"include": "part.json"}]},
  {"name": "Go", "components": [{"type": "Button", "onClick": [
     {"target": "/Root", "component": "SceneObject", "operation": "SetActive", "argument": true},
     {"target": "/Missing", "operation": "SetActive"}
  ]}]}
]})";
    std::string problems;
    try {
        rt::loadSceneFile((dir / "top.json").string());
    } catch (const rt::SceneLoadError& e) {
        problems = e.what();
    }
    const std::string d = dir.generic_string();
    EXPECT_NE(problems.find(d + "/part.json:4: /Root/Kid/Deep: \"scale\" must be"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find(d + "/top.json:5: /Go: Button.onClick: binding 1: no object at"),
              std::string::npos)
        << problems;
}

TEST_F(SceneFile, NestingPastTheLimitIsRefusedWithItsLineAndADeepHierarchyWithinItLoads) {
    // 20,000 lists inside one another, opened on line 3.
    std::string deep = "{\n\"objects\": [],\n\"comment\": " + std::string(20000, '[') +
                       std::string(20000, ']') + "}";
    EXPECT_EQ(problemsOf(deep), "bad.json:3: not valid JSON: objects and lists nest deeper than " +
                                    std::to_string(rt::kMaxJsonNesting) + " levels");

    // Brackets inside a text do not count.
    std::string quoted = "{\"objects\": [], \"comment\": \"" + std::string(2000, '[') + "\"}";
    EXPECT_EQ(problemsOf(quoted), "");

    // An object 60 deep in the hierarchy nests 180 levels of JSON.
    std::string chain;
    for (int i = 0; i < 60; ++i)
        chain += "{\"name\": \"N\", \"children\": [";
    chain += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < 60; ++i)
        chain += "]}";
    auto scene = rt::loadSceneText("{\"objects\": [" + chain + "]}", "deep.json");
    std::string path;
    for (int i = 0; i < 60; ++i)
        path += "/N";
    EXPECT_NE(scene->findPath(path + "/Leaf"), nullptr);
}

TEST_F(SceneFile, AFileRewrittenOnDiskIsReadAgainEvenWithTheSameSizeAndTime) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "scene_reread";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path top = dir / "top.json";
    std::ofstream(top) << R"({"objects": [{"include": "part.json"}]})";
    const fs::file_time_type stamp = fs::file_time_type::clock::now();
    auto writePart = [&](const std::string& text) {
        std::ofstream(dir / "part.json", std::ios::trunc) << text;
        fs::last_write_time(dir / "part.json", stamp);
    };
    for (const char* name : {"AAAA", "BBBB"}) {
        writePart(std::string(R"({"objects": [{"name": ")") + name + "\"}]}");
        EXPECT_NE(rt::loadSceneFile(top.string())->findPath(std::string("/") + name), nullptr);
    }
    writePart("{\"objects\": [");
    EXPECT_THROW(rt::loadSceneFile(top.string()), rt::SceneLoadError);
}

}  // namespace

namespace {

// Positions, rotations and scales take whole, negative and decimal numbers alike, and a
// scale may be one number; anything else is reported with its line and object.
TEST_F(SceneFile, TransformNumbersOfEveryKindAndBadShapes) {
    auto scene = rt::loadSceneText(R"({"objects": [
        {"name": "A", "position": [1, -2, 0.5], "scale": 2},
        {"name": "B", "position": [18446744073709551615, 0, -0.25], "scale": [1, 2.5, 3]}
    ]})",
                                   "good.json");
    const rt::SceneObject* a = scene->findPath("/A");
    const rt::SceneObject* b = scene->findPath("/B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->localPosition(), rt::Vec3(1.0f, -2.0f, 0.5f));
    EXPECT_EQ(a->localScale(), rt::Vec3(2.0f));
    EXPECT_EQ(b->localPosition(), rt::Vec3(18446744073709551615.0f, 0.0f, -0.25f));
    EXPECT_EQ(b->localScale(), rt::Vec3(1.0f, 2.5f, 3.0f));

    std::string problems = problemsOf(R"({"objects": [
        {"name": "C", "position": [1, "2", 3]},
        {"name": "D", "rotation": [0, 90]},
        {"name": "E", "scale": "big"},
        {"name": "F", "position": [1, 2, 3, 4]},
        {"name": "G", "components": [{"type": "textAnimation", "TypingSpeed": [1]}]}
    ]})");
    for (const char* expected : {"bad.json:2: /C: \"position\" must be [x, y, z]",
                                 "bad.json:3: /D: \"rotation\" must be Euler angles",
                                 "bad.json:4: /E: \"scale\" must be [x, y, z] or one number",
                                 "bad.json:5: /F: \"position\" must be [x, y, z]",
                                 "bad.json:6: /G: textAnimation.TypingSpeed: expected a number"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
}

}  // namespace
