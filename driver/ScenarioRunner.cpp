// Scenario files run against the real game (the commands: README.md). Index, in file order:
//   parseInt, parseFloat, wholeArg, literal, sameValue, wordsFrom   reading arguments
//   ScenarioRunner: frame, frames, waitSeconds, report, reportPanels, printUi
//                   (running frames and telling what changed)
//   run, forget, start, call, press, enter, set, answer, print     the commands
//   checkObject, checkComponent, checkNumber, expect              the checks' helpers
//   ScenarioTable::commands, ScenarioTable::checks   the tables of commands and checks
//                   (name, arguments, what each does, and its body)
//   scenarioHelp    the help text printed from the tables
#include "driver/ScenarioRunner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "driver/References.h"
#include "driver/ScenarioCommands.h"
#include "driver/UiPrinter.h"
#include "runtime/ChannelSettingsFile.h"
#include "runtime/Invoke.h"
#include "runtime/Reflection.h"
#include "runtime/Text.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"

namespace driver {

namespace {

constexpr double kFloatTolerance = 1e-4;

bool parseInt(const std::string& s, int32_t& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool parseFloat(const std::string& s, double& out) {
    if (s.empty())
        return false;
    // A number the game holds as a float: NaN, infinities and what overflows a float
    // (1e308) are no numbers here.
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}

// The i-th argument as a whole number or a number of at least `least`; otherwise the
// command fails with "<line>: <need>".
int32_t wholeArg(const Command& c, size_t i, const std::string& need, int32_t least = INT32_MIN) {
    int32_t v = 0;
    if (!parseInt(c.arg(i).text, v) || v < least)
        throw ScriptError(c.where() + ": " + need + ", got " + c.arg(i).text);
    return v;
}
float numberArg(const Command& c, size_t i, const std::string& need, double least = -HUGE_VAL,
                bool above = false) {
    double v = 0;
    if (!parseFloat(c.arg(i).text, v) || v < least || (above && v == least))
        throw ScriptError(c.where() + ": " + need + ", got " + c.arg(i).text);
    return static_cast<float>(v);
}

// A VALUE word as written: integer, float, true/false or text.
rt::Value literal(const Word& w) {
    if (w.quoted)
        return rt::Value(w.text);
    int32_t i;
    double d;
    if (w.text == "true")
        return rt::Value(true);
    if (w.text == "false")
        return rt::Value(false);
    if (parseInt(w.text, i))
        return rt::Value(i);
    if (parseFloat(w.text, d))
        return rt::Value(static_cast<float>(d));
    return rt::Value(w.text);
}

bool sameValue(const rt::Value& actual, const rt::Value& expected) {
    auto num = [](const rt::Value& v, double& out) {
        if (auto f = v.as<float>())
            return out = *f, true;
        if (auto i = v.as<int32_t>())
            return out = *i, true;
        return false;
    };
    double a, b;
    if (num(actual, a) && num(expected, b)) {
        if (actual.as<int32_t>() && expected.as<int32_t>())
            return *actual.as<int32_t>() == *expected.as<int32_t>();
        return std::fabs(a - b) <= kFloatTolerance;
    }
    return actual == expected;
}

std::string yesNo(bool b) {
    return b ? "true" : "false";
}

std::string wordsFrom(const Command& c, size_t first) {
    std::string out;
    for (size_t i = first; i < c.args(); ++i) {
        if (!out.empty())
            out += " ";
        out += c.arg(i).quoted ? "\"" + c.arg(i).text + "\"" : c.arg(i).text;
    }
    return out;
}

}  // namespace

ScenarioRunner::ScenarioRunner(game::GameSession& session, std::ostream& out)
    : session_(session), out_(out) {}

rt::Engine& ScenarioRunner::engine() {
    return session_.engine();
}

namespace {
// The processor time this thread has used: a frame's own work, whatever else the machine
// runs meanwhile.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

void ScenarioRunner::frame() {
    if (!timeFrames_) {
        engine().frame(dt_);
        return;
    }
    const rt::Scene* before = engine().activeScene();
    const double start = threadSeconds();
    engine().frame(dt_);
    const double took = threadSeconds() - start;
    const rt::Scene* scene = engine().activeScene();
    SlowestFrame& slowest = scene == before ? slowest_ : slowestLoad_;
    if (took > slowest.seconds)
        slowest = {took, scene ? scene->name() : std::string(), engine().time().unscaledTime};
}

void ScenarioRunner::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
        report();
    }
}

void ScenarioRunner::waitSeconds(double seconds) {
    double end = engine().time().unscaledTime + seconds - 1e-9;
    while (engine().time().unscaledTime < end) {
        frame();
        report();
    }
}

void ScenarioRunner::report() {
    rt::Scene* scene = engine().activeScene();
    if (scene && scene != lastScene_) {
        out_ << "== scene " << scene->name() << " (build index " << scene->buildIndex() << ")\n";
        lastScene_ = scene;
    }
    reportPanels();
    // The records keep their latest entries; the counts are of every entry ever made.
    reportedPlacements_ = session_.channel().placementRecord().forEachSince(
        reportedPlacements_,
        [&](rt::AdPlacement p) { out_ << "   placement " << rt::placementName(p) << "\n"; });
    reportedAlerts_ = session_.channel().alertRecord().forEachSince(
        reportedAlerts_, [&](const std::string& a) { out_ << "   alert \"" << a << "\"\n"; });
    reportedLog_ = engine().log().tail().forEachSince(reportedLog_, [&](const rt::LogLine& l) {
        if (l.level == rt::LogLevel::Error)
            out_ << "   error: " << l.text << "\n";
    });
}

void ScenarioRunner::reportPanels() {
    // The panels are the children of the scene's root named "Canvas". Their names are
    // written into the list kept from the last frame's turn, so that a frame in which
    // nothing opened or closed makes no strings.
    std::vector<std::string>& shown = panelScratch_;
    size_t count = 0;
    auto add = [&](const std::string& name) {
        if (count < shown.size())
            shown[count].assign(name);
        else
            shown.push_back(name);
        ++count;
    };
    if (rt::Scene* scene = engine().activeScene())
        for (rt::SceneObject* root : scene->roots())
            if (root->name() == "Canvas" && root->activeInHierarchy())
                for (rt::SceneObject* panel : root->children())
                    if (panel->activeInHierarchy())
                        add(panel->name());
    shown.resize(count);
    if (engine().activeScene() != panelScene_) {
        panelScene_ = engine().activeScene();
        shownPanels_.clear();
    }
    if (shown == shownPanels_)
        return;
    for (const auto& p : shown)
        if (std::find(shownPanels_.begin(), shownPanels_.end(), p) == shownPanels_.end())
            out_ << "   panel " << p << " shown\n";
    for (const auto& p : shownPanels_)
        if (std::find(shown.begin(), shown.end(), p) == shown.end())
            out_ << "   panel " << p << " hidden\n";
    std::swap(shownPanels_, shown);
}

void ScenarioRunner::printUi() {
    printVisibleUi(engine(), out_);
}

void ScenarioRunner::run(const Command& c) {
    const CommandEntry* entry = findEntry(ScenarioTable::commands(), c.name());
    if (!entry)
        throw ScriptError(c.where() + ": unknown command \"" + c.name() + "\"");
    if (entry->needsGame && !started_)
        throw ScriptError(c.where() + ": \"" + c.name() +
                          "\" needs a running game: say start first");
    entry->run(*this, c);
}

void ScenarioRunner::setChannel(const Command& c, const std::string& name,
                                const std::string& value) {
    if (name == "language" && started_)
        throw ScriptError(c.where() + ": the language is fixed once the game runs");
    try {
        rt::setChannelSettingText(session_.channel().settings(), name, value, c.where());
    } catch (const rt::ChannelSettingsError& e) {
        throw ScriptError(e.what());
    }
}

void ScenarioRunner::forget() {
    checkedPlacements_ = session_.channel().placementRecord().endIndex();
    checkedAlerts_ = session_.channel().alertRecord().endIndex();
    checkedLog_ = engine().log().tail().endIndex();
}

void ScenarioRunner::start(const Command& c) {
    try {
        if (c.args() == 0) {
            session_.boot();
        } else {
            const std::string& s = c.arg(0).text;
            int32_t index;
            int i = parseInt(s, index) ? index : engine().scenes().indexOf(s);
            if (i < 0 || i >= engine().scenes().count())
                throw ScriptError(c.where() + ": no scene \"" + s + "\" in the build");
            session_.openScene(i);
        }
    } catch (const rt::SceneLoadError& e) {
        throw ScriptError(c.where() + ": the scene cannot be loaded:\n" + e.what());
    }
    started_ = true;
    report();
}

void ScenarioRunner::call(const Command& c) {
    const std::string& target = c.arg(0).text;
    const std::string& opName = c.arg(1).text;
    Resolved r = resolve(&engine(), target, c.where());
    rt::SceneObject* o = r.script ? nullptr : r.object();
    if (!r.script && !o)
        throw ScriptError(c.where() + ": call needs a script or an object, " + target + " is " +
                          r.value.describe());
    rt::Component* comp = nullptr;
    const rt::OperationInfo* op = nullptr;
    try {
        if (r.script) {
            comp = r.script;
            op = &comp->typeInfo().requireOperation(opName);
        } else {
            rt::ResolvedOperation found = rt::resolveOperation(*o, "", opName);
            comp = found.component;
            op = found.operation;
        }
        rt::checkOperationArgument(*op, c.args() == 3);
    } catch (const rt::ReflectionError& e) {
        throw ScriptError(c.where() + ": " + e.what());
    }
    rt::Value arg;
    if (c.args() == 3) {
        const Word& w = c.arg(2);
        arg = (op->arg.kind == rt::Kind::Object && !w.quoted)
                  ? resolve(&engine(), w.text, c.where()).value
                  : literal(w);
        if (op->arg.kind == rt::Kind::Text && !arg.as<std::string>())
            arg = rt::Value(w.text);
    }
    try {
        rt::callOperation(*comp, opName, arg);
    } catch (const rt::ReflectionError& e) {
        throw ScriptError(c.where() + ": " + e.what());
    }
    report();
}

void ScenarioRunner::press(const Command& c) {
    Resolved r = resolve(&engine(), c.arg(0).text, c.where());
    rt::SceneObject* o = r.object();
    rt::Button* b = o ? o->getComponent<rt::Button>() : nullptr;
    if (!b)
        throw ScriptError(c.where() + ": " + c.arg(0).text + " is not a button");
    switch (b->press()) {
        case rt::PressResult::Pressed:
            out_ << "   press " << o->path() << "\n";
            break;
        case rt::PressResult::Hidden:
            out_ << "   press " << o->path() << ": hidden, nothing happens\n";
            break;
        case rt::PressResult::NotInteractable:
            out_ << "   press " << o->path() << ": not interactable, nothing happens\n";
            break;
    }
    report();
}

void ScenarioRunner::enter(const Command& c) {
    rt::SceneObject* volume = resolve(&engine(), c.arg(0).text, c.where()).object();
    rt::SceneObject* who = resolve(&engine(), c.arg(1).text, c.where()).object();
    if (!volume || !who)
        throw ScriptError(c.where() + ": enter needs two objects");
    engine().sendTriggerEnter(*volume, *who);
    report();
}

void ScenarioRunner::set(const Command& c) {
    Resolved r = resolve(&engine(), c.arg(0).text, c.where());
    if (!r.field)
        throw ScriptError(c.where() + ": set needs Type.field, " + c.arg(0).text +
                          " is not a field");
    const Word& w = c.arg(1);
    rt::Value v = (r.field->type.kind == rt::Kind::Object && !w.quoted)
                      ? resolve(&engine(), w.text, c.where()).value
                      : literal(w);
    if (r.field->type.kind == rt::Kind::Text)
        v = rt::Value(w.text);
    try {
        r.field->set(r.staticField ? nullptr : r.script, v);
    } catch (const rt::ReflectionError& e) {
        throw ScriptError(c.where() + ": set " + c.arg(0).text + ": " + e.what());
    }
}

void ScenarioRunner::answer(const Command& c, bool granted) {
    bool ok = session_.channel().answerOldestRewarded(granted);
    check(c, ok, "a rewarded video waiting for an answer", "none is waiting");
}

void ScenarioRunner::check(const Command& c, bool ok, const std::string& expected,
                           const std::string& actual) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << "FAIL " << c.where() << ": " << wordsFrom(c, 0) << "\n     expected: " << expected
         << "\n     actual:   " << actual << "\n";
}

