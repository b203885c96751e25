// The binding layer: fields and operations by name, their errors, static fields across
// runs, and buttons calling operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Invoke.h"
#include "runtime/Reflection.h"
#include "runtime/SceneFile.h"
#include "runtime/Script.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

enum class Mode { First, Second };

class ReflProbe : public rt::Script {
    RT_TYPE(ReflProbe)
  public:
    int32_t count = 0;
    float speed = 0.0f;
    bool on = false;
    std::string title;
    rt::Vec3 where{0.0f};
    rt::SceneObject* target = nullptr;
    rt::Label* label = nullptr;
    Mode mode = Mode::First;
    std::vector<int32_t> levels;
    std::vector<rt::Label*> labels;
    static int32_t unlocked;

    std::vector<std::string> calls;
    void Clear() { calls.push_back("Clear"); }
    void Add(int32_t n) { calls.push_back("Add " + std::to_string(n)); }
    void Name(const std::string& s) { calls.push_back("Name " + s); }
    void Show(rt::SceneObject* o) {
        calls.push_back("Show " + (o ? o->path() : std::string("null")));
    }

    static void registerType() {
        rt::TypeRegistry::global()
            .add<ReflProbe>()
            .field("count", &ReflProbe::count)
            .field("speed", &ReflProbe::speed)
            .field("on", &ReflProbe::on)
            .field("title", &ReflProbe::title)
            .field("where", &ReflProbe::where)
            .field("target", &ReflProbe::target)
            .field("label", &ReflProbe::label)
            .field("mode", &ReflProbe::mode)
            .field("levels", &ReflProbe::levels)
            .field("labels", &ReflProbe::labels)
            .staticField("unlocked", &ReflProbe::unlocked)
            .op("Clear", &ReflProbe::Clear)
            .op("Add", &ReflProbe::Add)
            .op("Name", &ReflProbe::Name)
            .op("Show", &ReflProbe::Show);
    }
};
int32_t ReflProbe::unlocked = 0;

// A second script with an operation of the same name as ReflProbe's.
class ReflTwin : public rt::Script {
    RT_TYPE(ReflTwin)
  public:
    int shows = 0;
    void Show(rt::SceneObject*) { ++shows; }
    static void registerType() {
        rt::TypeRegistry::global().add<ReflTwin>().op("Show", &ReflTwin::Show);
    }
};

template <typename Fn>
std::string errorOf(Fn fn) {
    try {
        fn();
    } catch (const rt::ReflectionError& e) {
        return e.what();
    }
    return "no error";
}

class Reflection : public ::testing::Test {
  protected:
    void SetUp() override {
        ReflProbe::registerType();
        ReflTwin::registerType();
        auto scene = std::make_unique<rt::Scene>("s");
        probeObject = &scene->createObject("Probe");
        probe = &probeObject->addComponent<ReflProbe>();
        textObject = &scene->createObject("Text");
        text = &textObject->addComponent<rt::Label>();
        plain = &scene->createObject("Plain");
        t.open(std::move(scene));
    }
    TestEngine t;
    rt::SceneObject* probeObject = nullptr;
    ReflProbe* probe = nullptr;
    rt::SceneObject* textObject = nullptr;
    rt::Label* text = nullptr;
    rt::SceneObject* plain = nullptr;
};

TEST_F(Reflection, FieldsAreWrittenAndReadByName) {
    using L = rt::Value::List;
    struct Case {
        const char* field;
        rt::Value in;
        rt::Value out;  // as read back
    };
    const Case cases[] = {
        {"count", int32_t(7), int32_t(7)},
        {"speed", int32_t(2), 2.0f},  // a whole number is a fine float
        {"on", true, true},
        {"title", "Level 1", "Level 1"},
        {"where", L{1, 2.5f, -3}, rt::Vec3(1.0f, 2.5f, -3.0f)},
        {"target", plain, plain},
        {"target", rt::Value(), static_cast<rt::SceneObject*>(nullptr)},
        {"label", textObject, textObject},  // the object stands for its label
        {"mode", int32_t(1), int32_t(1)},
        {"levels", L{3, 1, 2}, L{3, 1, 2}},
        {"labels", L{textObject, rt::Value()},
         L{textObject, static_cast<rt::SceneObject*>(nullptr)}},
    };
    for (const Case& c : cases) {
        rt::setField(*probe, c.field, c.in);
        EXPECT_EQ(rt::getField(*probe, c.field), c.out) << c.field << " = " << c.in.describe();
    }
    EXPECT_EQ(probe->label, text);
    EXPECT_EQ(probe->mode, Mode::Second);
    EXPECT_EQ(probe->labels, (std::vector<rt::Label*>{text, nullptr}));
}

