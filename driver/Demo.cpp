// The demo: a bot (or the human-like player) plays every level through the game's own
// screens and prints what happened (the entry points: Demo.h). Index, in file order:
//   secondsOf            the countdown label read back as seconds
//   Bot                  run (every level from a fresh store, through the menus), playOne
//                        (one level opened directly), runOutAndBack (the level's edges),
//                        table; scene, at, shown, step, until, press, pressWhenShown,
//                        toLevelSelection; handleBriefing, allowance, placeOf, playLevel,
//                        fail; the per-frame watch of the level scene
//   runDemo, runOutAndBack, runHuman, runDetour, runOpenings   the entry points
#include "driver/Demo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "driver/BotPilot.h"
#include "driver/HumanPilot.h"
#include "driver/ReplayCommand.h"
#include "driver/ScenarioRunner.h"
#include "level/PlayArea.h"
#include "level/QzFlyingCarController.h"
#include "level/QzTIMER.h"
#include "level/WaterHit.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/Text.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "scenes/MarkerScripts.h"

namespace driver {

namespace keys = progress_keys;

namespace {

// Seconds shown as m:ss on the countdown label, or -1.
int secondsOf(const std::string& shown) {
    const size_t colon = shown.find(':');
    if (colon == std::string::npos)
        return -1;
    return std::atoi(shown.substr(0, colon).c_str()) * 60 +
           std::atoi(shown.substr(colon + 1).c_str());
}

// The bot: it sees the game only as a player would (what is shown, where things stand)
// and acts only through buttons and the input axes.
class Bot {
  public:
    Bot(game::GameSession& session, std::ostream& out, float detour = 1.0f)
        : session_(session), out_(out), runner_(session, out) {
        pilot_ = std::make_unique<BotPilot>(
            session.engine(), [this](const std::string& p) { return press(p); }, detour);
    }
    // A player modelled on a person (HumanPilot) instead of the bot, drawn from `seed`.
    Bot(game::GameSession& session, std::ostream& out, uint64_t seed)
        : session_(session), out_(out), runner_(session, out) {
        pilot_ = std::make_unique<HumanPilot>(
            session.engine(), [this](const std::string& p) { return press(p); },
            [this](const std::string& p) { return shown(p); }, seed);
    }

    // Every level of both modes from a fresh store, through the menus.
    int run() {
        session_.boot();
        runner_.report();
        if (!until([&] { return scene("MENU"); }, 15))
            return fail("the main menu did not open");
        for (int mode = 0; mode < 2; ++mode) {
            if (!toLevelSelection())
                return fail("could not reach the level selection");
            if (mode == 1 && !pressWhenShown("/Canvas/Page1/NextPage"))
                return fail("no second page");
            std::string first = mode == 0 ? "/Canvas/Page1/Level0" : "/Canvas/Page2/Level0";
            if (!pressWhenShown(first))
                return fail("no first level button");
            for (int level = 0; level < 10; ++level) {
                if (!until([&] { return scene("GamePlay"); }, 20))
                    return fail("the level did not load");
                LevelResult r = playLevel(mode, level);
                results_.push_back(r);
                // The level's replay ends at its end panel.
                session_.finishRecording();
                if (r.result != "won")
                    return table(), 1;
                if (level < 9) {
                    const char* next =
                        mode == 0 ? "/Canvas/GameWin/NextCity" : "/Canvas/GameWin/NextWild";
                    if (!pressWhenShown(next))
                        return fail("no next-level button");
                    until([&] { return !scene("GamePlay") || frameOfNewScene(); }, 20);
                } else if (!pressWhenShown("/Canvas/GameFinish/Home")) {
                    return fail("no home button on the finish panel");
                }
            }
            if (!until([&] { return scene("MENU"); }, 15))
                return fail("did not get home");
        }
        return table();
    }

    // One level opened directly, as after choosing it in the level selection; the wild
    // level stored is `wildLevel` (the countdown of a city level reads its allowance).
    LevelResult playOne(int mode, int level, int wildLevel) {
        auto& store = session_.store();
        store.write(keys::Mode, mode);
        store.write(keys::Clevels, mode == 0 ? level : 0);
        store.write(keys::Clevelss, mode == 1 ? level : wildLevel);
        // Opened as the next level to win, so that a win moves progress on.
        store.write(keys::Firstlevels, mode == 0 ? level : 10);
        store.write(keys::Secondlevels, mode == 1 ? level : 0);
        session_.openScene(session_.engine().scenes().indexOf("GamePlay"));
        step();
        LevelResult r = playLevel(mode, level);
        results_.push_back(r);
        return r;
    }