void ScenarioRunner::print(const Command& c) {
    Resolved r = resolve(&engine(), c.arg(0).text, c.where());
    out_ << "   " << c.arg(0).text << " = ";
    if (rt::SceneObject* o = r.object()) {
        out_ << o->path() << (o->activeSelf() ? " active" : " inactive")
             << (o->activeInHierarchy() ? ", visible" : ", not visible");
        if (auto* l = o->getComponent<rt::Label>())
            out_ << ", text \"" << l->text() << "\"";
        rt::Vec3 p = o->position();
        out_ << ", at " << rt::cat("(", p.x, ", ", p.y, ", ", p.z, ")");
    } else {
        out_ << r.value.describe();
    }
    out_ << "\n";
}

rt::SceneObject* ScenarioRunner::checkObject(const Command& c, size_t i) {
    const std::string& ref = checkArg(c, i).text;
    rt::SceneObject* o = resolve(started_ ? &engine() : nullptr, ref, c.where()).object();
    if (!o)
        throw ScriptError(c.where() + ": " + ref + " is not an object");
    return o;
}

template <typename T>
T& ScenarioRunner::checkComponent(const Command& c, size_t i, const char* missing) {
    rt::SceneObject* o = checkObject(c, i);
    T* component = o->getComponent<T>();
    if (!component)
        throw ScriptError(c.where() + ": " + o->path() + " " + missing);
    return *component;
}

