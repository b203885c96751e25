#include "tests/level/LevelFixture.h"

#include <stdexcept>

#include "level/AlertScript.h"
#include "level/LevelSky.h"
#include "level/PAUSEScript.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzMyGameManager.h"
#include "level/QzPatients_Handler.h"
#include "level/QzTIMER.h"
#include "level/Qzdailogs.h"
#include "level/WaterHit.h"
#include "level/ZMtrigger.h"
#include "level/ZTriggerM.h"
#include "progress/ProgressKeys.h"
#include "runtime/Invoke.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/camera/FollowCamera.h"
#include "runtime/camera/OrbitCamera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"

namespace level_tests {

namespace {

constexpr int kLevels = 10;
constexpr int kCharacters = 5;

rt::SceneObject& make(rt::Scene& s, const std::string& name, rt::SceneObject* parent = nullptr,
                      bool active = true) {
    rt::SceneObject& o = s.createObject(name, parent);
    o.setActive(active);
    return o;
}

// `count` hidden (or shown) children of a new group named `group`.
std::vector<rt::SceneObject*> row(rt::Scene& s, const std::string& group, const std::string& each,
                                  int count, bool active) {
    rt::SceneObject& g = make(s, group);
    std::vector<rt::SceneObject*> out;
    for (int i = 0; i < count; ++i)
        out.push_back(&make(s, each + std::to_string(i), &g, active));
    return out;
}

// Level roots spread along x; the start marker of each is offset and turned so that a
// robot put there is clearly not where it was.
std::vector<rt::SceneObject*> levelRoots(rt::Scene& s, const std::string& group, float z) {
    std::vector<rt::SceneObject*> roots = row(s, group, "L", kLevels, false);
    for (size_t i = 0; i < kLevels; ++i) {
        rt::SceneObject* root = roots[i];
        root->setLocalPosition({100.0f * static_cast<float>(i), 0.0f, z});
        rt::SceneObject& start = make(s, "Start", root);
        start.setLocalPosition({3.0f, 1.0f, 7.0f});
        start.setLocalEulerAngles({0.0f, 30.0f + static_cast<float>(i), 0.0f});
        make(s, "Switch", root, false);
        make(s, "Extra", root);
        make(s, "Objects", root, false);
    }
    return roots;
}

void buildRegistry(rt::Scene& s) {
    auto& gm = make(s, "GameManager").addComponent<QzMyGameManager>();
    gm.robots_player = row(s, "Robots", "Robot", kCharacters, false);
    rt::SceneObject& robotDefault = make(s, "Default", s.findPath("/Robots"));
    rt::SceneObject& camera = make(s, "RobotCamera");
    camera.addComponent<rt::OrbitCamera>().target = &robotDefault;
    camera.addComponent<rt::FollowCamera>().target = &robotDefault;
    camera.getComponent<rt::FollowCamera>()->setEnabled(false);
    gm.robot = {&robotDefault, &camera, &make(s, "RobotPlay")};
    gm.playerStrature = row(s, "Carry", "Carry", kCharacters, false);
    gm.zUB = {&make(s, "Ambulance", nullptr, false), &make(s, "AmbulanceCamera", nullptr, false),
              &make(s, "AmbulancePlay", nullptr, false)};
    gm.levels = levelRoots(s, "Levels", 0.0f);
    gm.levels1 = levelRoots(s, "Levels1", 500.0f);
    gm.carPositions = row(s, "CarPositions", "P", kLevels, true);
    for (size_t i = 0; i < kLevels; ++i) {
        gm.carPositions[i]->setLocalPosition({100.0f * static_cast<float>(i), 0.0f, -20.0f});
        gm.carPositions[i]->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
    gm.animalPickByCar = row(s, "AnimalsInCar", "A", kLevels, false);
    gm.Levelsobjects1 = row(s, "LevelObjects1", "O", kLevels, false);
    gm.fadePnnel = &make(s, "Fade", nullptr, false);
    gm.objectivePanel = &make(s, "Objective", nullptr, false);
    rt::SceneObject& music = make(s, "Music");
    for (int i = 0; i < 4; ++i)
        gm.NewAudio.push_back(
            &make(s, "Track" + std::to_string(i), &music).addComponent<rt::SoundSource>());

    auto& patients = make(s, "Patients").addComponent<QzPatients_Handler>();
    patients.stretcher = &make(s, "Stretcher", nullptr, false);
    patients.animalPickByRobot = row(s, "Picked", "A", kLevels, false);
    patients.animalPickByWaving = row(s, "Waving", "W", kLevels, true);
    patients.root1 = &make(s, "Root1");
}

void buildOutcome(rt::Scene& s) {
    auto& outcome = make(s, "Outcome").addComponent<QzGAME_MANAGER>();
    rt::SceneObject& panels = make(s, "Panels");
    outcome.pausePanal = &make(s, "Pause", &panels, false);
    outcome.GameWin = &make(s, "Win", &panels, false);
    outcome.GameFail = &make(s, "Fail", &panels, false);
    outcome.ExitPanal = &make(s, "Exit", &panels, false);
    outcome.GameFinish = &make(s, "Finish", &panels, false);
    make(s, "Pause").addComponent<PAUSEScript>().pausePanel = outcome.pausePanal;
    // The ambulance reset button, wired to pass itself.
    rt::SceneObject& reset = make(s, "ResetButton");
    reset.addComponent<rt::Button>().onClick.push_back(
        {s.findPath("/Outcome"), "QzGAME_MANAGER", "CarResetButton", rt::Value(&reset)});
}

void buildBriefingAndTimer(rt::Scene& s, const LevelOptions& o) {
    rt::SceneObject& controls = make(s, "Controls", nullptr, false);
    rt::SceneObject& bar = make(s, "TimerBar", nullptr, !o.briefing || o.timerBarShown);
    rt::SceneObject& timerObject = make(s, "Timer", &bar);
    auto& timer = timerObject.addComponent<QzTIMER>();
    timer.play_time = o.playTime;
    timer.timetext = &timerObject.addComponent<rt::Label>();
    if (!o.briefing)
        return;

    rt::SceneObject& host = make(s, "Briefing");
    auto& d = host.addComponent<Qzdailogs>();
    rt::SceneObject& chatting = make(s, "Chatting", &host, false);
    d.chatting = &chatting;
    d.dailog = &make(s, "Text", &chatting).addComponent<rt::Label>();
    d.next = &make(s, "Next", &chatting, false).addComponent<rt::Button>();
    d.UI = &controls;
    d.TimerBar = &bar;
    d.TypingSpeed = o.typingSpeed;
    d.Skyboxes = o.skies;
    for (int i = 0; i < kLevels; ++i) {
        d.sentences1.push_back(sentence(1, false, i));
        d.sentences1ch.push_back(sentence(1, true, i));
        d.sentences2.push_back(sentence(2, false, i));
        d.sentences2ch.push_back(sentence(2, true, i));
    }
}

// The rescue: the pick-up volume inside its group, the drop-off beside it, and at child 2
// of the group's parent the object shown once the animal is on board.
template <typename Trigger>
void buildRescue(rt::Scene& s, const std::string& name, rt::SceneObject* Trigger::*waving) {
    rt::SceneObject& rescue = make(s, name);
    rt::SceneObject& group = make(s, "Group", &rescue);
    rt::SceneObject& pickUp = make(s, "Cube1", &group);
    rt::SceneObject& dropOff = make(s, "Cube2", &rescue);
    make(s, "OnBoard", &rescue, false);
    rt::SceneObject& animal = make(s, "Waving", &rescue);
    pickUp.addComponent<Trigger>().*waving = &animal;
    dropOff.addComponent<Trigger>().*waving = &animal;
}

void buildHazards(rt::Scene& s) {
    rt::SceneObject& text = make(s, "WarningText", nullptr, false);
    make(s, "Warning").addComponent<AlertScript>().AlertText = &text;
    make(s, "Water").addComponent<WaterHit>();
    make(s, "Player").setTag("Player");
    make(s, "Stranger");
}

}  // namespace

std::string sentence(int set, bool chinese, int level) {
    return (chinese ? std::string(set == 1 ? "救援一" : "救援二") : "Set" + std::to_string(set)) +
           "#" + std::to_string(level);
}

std::unique_ptr<rt::Scene> buildGamePlay(const LevelOptions& options) {
    auto s = std::make_unique<rt::Scene>("GamePlay", kGamePlayIndex);
    buildRegistry(*s);
    buildOutcome(*s);
    buildBriefingAndTimer(*s, options);
    buildRescue<ZMtrigger>(*s, "Rescue", &ZMtrigger::waving1);
    buildRescue<ZTriggerM>(*s, "Rescue2", &ZTriggerM::waving);
    buildHazards(*s);
    if (!options.levelSky.empty())
        for (const char* group : {"/Levels", "/Levels1"})
            for (size_t i = 0; i < s->findPath(group)->childCount(); ++i)
                s->findPath(group)->child(i)->addComponent<LevelSky>().sky = options.levelSky;
    return s;
}

void LevelTest::choose(int32_t mode, int32_t level) {
    t.store.write(mode == 0 ? progress_keys::Clevels : progress_keys::Clevelss, level);
    t.store.write(progress_keys::Mode, mode);
}

void LevelTest::openLevel(const LevelOptions& options) {
    std::vector<rt::BuildEntry> list;
    for (const char* name : {"boot", "MENU", "vehicleSelection", "LEVEL"})
        list.push_back({name, [name] { return std::make_unique<rt::Scene>(name); }});
    list.push_back({"GamePlay", [options] { return buildGamePlay(options); }});
    t->scenes().setBuildList(std::move(list));
    t.open(buildGamePlay(options));
}

rt::SceneObject& LevelTest::at(std::string_view path) {
    rt::SceneObject* o = t->activeScene() ? t->activeScene()->findPath(path) : nullptr;
    if (!o)
        throw std::runtime_error("the running scene has nothing at " + std::string(path));
    return *o;
}

void LevelTest::enter(std::string_view path, std::string_view who) {
    t->sendTriggerEnter(at(path), at(who));
}

void LevelTest::click(const std::string& name) {
    rt::callOperation(at("/Outcome"), "QzGAME_MANAGER", "OnButtunClick", rt::Value(name));
}

std::string LevelTest::sceneName() const {
    return t.engine->activeScene() ? t.engine->activeScene()->name() : std::string();
}

std::vector<std::string> LevelTest::errors() const {
    std::vector<std::string> out;
    for (const auto& l : t.engine->log().lines())
        if (l.level == rt::LogLevel::Error)
            out.push_back(l.text);
    return out;
}

}  // namespace level_tests
