/*
 * Drives a test engine frame by frame and checks which script reactions run, in what order and at
 * which moment. The scripts defined here append a line to one shared journal from their reactions,
 * and a test compares the whole journal with the expected list, so an extra, missing or swapped
 * call fails it. A test builds a scene, adds scripts, hands the scene to the engine and then steps
 * frames. Where only later events matter, the journal is cleared first; otherwise the expected
 * list also repeats the earlier lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Reflection.h"
#include "runtime/Script.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Shared by the scripts and tests here, so it has to be emptied before each test; lines left by an
// earlier one would break the exact comparisons.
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
        if (logFrames)
            journal.push_back(tagName + ".frame");
    }
    void onDisable() override { journal.push_back(tagName + ".disable"); }
    void onDestroy() override { journal.push_back(tagName + ".destroy"); }
    // Off by default, so that a test about creation or enabling gets no line per frame; a test
    // that counts frames turns it on.
    bool logFrames = false;
};

void registerRecorder() {
    rt::TypeRegistry::global().add<Recorder>().field("tagName", &Recorder::tagName);
}

// Writes one line per reaction of a frame, plus the routine step and the delayed call it
// schedules on its first frame, so one frame shows the whole order.
class OrderProbe : public rt::Script {
    RT_TYPE(OrderProbe)
  public:
    void onFirstFrame() override {
        journal.push_back("first");
        startRoutine(step(), "step");
        // Even with a delay of zero the call does not run in the frame that asks for it: its line
        // first appears in the second frame, after the routine's.
        invoke("Called", 0.0f);
    }
    void onPhysicsStep() override { journal.push_back("physics"); }
    void onFrame() override { journal.push_back("frame"); }
    void onAfterFrame() override { journal.push_back("after-frame"); }
    void onGui() override { journal.push_back("gui"); }
    void Called() { journal.push_back("delayed-call"); }
    // Suspends before it writes anything, so the routine's line belongs to the frame after the one
    // that started it.
    rt::Routine step() {
        co_await rt::nextFrame();
        journal.push_back("routine");
    }
    static void registerType() {
        // Called is registered under the same name that invoke is given on the first frame.
        rt::TypeRegistry::global().add<OrderProbe>().op("Called", &OrderProbe::Called);
    }
};

// Fails in the reaction its object's name asks for.
class Thrower : public rt::Script {
    RT_TYPE(Thrower)
  public:
    void onFirstFrame() override {
        // The object's name picks the failure, so one class serves both cases and an object with
        // another name, such as Root, runs without throwing.
        if (gameObject()->name() == "BadStart")
            throw std::runtime_error("no target set");
    }
    void onFrame() override {
        if (gameObject()->name() == "BadFrame")
            throw std::runtime_error("boom");
    }
};

// Types that each have some of the pass reactions: the passes go over a type only for the
// reactions it has, its own or inherited.
class GuiOnly : public rt::Script {
    RT_TYPE(GuiOnly)
  public:
    // Writes the object's name rather than the class, so the journal shows the order of objects
    // within a pass.
    void onGui() override { journal.push_back(gameObject()->name() + ".gui"); }
};
// Its gui reaction is inherited and its frame reaction its own; both must count as reactions of
// this type.
class GuiAndFrame : public GuiOnly {
    RT_TYPE(GuiAndFrame)
  public:
    void onFrame() override { journal.push_back(gameObject()->name() + ".frame"); }
};
// Derived without a type of its own: it still gets every reaction it has.
class AfterFrameToo : public GuiAndFrame {
  public:
    void onAfterFrame() override { journal.push_back(gameObject()->name() + ".after"); }
};
class Quiet : public rt::Script {
    RT_TYPE(Quiet)
};

// The returned reference lets a test switch on logFrames or disable the script before the scene
// opens.
Recorder& addRecorder(rt::SceneObject& o, const std::string& name) {
    auto& r = o.addComponent<Recorder>();
    r.tagName = name;
    return r;
}

class EngineLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRecorder();
        OrderProbe::registerType();
        rt::TypeRegistry::global().add<Thrower>();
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
    // Creation and enabling go object by object, parent before child, while first frames wait
    // until both objects are through.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable",
                                                 "a.first", "b.first"}));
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
    // Nothing steps a frame after setActive, so the reaction must run inside the call. A has no
    // script of its own; the change reaches B, which keeps its own active flag but is no longer
    // active in the hierarchy.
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
    // Three frames pass while the panel is hidden, and not even onCreate has run.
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
    // destroy only marks the object here. It still gets the next frame, which accounts for the
    // second a.frame, and only then its disable and destroy.
    EXPECT_FALSE(a.destroyed());
    t.frames(1);
    EXPECT_TRUE(a.destroyed());
    EXPECT_EQ(t->find("A"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.first", "a.frame",
                                                 "a.frame", "a.disable", "a.destroy"}));
}

TEST_F(EngineLifecycle, OneFrameRunsItsReactionsInTheFrameOrder) {
    auto scene = std::make_unique<rt::Scene>("s");
    scene->createObject("P").addComponent<OrderProbe>();
    t.open(std::move(scene));
    t.frames(1, 0.02f);  // exactly one physics step per frame
    // The routine and the delayed call are scheduled in this frame but leave no line yet; they
    // appear in the second frame, between frame and after-frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first", "physics", "frame", "after-frame", "gui"}));
    journal.clear();
    t.frames(1, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "frame", "routine", "delayed-call",
                                                 "after-frame", "gui"}));
}

TEST_F(EngineLifecycle, EachPassCallsTheTypesThatHaveItsReactionInSceneOrder) {
    EXPECT_EQ(rt::passReactionsOf<Quiet>(), 0u);
    EXPECT_EQ(rt::passReactionsOf<GuiAndFrame>(), rt::kGuiReaction | rt::kFrameReaction);
    auto scene = std::make_unique<rt::Scene>("s");
    scene->createObject("A").addComponent<GuiAndFrame>();
    scene->createObject("B").addComponent<Quiet>();
    scene->createObject("C").addComponent<GuiOnly>();
    rt::SceneObject& d = scene->createObject("D");
    // The component is handed over as a finished object whose class has no RT_TYPE of its own, yet
    // its after-frame reaction must be found.
    d.addComponent(std::make_unique<AfterFrameToo>());
    t.open(std::move(scene));
    t.frames(1);
    // Each pass finishes for the whole scene before the next begins: both frame lines, then D's
    // after-frame, then the gui lines in scene order.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.frame", "D.frame", "D.after", "A.gui", "C.gui",
                                                 "D.gui"}));
    // Added, hidden and destroyed during play: the lists follow.
    journal.clear();
    rt::SceneObject& e = t->activeScene()->createObject("E");
    e.addComponent<GuiOnly>();
    t->find("A")->setActive(false);
    t.frames(1);
    // Hiding A removes both its frame and its gui line, and E, created last, comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"D.frame", "D.after", "C.gui", "D.gui", "E.gui"}));
    journal.clear();
    d.destroy();  // gone at the end of the frame
    t.frames(2);
    // The first of the two frames still includes D; the second has only the gui lines of C and E.
    EXPECT_EQ(journal, (std::vector<std::string>{"D.frame", "D.after", "C.gui", "D.gui", "E.gui",
                                                 "C.gui", "E.gui"}));
}

TEST_F(EngineLifecycle, ADisabledScriptIsCreatedButNotEnabledOrStartedUntilEnabled) {
    auto scene = std::make_unique<rt::Scene>("s");
    auto& panel = scene->createObject("Panel");
    auto& r = addRecorder(scene->createObject("Text", &panel), "t");
    r.logFrames = true;
    r.setEnabled(false);
    panel.setActive(false);
    t.open(std::move(scene));
    t.frames(1);
    EXPECT_TRUE(journal.empty());
    panel.setActive(true);
    t.frames(2);
    // Showing the panel creates the script although it is disabled, but two frames bring neither
    // enable nor first frame.
    EXPECT_EQ(journal, std::vector<std::string>{"t.create"});
    r.setEnabled(true);
    // Enabling reacts at once, without a frame; the first-frame reaction waits for the next frame
    // and precedes its frame reaction.
    EXPECT_EQ(journal, (std::vector<std::string>{"t.create", "t.enable"}));
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"t.create", "t.enable", "t.first", "t.frame"}));
}

TEST_F(EngineLifecycle, DestroyingAParentDuringAFrameEndsItsChildrenAtTheEndOfThatFrame) {
    auto scene = std::make_unique<rt::Scene>("s");
    auto& parent = scene->createObject("Parent");
    auto& child = scene->createObject("Child", &parent);
    addRecorder(parent, "p");
    auto& c = addRecorder(child, "c");
    c.logFrames = true;
    t.open(std::move(scene));
    t.frames(1);
    journal.clear();
    parent.destroy();
    t.frames(1);  // the child still has this frame
    // The parent has frame logging off, so only the child's frame line shows. Both objects are
    // disabled, parent first, before either is destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.frame", "p.disable", "c.disable", "p.destroy",
                                                 "c.destroy"}));
    EXPECT_TRUE(child.destroyed());
    journal.clear();
    t.frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineLifecycle, ObjectsKeptAcrossLoadsSurviveASceneReplacement) {
    auto first = std::make_unique<rt::Scene>("first");
    auto& keeper = first->createObject("Music");
    auto& kept = addRecorder(first->createObject("Player", &keeper), "kept");
    addRecorder(first->createObject("Level"), "level");
    t.open(std::move(first));
    t->keepAcrossLoads(*kept.gameObject());  // a child: its whole root goes along
    t.frames(1);
    journal.clear();
    kept.logFrames = true;

    t.open(std::make_unique<rt::Scene>("second"));
    // The old scene's objects end during the open itself, before another frame runs. The kept
    // script gets no disable, and later no second create or first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"level.disable", "level.destroy"}));
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"level.disable", "level.destroy", "kept.frame"}));
    EXPECT_EQ(t->find("Music"), &keeper);
    EXPECT_EQ(t->find("Level"), nullptr);
    // Keeping the child moved its root Music, the same object as before, into the persistent
    // scene.
    EXPECT_EQ(&keeper.scene(), &t->persistentScene());
}

TEST_F(EngineLifecycle, AFailingReactionIsLoggedWithWhatAndWhereAndTheGameGoesOn) {
    auto scene = std::make_unique<rt::Scene>("s");
    scene->createObject("BadStart").addComponent<Thrower>();
    scene->createObject("Root").addComponent<Thrower>();
    // Placed under Root so that the logged path has two levels, /Root/BadFrame.
    scene->createObject("BadFrame", scene->findPath("/Root")).addComponent<Thrower>();
    auto& after = addRecorder(scene->createObject("After"), "after");
    after.logFrames = true;
    t.open(std::move(scene));
    t.frames(2);
    EXPECT_TRUE(
        t->log().contains("first-frame reaction of Thrower on /BadStart failed: no target set"));
    // Two frames give two entries: a script that throws is still called in the next frame.
    EXPECT_EQ(t->log().count("frame reaction of Thrower on /Root/BadFrame failed: boom"), 2u);
    // Counts only the frame lines, since the journal also holds this recorder's create, enable and
    // first lines. Two of them show that the failures before it cut neither frame short.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.frame"), 2);
}

}  // namespace