double ScenarioRunner::checkNumber(const Command& c, size_t i) const {
    double d = 0;
    if (!parseFloat(checkArg(c, i).text, d))
        throw ScriptError(c.where() + ": expected a number, got " + checkArg(c, i).text);
    return d;
}

void ScenarioRunner::expect(const Command& c) {
    // The parser has checked the name and the number of words.
    findEntry(ScenarioTable::checks(), c.arg(0).text)->run(*this, c);
}

const CommandEntry* findEntry(const std::vector<CommandEntry>& table, std::string_view name) {
    for (const CommandEntry& entry : table)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const std::vector<CommandEntry>& ScenarioTable::commands() {
    using R = ScenarioRunner;
    static const std::vector<CommandEntry> table = {
        {"language", 1, 1, "en|zh", "before start: the device language",
         [](R& r, const Command& c) { r.setChannel(c, "language", c.arg(0).text); }, false},
        {"channel", 2, 2, "SETTING VALUE",
         "a channel setting (language, the ChannelInfo fields, rewarded, answer-delay)",
         [](R& r, const Command& c) { r.setChannel(c, c.arg(0).text, c.arg(1).text); }, false},
        {"dt", 1, 1, "SECONDS", "the frame time (1/60 unless set)",
         [](R& r, const Command& c) {
             r.dt_ = numberArg(c, 0, "dt needs seconds above 0", 0.0, true);
         },
         false},
        {"seed", 1, 1, "N", "the random seed",
         [](R& r, const Command& c) {
             int32_t s = wholeArg(c, 0, "seed needs a whole number");
             r.engine().random().seed(static_cast<uint64_t>(static_cast<uint32_t>(s)));
         },
         false},
        {"store", 2, 2, "KEY VALUE", "writes a value to the save store",
         [](R& r, const Command& c) {
             r.session_.store().write(c.arg(0).text,
                                      wholeArg(c, 1, "store needs a 32-bit whole number"));
         },
         false},
        {"start", 0, 1, "[SCENE]", "boots the game, or opens a scene by name or build index",
         [](R& r, const Command& c) { r.start(c); }, false},
        {"set", 2, 2, "REF.field VALUE", "sets a field", [](R& r, const Command& c) { r.set(c); },
         false},
        {"print", 1, 1, "REF|ui", "prints a value or an object, or the visible interface",
         [](R& r, const Command& c) {
             if (c.arg(0).text == "ui")
                 r.printUi();
             else
                 r.print(c);
         },
         false},
        {"ui", 0, 0, "", "prints the visible panels, labels, buttons and texts",
         [](R& r, const Command&) { r.printUi(); }, false},
        {"forget", 0, 0, "", "the placement, alert and log checks count from here",
         [](R& r, const Command&) { r.forget(); }, false},
        {"expect", 1, 100, "CHECK ...", "a check (below); a failed one is counted and reported",
         [](R& r, const Command& c) { r.expect(c); }, false},
        {"frames", 1, 1, "N", "runs N frames",
         [](R& r, const Command& c) { r.frames(wholeArg(c, 0, "frames needs a count", 0)); }},
        {"wait", 1, 1, "SECONDS", "runs frames for that many seconds of real time",
         [](R& r, const Command& c) { r.waitSeconds(numberArg(c, 0, "wait needs seconds", 0.0)); }},
        {"call", 2, 3, "REF OPERATION [VALUE]", "calls an operation of a script",
         [](R& r, const Command& c) { r.call(c); }},
        {"press", 1, 1, "REF", "presses a button", [](R& r, const Command& c) { r.press(c); }},
        {"enter", 2, 2, "VOLUME WHO", "WHO enters the trigger volume",
         [](R& r, const Command& c) { r.enter(c); }},
        {"axis", 2, 2, "NAME VALUE", "sets a virtual input axis",
         [](R& r, const Command& c) {
             r.engine().input().setAxis(c.arg(0).text, numberArg(c, 1, "axis needs a number"));
         }},
        {"pointer", 2, 2, "X Y", "moves the pointer",
         [](R& r, const Command& c) {
             const std::string need = "pointer needs two numbers";
             r.engine().input().setPointer(rt::Vec2(numberArg(c, 0, need), numberArg(c, 1, need)));
         }},
        {"grant", 0, 0, "", "grants the oldest rewarded video waiting for an answer",
         [](R& r, const Command& c) { r.answer(c, true); }},
        {"deny", 0, 0, "", "denies the oldest rewarded video waiting for an answer",
         [](R& r, const Command& c) { r.answer(c, false); }},
        {"timescale", 1, 1, "NUMBER", "sets the game-time scale",
         [](R& r, const Command& c) {
             r.engine().time().timeScale = numberArg(c, 0, "timescale needs a number >= 0", 0.0);
         }},
    };
    return table;
}

const std::vector<CommandEntry>& ScenarioTable::checks() {
    static constexpr auto activeCheck = [](ScenarioRunner& r, const Command& c) {
        const std::string& what = c.arg(0).text;
        rt::SceneObject* o = r.checkObject(c, 0);
        r.check(c, o->activeSelf() == (what == "active"), what,
                o->activeSelf() ? "active" : "inactive");
    };
    static constexpr auto visibleCheck = [](ScenarioRunner& r, const Command& c) {
        const std::string& what = c.arg(0).text;
        rt::SceneObject* o = r.checkObject(c, 0);
        r.check(c, o->activeInHierarchy() == (what == "visible"), what,
                o->activeInHierarchy() ? "visible" : "invisible");
    };
    static const std::vector<CommandEntry> table = {
        {"scene", 1, 1, "NAME|INDEX", "the running scene",
         [](ScenarioRunner& r, const Command& c) {
             rt::Scene* s = r.engine().activeScene();
             int32_t index = 0;
             bool byIndex = parseInt(r.checkArg(c, 0).text, index);
             std::string actual =
                 s ? s->name() + " (build index " + std::to_string(s->buildIndex()) + ")"
                   : "no scene";
             r.check(c,
                     s && (byIndex ? s->buildIndex() == index : s->name() == r.checkArg(c, 0).text),
                     r.checkArg(c, 0).text, actual);
         }},
        {"active", 1, 1, "REF", "the object's own flag is set", activeCheck},
        {"inactive", 1, 1, "REF", "the object's own flag is clear", activeCheck},
        {"visible", 1, 1, "REF", "the object and all its parents are active", visibleCheck},
        {"invisible", 1, 1, "REF", "the object or a parent is inactive", visibleCheck},
        {"none", 1, 1, "NAME", "no active object has that name",
         [](ScenarioRunner& r, const Command& c) {
             rt::SceneObject* o = r.engine().find(r.checkArg(c, 0).text);
             r.check(c, o == nullptr, "no active object named " + r.checkArg(c, 0).text,
                     o ? o->path() + " is active" : "");
         }},
        {"at", 2, 3, "REF REF [METRES]",
         "two objects stand within 0.01 m (or METRES) of each other",
         [](ScenarioRunner& r, const Command& c) {
             rt::SceneObject* a = r.checkObject(c, 0);
             rt::SceneObject* b = r.checkObject(c, 1);
             double tol = c.args() == 4 ? r.checkNumber(c, 2) : 0.01;
             float d = glm::length(a->position() - b->position());
             r.check(c, d <= tol, a->path() + " at " + b->path(), rt::cat(d, " apart"));
         }},
        {"position", 4, 5, "REF X Y Z [METRES]", "the object stands at that world position",
         [](ScenarioRunner& r, const Command& c) {
             rt::SceneObject* o = r.checkObject(c, 0);
             rt::Vec3 want(static_cast<float>(r.checkNumber(c, 1)),
                           static_cast<float>(r.checkNumber(c, 2)),
                           static_cast<float>(r.checkNumber(c, 3)));
             double tol = c.args() == 6 ? r.checkNumber(c, 4) : 0.01;
             rt::Vec3 p = o->position();
             r.check(c, glm::length(p - want) <= tol,
                     rt::cat("(", want.x, ", ", want.y, ", ", want.z, ")"),
                     rt::cat("(", p.x, ", ", p.y, ", ", p.z, ")"));
         }},
        {"text", 2, 2, "REF TEXT", "the label's text",
         [](ScenarioRunner& r, const Command& c) {
             auto* l = &r.checkComponent<rt::Label>(c, 0, "has no label");
             r.check(c, l->text() == r.checkArg(c, 1).text, "\"" + r.checkArg(c, 1).text + "\"",
                     "\"" + l->text() + "\"");
         }},
        {"interactable", 2, 2, "REF true|false", "whether the button can be pressed",
         [](ScenarioRunner& r, const Command& c) {
             auto* b = &r.checkComponent<rt::Button>(c, 0, "is not a button");
             r.check(c, yesNo(b->interactable()) == r.checkArg(c, 1).text, r.checkArg(c, 1).text,
                     yesNo(b->interactable()));
         }},
        {"value", 2, 2, "REF NUMBER", "the slider's value",
         [](ScenarioRunner& r, const Command& c) {
             auto* s = &r.checkComponent<rt::Slider>(c, 0, "is not a slider");
             r.check(c, std::fabs(s->value() - r.checkNumber(c, 1)) <= kFloatTolerance,
                     r.checkArg(c, 1).text, rt::floatText(s->value()));
         }},
        {"store", 2, 2, "KEY VALUE", "the saved value of a key",
         [](ScenarioRunner& r, const Command& c) {
             int32_t want;
             if (!parseInt(r.checkArg(c, 1).text, want))
                 throw ScriptError(c.where() + ": expect store needs a whole number, got " +
                                   r.checkArg(c, 1).text);
             int32_t have = r.session_.store().read(r.checkArg(c, 0).text);
             r.check(c, have == want, r.checkArg(c, 1).text, std::to_string(have));
         }},
        {"field", 2, 2, "REF.field VALUE", "a field's value",
         [](ScenarioRunner& r, const Command& c) {
             Resolved field = resolve(&r.engine(), r.checkArg(c, 0).text, c.where());
             rt::Value want =
                 (field.value.kind() == rt::Kind::Object && !r.checkArg(c, 1).quoted)
                     ? (r.checkArg(c, 1).text == "null"
                            ? rt::Value(static_cast<rt::SceneObject*>(nullptr))
                            : resolve(&r.engine(), r.checkArg(c, 1).text, c.where()).value)
                     : literal(r.checkArg(c, 1));
             if (field.value.kind() == rt::Kind::Text)
                 want = rt::Value(r.checkArg(c, 1).text);
             r.check(c, sameValue(field.value, want), want.describe(), field.value.describe());
         }},
        {"timescale", 1, 1, "NUMBER", "the game-time scale",
         [](ScenarioRunner& r, const Command& c) {
             float s = r.engine().time().timeScale;
             r.check(c, std::fabs(s - r.checkNumber(c, 0)) <= kFloatTolerance,
                     r.checkArg(c, 0).text, rt::floatText(s));
         }},
        {"volume", 1, 1, "NUMBER", "the listener volume",
         [](ScenarioRunner& r, const Command& c) {
             float v = r.engine().listenerVolume();
             r.check(c, std::fabs(v - r.checkNumber(c, 0)) <= kFloatTolerance,
                     r.checkArg(c, 0).text, rt::floatText(v));
         }},
        {"playing", 1, 100, "CLIP...|-", "the looping clips that sound now",
         [](ScenarioRunner& r, const Command& c) {
             // The looping clips that sound now, in name order ("-" for none): music and other
             // loops. A one-shot has no end the engine knows of, so it is not listed.
             std::vector<std::string> actual, expected;
             for (const rt::SoundSource* s : r.engine().componentsOfType<rt::SoundSource>(true))
                 if (s->loop && s->isPlaying() && s->enabled())
                     actual.push_back(s->clip);
             for (size_t i = 0; i < c.args() - 1; ++i)
                 if (r.checkArg(c, i).text != "-")
                     expected.push_back(r.checkArg(c, i).text);
             std::sort(actual.begin(), actual.end());
             actual.erase(std::unique(actual.begin(), actual.end()), actual.end());
             std::sort(expected.begin(), expected.end());
             auto words = [](const std::vector<std::string>& v) {
                 std::string out;
                 for (const std::string& w : v)
                     out += (out.empty() ? "" : " ") + w;
                 return out.empty() ? std::string("-") : out;
             };
             r.check(c, actual == expected, words(expected), words(actual));
         }},
        {"placements", 1, 100, "NAME...|-", "the ad placements since the last such check",
         [](ScenarioRunner& r, const Command& c) {
             std::string actual, expected;
             r.checkedPlacements_ = r.session_.channel().placementRecord().forEachSince(
                 r.checkedPlacements_, [&](rt::AdPlacement p) {
                     actual += (actual.empty() ? "" : " ") + std::string(rt::placementName(p));
                 });
             for (size_t i = 1; i < c.args(); ++i)
                 if (c.arg(i).text != "-")
                     expected += (expected.empty() ? "" : " ") + c.arg(i).text;
             r.check(c, actual == expected, expected.empty() ? "-" : expected,
                     actual.empty() ? "-" : actual);
         }},
        {"alerts", 1, 100, "TEXT...|-", "the alerts since the last such check",
         [](ScenarioRunner& r, const Command& c) {
             std::vector<std::string> actual;
             r.checkedAlerts_ = r.session_.channel().alertRecord().forEachSince(
                 r.checkedAlerts_, [&](const std::string& a) { actual.push_back(a); });
             std::vector<std::string> expected;
             for (size_t i = 1; i < c.args(); ++i)
                 if (!(c.arg(i).text == "-" && !c.arg(i).quoted))
                     expected.push_back(c.arg(i).text);
             auto show = [](const std::vector<std::string>& v) {
                 std::string s;
                 for (const auto& t : v)
                     s += (s.empty() ? "\"" : " \"") + t + "\"";
                 return s.empty() ? std::string("-") : s;
             };
             r.check(c, actual == expected, show(expected), show(actual));
         }},
        {"log", 1, 1, "TEXT", "a log line since the last such check",
         [](ScenarioRunner& r, const Command& c) {
             bool found = false;
             r.checkedLog_ =
                 r.engine().log().tail().forEachSince(r.checkedLog_, [&](const rt::LogLine& l) {
                     if (l.text == r.checkArg(c, 0).text)
                         found = true;
                 });
             r.check(c, found, "a log line \"" + r.checkArg(c, 0).text + "\"",
                     "none since the last expect log");
         }},
        {"quit", 0, 0, "", "the game asked to quit",
         [](ScenarioRunner& r, const Command& c) {
             r.check(c, r.engine().quitRequested(), "the game quit", "it did not");
         }},
        {"url", 1, 1, "URL", "that link was opened",
         [](ScenarioRunner& r, const Command& c) {
             const auto& urls = r.session_.platform().openedUrls;
             bool found = std::find(urls.begin(), urls.end(), r.checkArg(c, 0).text) != urls.end();
             r.check(c, found, "\"" + r.checkArg(c, 0).text + "\" opened",
                     urls.empty() ? "no link opened" : "\"" + urls.back() + "\"");
         }},
    };
    return table;
}

std::string scenarioHelp() {
    auto lines = [](const std::vector<CommandEntry>& table, const std::string& prefix) {
        std::string out;
        for (const CommandEntry& entry : table) {
            std::string head = prefix + std::string(entry.name);
            if (!entry.usage.empty())
                head += " " + std::string(entry.usage);
            head.resize(std::max<size_t>(head.size() + 1, 38), ' ');
            out += "  " + head + std::string(entry.help) + "\n";
        }
        return out;
    };
    return "Commands (REF: Type.field, Type#k.field, REF[i], REF/Name, @Name, /Root/Child):\n" +
           lines(ScenarioTable::commands(), "") + "Checks:\n" +
           lines(ScenarioTable::checks(), "expect ") +
           "In the shell: help shows this, quit (or Ctrl-D) ends it.\n";
}

}  // namespace driver