TEST_F(Reflection, WrongKindsAndUnknownNamesAreErrorsThatNameTheTypeAndTheField) {
    using L = rt::Value::List;
    struct Case {
        const char* field;
        rt::Value in;
        const char* message;
    };
    const Case cases[] = {
        {"count", "x", "ReflProbe.count: expected an integer, got text \"x\""},
        {"count", 1.5f, "ReflProbe.count: expected an integer, got float 1.5"},
        {"on", int32_t(1), "ReflProbe.on: expected true or false, got integer 1"},
        {"where", L{1, 2}, "ReflProbe.where: expected a 3-vector [x, y, z], got list [1, 2]"},
        {"label", plain, "ReflProbe.label: object /Plain has no Label"},
        {"target", "Plain", "ReflProbe.target: expected an object, got text \"Plain\""},
        {"levels", L{1, "a"}, "ReflProbe.levels: entry 1: expected an integer, got text \"a\""},
        {"labels", textObject, "ReflProbe.labels: expected a list, got /Text"},
        {"nope", int32_t(1), "ReflProbe has no field \"nope\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { rt::setField(*probe, c.field, c.in); }), c.message);
    EXPECT_EQ(probe->count, 0);  // a failed write leaves the field alone
    EXPECT_EQ(errorOf([&] { rt::getField(*probe, "nope"); }), "ReflProbe has no field \"nope\"");
    EXPECT_EQ(errorOf([] { rt::setStaticField("ReflProbe", "count", int32_t(1)); }),
              "ReflProbe.count is not static; it needs an instance");
    EXPECT_EQ(errorOf([] { rt::getStaticField("Nope", "x"); }),
              "unknown component or script type \"Nope\"");
}

TEST_F(Reflection, StaticFieldsAreSharedAndStartAgainWithEachNewEngine) {
    rt::setStaticField("ReflProbe", "unlocked", int32_t(5));
    EXPECT_EQ(ReflProbe::unlocked, 5);
    EXPECT_EQ(rt::getField(*probe, "unlocked"), rt::Value(int32_t(5)));  // through an instance too
    rt::setField(*probe, "unlocked", int32_t(6));
    EXPECT_EQ(rt::getStaticField("ReflProbe", "unlocked"), rt::Value(int32_t(6)));

    TestEngine nextRun;
    EXPECT_EQ(ReflProbe::unlocked, 0);
}

TEST_F(Reflection, OperationsAreCalledByNameWithAtMostOneArgumentOfTheirKind) {
    rt::callOperation(*probe, "Clear", rt::Value());
    rt::callOperation(*probe, "Add", int32_t(2));
    rt::callOperation(*probe, "Name", "HOME");
    rt::callOperation(*probeObject, "", "Show", plain);  // the only script with that operation
    rt::callOperation(*probeObject, "ReflProbe", "Show", rt::Value());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Clear", "Add 2", "Name HOME", "Show /Plain",
                                                      "Show null"}));

    struct Case {
        const char* op;
        rt::Value arg;
        const char* message;
    };
    const Case cases[] = {
        {"Clear", int32_t(1), "ReflProbe on /Probe: Clear takes no argument"},
        {"Add", rt::Value(), "ReflProbe on /Probe: Add needs an argument (int)"},
        {"Add", "two",
         "ReflProbe on /Probe: argument of Add: expected an integer, got text \"two\""},
        {"Name", int32_t(3),
         "ReflProbe on /Probe: argument of Name: expected a text, got integer 3"},
        {"Nope", rt::Value(), "ReflProbe has no operation \"Nope\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { rt::callOperation(*probe, c.op, c.arg); }), c.message);
    EXPECT_EQ(errorOf([&] { rt::callOperation(*probeObject, "Label", "Add", int32_t(1)); }),
              "/Probe has no Label");
    EXPECT_EQ(errorOf([&] { rt::callOperation(*probeObject, "", "Nope", rt::Value()); }),
              "/Probe has no script with an operation \"Nope\"");
    EXPECT_EQ(errorOf([&] { rt::callOperation(*plain, "SceneObject", "SetActive", "no"); }),
              "/Plain: argument of SetActive: expected true or false, got text \"no\"");
    EXPECT_EQ(probe->calls.size(), 5u);

    rt::callOperation(*plain, "SceneObject", "SetActive", false);
    EXPECT_FALSE(plain->activeSelf());
}

TEST_F(Reflection, AButtonCallsItsBindingsOnlyWhenShownAndInteractable) {
    auto& button = plain->addComponent<rt::Button>();
    button.onClick = {{probeObject, "ReflProbe", "Add", int32_t(1)},
                      {probeObject, "ReflProbe", "Nope", rt::Value()},
                      {probeObject, "ReflProbe", "Clear", rt::Value()}};

    button.setInteractable(false);
    EXPECT_EQ(button.press(), rt::PressResult::NotInteractable);
    button.setInteractable(true);
    plain->setActive(false);
    EXPECT_EQ(button.press(), rt::PressResult::Hidden);
    EXPECT_TRUE(probe->calls.empty());

    plain->setActive(true);
    EXPECT_EQ(button.press(), rt::PressResult::Pressed);
    // A binding that does not fit is reported; the ones after it still run.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Add 1", "Clear"}));
    EXPECT_TRUE(t->log().contains("button /Plain: ReflProbe has no operation \"Nope\""));
}

TEST_F(Reflection, AnOperationThatTwoComponentsHaveIsAnErrorNamingBothForEveryCaller) {
    auto& twin = probeObject->addComponent<ReflTwin>();
    const std::string both =
        "/Probe: both ReflProbe and ReflTwin have an operation \"Show\"; say which component to "
        "call";
    EXPECT_EQ(errorOf([&] { rt::resolveOperation(*probeObject, "", "Show"); }), both);
    EXPECT_EQ(errorOf([&] { rt::callOperation(*probeObject, "", "Show", rt::Value()); }), both);
    // Named, either one is called.
    rt::callOperation(*probeObject, "ReflTwin", "Show", rt::Value());
    EXPECT_EQ(twin.shows, 1);
    EXPECT_TRUE(probe->calls.empty());

    // A scene file's button is bound when the scene loads: the same case fails the load.
    std::string problems;
    try {
        rt::loadSceneText(R"({"objects": [
            {"name": "Probe", "components": [{"type": "ReflProbe"}, {"type": "ReflTwin"}]},
            {"name": "Go", "components": [{"type": "Button", "onClick": [
                {"target": "/Probe", "operation": "Show"}]}]},
            {"name": "Later", "components": [
                {"type": "TimedEvent", "delay": 1, "target": "/Probe", "operation": "Show"},
                {"type": "TriggerEvent", "target": "/Probe", "component": "ReflProbe",
                 "operation": "Add"}]}]})",
                          "twins.json");
    } catch (const rt::SceneLoadError& e) {
        problems = e.what();
    }
    // Trigger and timed events are held to the same rule, and call with no argument.
    EXPECT_EQ(problems, "twins.json:4: /Go: Button.onClick: binding 0: " + both +
                            "\ntwins.json:6: /Later: TimedEvent.operation: " + both +
                            "\ntwins.json:7: /Later: TriggerEvent.operation: Add needs an "
                            "argument (int)");
}

}  // namespace