    // Before the countdown starts (the briefing holds it), the robot walks and, in a city
    // level, the ambulance drives and flies straight at each side of the level; whatever
    // leaves the play area or needs the safety net to come back is written to `escapes`.
    // Then the level is played as usual.
    LevelResult runOutAndBack(int mode, int level, std::vector<std::string>& escapes,
                              bool thenPlay) {
        auto& store = session_.store();
        store.write(keys::Mode, mode);
        store.write(keys::Clevels, mode == 0 ? level : 0);
        store.write(keys::Clevelss, mode == 1 ? level : 0);
        store.write(keys::Firstlevels, mode == 0 ? level : 10);
        store.write(keys::Secondlevels, mode == 1 ? level : 0);
        session_.openScene(session_.engine().scenes().indexOf("GamePlay"));
        step();
        step();
        const std::string where =
            std::string(mode == 0 ? "city " : "wild ") + std::to_string(level + 1);
        auto held = [&](const char* what, rt::SceneObject* o) {
            PlayArea* area = PlayArea::current(engine());
            // The line goes on with the object's path.
            const bool lost = engine().log().hasLineStartingWith("put back into the play area: ");
            if (!o || !area || !area->contains(o->position()) ||
                o->position().y < area->groundY - 1.0f || lost)
                escapes.push_back(where + ": " + what +
                                  (o ? " at " + rt::cat(o->position().x, ", ", o->position().y,
                                                        ", ", o->position().z)
                                     : ""));
            engine().log().clear();
        };
        // Water ends a level on contact: a heading that runs into it is left out.
        auto wet = [&](const rt::Vec3& from, rt::Vec3 dir) {
            dir.y = 0.0f;
            dir = glm::normalize(dir);
            for (WaterHit* w : engine().componentsOfType<WaterHit>(true))
                if (auto* c = w->gameObject()->getComponent<rt::Collider>())
                    for (float d = 0.0f; d < 250.0f; d += 1.0f) {
                        const rt::Vec3 p = from + dir * d;
                        const rt::Bounds b = c->bounds().expanded(2.0f);
                        if (p.x > b.min().x && p.x < b.max().x && p.z > b.min().z &&
                            p.z < b.max().z)
                            return true;
                    }
            return false;
        };
        const rt::Vec2 headings[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        const char* names[] = {"north", "east", "south", "west"};
        rt::SceneObject* robot = player();
        const rt::Vec3 home = robot ? robot->position() : rt::Vec3(0.0f);
        auto flatApart = [](rt::Vec3 a, rt::Vec3 b) {
            return glm::length(rt::Vec2(a.x - b.x, a.z - b.z));
        };
        for (int k = 0; k < 4; ++k) {
            if (!robot || wet(robot->position(), rt::Vec3(headings[k].x, 0.0f, headings[k].y)))
                continue;
            engine().input().setAxis("Horizontal", headings[k].x);
            engine().input().setAxis("Vertical", headings[k].y);
            runner_.frames(10 * 60);
            held((std::string("the robot walking ") + names[k]).c_str(), robot);
            // and back to where it stood, to play on from its start
            for (int f = 0; f < 20 * 60 && flatApart(robot->position(), home) > 1.5f; ++f) {
                pilot_->walk(*robot, home);
                step();
            }
        }
        pilot_->stop();
        if (thenPlay) {
            LevelResult r = playLevel(mode, level);
            results_.push_back(r);
            return r;
        }
        if (mode == 0) {
            rt::SceneObject* car = at("/Ambulance/Ground");
            for (float throttle : {1.0f, -1.0f}) {
                if (!car || wet(car->position(), car->forward() * throttle))
                    continue;
                engine().input().setAxis("CarThrottle", throttle);
                runner_.frames(12 * 60);
                held(throttle > 0 ? "the ambulance driving on" : "the ambulance reversing", car);
            }
            pilot_->stop();
            if (auto* fly = QzFlyingCarController::instance;
                fly && car && !wet(car->position(), car->forward())) {
                fly->FlyControlsHandler();
                fly->move_forward(true);
                engine().input().setAxis("Mouse Y", 1.0f);
                runner_.frames(2 * 60);
                engine().input().setAxis("Mouse Y", 0.0f);
                runner_.frames(10 * 60);
                held("the ambulance flying on", at("/Ambulance/Flying"));
                engine().input().setAxis("Mouse Y", -1.0f);
                runner_.frames(6 * 60);
                held("the ambulance diving", at("/Ambulance/Flying"));
                pilot_->stop();
                fly->move_forward(false);
                runner_.frames(3 * 60);
                fly->GroundControlsHandler();
                runner_.frames(3 * 60);
                held("the ambulance landing", car);
            }
        }
        return LevelResult{mode, level, placeOf(mode, level), "not played", allowance(), 0, 0};
    }

    int table() {
        out_ << "\n mode | level | place                  | result    | allowance | used | margin "
                "| coins"
                "\n------+-------+------------------------+-----------+-----------+------+--------+"
                "-------\n";
        int won = 0;
        for (const auto& r : results_) {
            out_ << std::setw(5) << r.mode << " | " << std::setw(5) << r.level << " | " << std::left
                 << std::setw(22) << r.place << " | " << std::setw(9) << r.result << std::right
                 << " | " << std::setw(7) << r.allowance << " s | " << std::setw(2) << r.used()
                 << " s | " << std::setw(5) << r.marginPercent() << " % | " << std::setw(5)
                 << r.coins << "\n";
            if (r.result == "won")
                ++won;
        }
        out_ << won << " of " << results_.size() << " levels won\n";
        return won == 20 ? 0 : 1;
    }

    const std::vector<LevelResult>& results() const { return results_; }

    ScenarioRunner& runner() { return runner_; }

  private:
    rt::Engine& engine() { return session_.engine(); }

    bool scene(const char* name) {
        rt::Scene* s = engine().activeScene();
        return s && s->name() == name;
    }
    bool frameOfNewScene() {
        if (engine().activeScene() == lastScene_)
            return false;
        lastScene_ = engine().activeScene();
        return true;
    }

    // Paths are looked up as views: the bot asks for several a frame.
    rt::SceneObject* at(std::string_view path) {
        rt::Scene* s = engine().activeScene();
        return s ? s->findPath(path) : nullptr;
    }
    bool shown(std::string_view path) {
        rt::SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }

    void step() {
        runner_.frames(1);
        if (afterFrame_ && scene("GamePlay"))
            afterFrame_();
    }

    // Frames until `done` holds or `seconds` of real time have passed.
    bool until(const std::function<bool()>& done, double seconds) {
        double end = engine().time().unscaledTime + seconds;
        while (!done()) {
            if (engine().time().unscaledTime > end)
                return false;
            step();
        }
        return true;
    }

    bool press(std::string_view path) {
        rt::SceneObject* o = at(path);
        rt::Button* b = o && o->activeInHierarchy() ? o->getComponent<rt::Button>() : nullptr;
        if (!b || b->press() != rt::PressResult::Pressed)
            return false;
        out_ << "   press " << path << "\n";
        runner_.report();
        return true;
    }
    bool pressWhenShown(std::string_view path, double seconds = 15) {
        if (!until([&] { return shown(path); }, seconds))
            return false;
        return press(path);
    }

    bool toLevelSelection() {
        if (!pressWhenShown("/Canvas/Main/Play"))
            return false;
        if (!until([&] { return scene("vehicleSelection"); }, 5))
            return false;
        if (!pressWhenShown("/Canvas/CarPanel/Select"))
            return false;
        if (!pressWhenShown("/Canvas/CharacterPanel/Select"))
            return false;
        return until([&] { return scene("LEVEL"); }, 10);
    }

    // The object in play: the active robot, or the ambulance once it has taken over.
    rt::SceneObject* player() { return engine().findWithTag("Player"); }

    rt::SceneObject* target(const char* name) { return engine().find(name); }

    // Closes the briefing whenever its continue control shows (a cutscene opens it again
    // at its end). Waits until the sentence is typed out (the text stopped growing for a
    // moment), as a player reading it would.
    void handleBriefing() {
        if (shown("/Canvas/ObjectivePanel/Close"))
            press("/Canvas/ObjectivePanel/Close");
        if (!shown("/Canvas/Chatting/Next")) {
            typedFor_ = 0;
            return;
        }
        rt::SceneObject* text = at("/Canvas/Chatting/Dialogue");
        auto* l = text ? text->getComponent<rt::Label>() : nullptr;
        size_t length = l ? l->units().size() : 0;
        if (length != typedLength_) {
            typedLength_ = length;
            typedFor_ = 0;
            return;
        }
        if (++typedFor_ < 30)
            return;
        if (l)
            out_ << "   briefing \"" << l->text() << "\"\n";
        press("/Canvas/Chatting/Next");
        typedFor_ = 0;
    }

    // The allowance the countdown took for this level.
    int allowance() {
        for (QzTIMER* t : engine().componentsOfType<QzTIMER>()) {
            const int32_t i = session_.store().read(keys::Clevelss);
            if (i >= 0 && static_cast<size_t>(i) < t->play_time.size())
                return t->play_time[static_cast<size_t>(i)];
        }
        return 0;
    }

    // The level's place, as its content names it.
    std::string placeOf(int mode, int level) {
        std::string root = std::string(mode == 0 ? "/Levels/City/Level" : "/Levels/Wild/Level") +
                           std::to_string(level);
        if (rt::SceneObject* o = at(root + "/Extras/Tags"))
            if (auto* t = o->getComponent<Tag>())
                return t->tag;
        return "";
    }

    LevelResult playLevel(int mode, int level) {
        lastScene_ = engine().activeScene();
        pilot_->reset();
        out_ << "-- playing " << (mode == 0 ? "city" : "wild") << " rescue " << level + 1 << "\n";
        std::vector<const char*> goals =
            mode == 0 ? std::vector<const char*>{"Cube1", "Boarding", "Hospital"}
                      : std::vector<const char*>{"Cube1", "Cube2"};
        size_t goal = 0;
        const int allowed = allowance();
        double end = engine().time().unscaledTime + 400;
        std::string outcome = "timed out";
        double playingSince = -1.0;
        while (engine().time().unscaledTime < end) {
            step();
            if (!scene("GamePlay")) {
                outcome = "left the level";
                break;
            }
            handleBriefing();
            if (shown("/Canvas/GameWin") || shown("/Canvas/GameFinish")) {
                outcome = "won";
                break;
            }
            if (shown("/Canvas/GameFail")) {
                outcome = "failed";
                break;
            }
            // A player moves once the controls are on screen: after the briefing.
            const bool controls = shown("/Canvas/UI") || shown("/Canvas/AmbulanceControls");
            if (shown("/Canvas/Chatting") || !controls) {
                pilot_->stop();
                continue;
            }
            if (playingSince < 0.0)
                playingSince = engine().time().unscaledTime;
            if (playFor_ > 0.0 && engine().time().unscaledTime - playingSince > playFor_) {
                outcome = "watched";
                break;
            }
            // The next goal still to reach is the first one on show from here on.
            for (size_t g = goal; g < goals.size(); ++g)
                if (target(goals[g])) {
                    goal = g;
                    break;
                }
            rt::SceneObject* p = player();
            rt::SceneObject* t = goal < goals.size() ? target(goals[goal]) : nullptr;
            if (!p || !t) {
                pilot_->stop();
                continue;
            }
            if (trace_ && engine().time().frameCount % 60 == 0)
                out_ << "   . " << p->path() << " at "
                     << rt::cat(p->position().x, ", ", p->position().y, ", ", p->position().z)
                     << " -> " << goals[goal] << " at "
                     << rt::cat(t->position().x, ", ", t->position().z) << "\n";
            if (std::string_view(goals[goal]) == "Hospital") {
                if (!pilot_->fly(*p, t->position()))
                    pilot_->drive(*p, t->position());
            } else {
                pilot_->walk(*p, t->position());
            }
        }
        pilot_->stop();
        std::string left;
        if (rt::SceneObject* clock = at("/Canvas/TimerBar/Clock/Time"))
            if (auto* l = clock->getComponent<rt::Label>())
                left = l->text();
        int coins = session_.store().read(keys::Coins);
        out_ << "-- " << (mode == 0 ? "city" : "wild") << " rescue " << level + 1 << ": " << outcome
             << ", time left " << left << (pilot_->flew() ? " (flew)" : "") << ", coins " << coins
             << "\n";
        LevelResult r{mode, level, placeOf(mode, level), outcome, allowed, secondsOf(left), coins};
        if (outcome != "won")
            r.left = 0;
        return r;
    }

    int fail(const std::string& why) {
        out_ << "demo stopped: " << why << "\n";
        table();
        return 1;
    }

    game::GameSession& session_;
    std::ostream& out_;
    ScenarioRunner runner_;
    std::unique_ptr<Pilot> pilot_;
    std::vector<LevelResult> results_;
    rt::Scene* lastScene_ = nullptr;
    bool trace_ = std::getenv("RESCUE_DEMO_TRACE") != nullptr;

  public:
    // Called after every frame of the level scene; a positive `playFor_` ends a level that
    // many seconds after the controls first showed (result "watched").
    std::function<void()> afterFrame_;
    double playFor_ = 0.0;

  private:
    size_t typedLength_ = 0;
    int typedFor_ = 0;
};

}  // namespace

int runDemo(const game::SessionOptions& options, std::ostream& out, DemoFigures* figures,
            const std::string& recordDir, bool timeFrames) {
    game::GameSession session(options);
    if (!recordDir.empty())
        session.record([&recordDir](rt::Replay&& replay) { writeLevelReplay(recordDir, replay); });
    Bot bot(session, out);
    if (timeFrames)
        bot.runner().timeFrames();
    // RESCUE_DEMO_LEVEL=mode:level plays that level alone (for working on one level).
    if (const char* only = std::getenv("RESCUE_DEMO_LEVEL")) {
        const std::string s(only);
        const size_t colon = s.find(':');
        bot.playOne(std::atoi(s.substr(0, colon).c_str()), std::atoi(s.substr(colon + 1).c_str()),
                    0);
        bot.table();
        return 0;
    }
    const int result = bot.run();
    if (figures)
        *figures = {session.engine().time().unscaledTime, bot.runner().slowestFrame(),
                    bot.runner().slowestLoadFrame()};
    return result;
}

std::vector<LevelResult> runOutAndBack(const game::SessionOptions& options, std::ostream& out,
                                       std::vector<std::string>& escapes, bool thenPlay) {
    std::vector<LevelResult> results;
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 0; level < 10; ++level) {
            game::GameSession session(options);
            Bot bot(session, out);
            results.push_back(bot.runOutAndBack(mode, level, escapes, thenPlay));
        }
    return results;
}

std::vector<LevelResult> runHuman(const game::SessionOptions& options, std::ostream& out, int seeds,
                                  const std::vector<std::pair<int, int>>& levels) {
    std::vector<std::pair<int, int>> all = levels;
    if (all.empty())
        for (int mode = 0; mode < 2; ++mode)
            for (int level = 0; level < 10; ++level)
                all.emplace_back(mode, level);
    std::vector<LevelResult> results;
    out << "\n mode | level | place                  | won   | win rate | median time left\n"
           "------+-------+------------------------+-------+----------+-----------------\n";
    for (const auto& [mode, level] : all) {
        std::vector<int> left;
        std::string place;
        for (int s = 1; s <= seeds; ++s) {
            game::SessionOptions o = options;
            o.seed = static_cast<uint64_t>(s);
            game::GameSession session(o);
            std::ostringstream transcript;
            Bot bot(session, transcript,
                    static_cast<uint64_t>(s) * 1000003u + static_cast<uint64_t>(mode * 10 + level));
            LevelResult r = bot.playOne(mode, level, 0);
            if (std::getenv("RESCUE_DEMO_TRACE"))
                out << transcript.str();
            place = r.place;
            if (r.result == "won")
                left.push_back(r.left);
            results.push_back(r);
        }
        std::sort(left.begin(), left.end());
        const std::string median =
            left.empty()
                ? "-"
                : std::to_string(left.size() % 2
                                     ? left[left.size() / 2]
                                     : (left[left.size() / 2 - 1] + left[left.size() / 2]) / 2) +
                      " s";
        const int rate = seeds > 0 ? (100 * static_cast<int>(left.size()) + seeds / 2) / seeds : 0;
        out << std::setw(5) << mode << " | " << std::setw(5) << level << " | " << std::left
            << std::setw(22) << place << " | " << std::right << std::setw(2) << left.size() << "/"
            << std::setw(2) << seeds << " | " << std::setw(6) << rate << " % | " << median << "\n"
            << std::flush;
    }
    return results;
}

std::vector<LevelResult> runDetour(const game::SessionOptions& options, std::ostream& out,
                                   float factor, const std::vector<std::pair<int, int>>& levels) {
    std::vector<LevelResult> results;
    for (const auto& [mode, level] : levels) {
        game::GameSession session(options);
        Bot bot(session, out, factor);
        results.push_back(bot.playOne(mode, level, 0));
    }
    return results;
}

std::vector<LevelResult> runOpenings(const game::SessionOptions& options, std::ostream& out,
                                     double seconds, const FrameWatch& watch) {
    std::vector<LevelResult> results;
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 0; level < 10; ++level) {
            game::GameSession session(options);
            Bot bot(session, out);
            bot.playFor_ = seconds;
            bot.afterFrame_ = [&session, &watch, mode, level] {
                watch(session.engine(), mode, level);
            };
            results.push_back(bot.playOne(mode, level, 0));
        }
    return results;
}

}  // namespace driver
