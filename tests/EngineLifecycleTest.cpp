#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Reflection.h"
#include "runtime/Script.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

std::vector<std::string> journal;

// Writes every reaction it gets into the journal.
class Recorder : public rt::Script {
    RT_TYPE(Recorder)
public:
    std::string tagName = "?";
    void onCreate() override { journal.push_back(tagName + ".create"); }
    void onEnable() override { journal.push_back(tagName + ".enable"); }
    void onFirstFrame() override { journal.push_back(tagName + ".first"); }
    void onFrame() override {
        if (logFrames) journal.push_back(tagName + ".frame");
    }
    void onDisable() override { journal.push_back(tagName + ".disable"); }
    void onDestroy() override { journal.push_back(tagName + ".destroy"); }
    bool logFrames = false;
};

void registerRecorder() { rt::TypeRegistry::global().add<Recorder>().field("tagName", &Recorder::tagName); }

Recorder& addRecorder(rt::SceneObject& o, const std::string& name) {
    auto& r = o.addComponent<Recorder>();
    r.tagName = name;
    return r;
}

class EngineLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        journal.clear();
    }
    TestEngine t;
};

TEST_F(EngineLifecycle, EveryCreationOfASceneRunsBeforeAnyFirstFrame) {
    auto scene = std::make_unique<rt::Scene>("s");
    auto& a = scene->createObject("A");
    auto& b = scene->createObject("B", &a);
    addRecorder(a, "a");
    addRecorder(b, "b");
    t.open(std::move(scene));
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "a.first", "b.first"}));
}

TEST_F(EngineLifecycle, EnableAndDisableRunDownTheHierarchy) {
    auto scene = std::make_unique<rt::Scene>("s");
    auto& a = scene->createObject("A");
    auto& b = scene->createObject("B", &a);
    addRecorder(b, "b");
    t.open(std::move(scene));
    t.frames(1);
    journal.clear();
    a.setActive(false);
    EXPECT_EQ(journal, std::vector<std::string>{"b.disable"});
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    a.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.disable", "b.enable"}));
}

TEST_F(EngineLifecycle, ScriptsUnderAnInactiveObjectWaitUntilItFirstShows) {
    auto scene = std::make_unique<rt::Scene>("s");
    auto& panel = scene->createObject("Panel");
    auto& text = scene->createObject("Text", &panel);
    addRecorder(text, "t");
    panel.setActive(false);
    t.open(std::move(scene));
    t.frames(3);
    EXPECT_TRUE(journal.empty());
    panel.setActive(true);
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"t.create", "t.enable", "t.first"}));
}

TEST_F(EngineLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto scene = std::make_unique<rt::Scene>("s");
    auto& a = scene->createObject("A");
    auto& r = addRecorder(a, "a");
    r.logFrames = true;
    t.open(std::move(scene));
    t.frames(1);
    a.destroy();
    EXPECT_FALSE(a.destroyed());
    t.frames(1);
    EXPECT_TRUE(a.destroyed());
    EXPECT_EQ(t->find("A"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.first", "a.frame", "a.frame",
                                                 "a.disable", "a.destroy"}));
}

}  // namespace
