#include "game/LevelReplay.h"

#include "game/GameEngine.h"
#include "game/GameTypes.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzTIMER.h"
#include "progress/ProgressKeys.h"
#include "runtime/Reflection.h"
#include "runtime/SceneObject.h"
#include "runtime/Text.h"
#include "runtime/replay/StateHash.h"
#include "runtime/ui/Button.h"

namespace game {

namespace keys = progress_keys;

const std::vector<std::string>& progressKeys() {
    static const std::vector<std::string> all = {
        keys::Mode,         keys::Clevels,      keys::Clevelss,     keys::Firstlevels,
        keys::Secondlevels, keys::Coins,        keys::Car1,         keys::Car2,
        keys::RobotPlayer1, keys::RobotPlayer2, keys::RobotPlayer3, keys::RobotPlayer4,
        keys::Reward,       keys::Sound};
    return all;
}

std::string levelName(rt::Engine& engine) {
    rt::ProgressStore& store = engine.store();
    const bool city = store.read(keys::Mode) == 0;
    const int32_t level = store.read(city ? keys::Clevels : keys::Clevelss);
    return rt::cat(city ? "city " : "wild ", level + 1);
}

namespace {

// The seconds left on the level's countdown, or -1 without one.
int32_t secondsLeft(rt::Engine& engine) {
    for (QzTIMER* timer : engine.componentsOfType<QzTIMER>(true)) {
        const rt::TypeInfo* type = rt::TypeRegistry::global().find("QzTIMER");
        const rt::FieldInfo* field = type ? type->field("PT") : nullptr;
        if (!field)
            continue;
        // The value is kept while it is read: what as() points into lives in it.
        const rt::Value value = field->get(timer);
        if (const int32_t* v = value.as<int32_t>())
            return *v;
    }
    return -1;
}

bool shown(rt::SceneObject* panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

std::string levelOutcome(rt::Engine& engine) {
    const char* how = "unfinished";
    if (QzGAME_MANAGER* m = QzGAME_MANAGER::instance) {
        if (shown(m->GameWin) || shown(m->GameFinish))
            how = "won";
        else if (shown(m->GameFail))
            how = "lost";
    }
    const int32_t left = std::max(0, secondsLeft(engine));
    return rt::cat(how, ", time left ", left / 60, ":", left % 60 < 10 ? "0" : "", left % 60,
                   ", coins ", engine.store().read(keys::Coins));
}

uint64_t levelEndHash(rt::Engine& engine) {
    rt::StateHash hash;
    rt::addObjectPoses(hash, engine);
    for (const std::string& key : progressKeys()) {
        hash.add(key);
        hash.add(engine.store().read(key));
    }
    hash.add(secondsLeft(engine));
    return hash.value();
}

std::string hashText(uint64_t hash) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 0; i < 16; ++i)
        out[static_cast<size_t>(15 - i)] = digits[(hash >> (4 * i)) & 0xFu];
    return out;
}

rt::ReplayRecorder::Setup levelRecording(const std::string& contentHash,
                                         std::function<void(rt::Replay&&)> finished) {
    rt::ReplayRecorder::Setup s;
    s.scene = kReplayScene;
    s.contentHash = contentHash;
    s.storeKeys = progressKeys();
    s.levelName = levelName;
    s.outcome = levelOutcome;
    s.endHash = levelEndHash;
    s.finished = std::move(finished);
    return s;
}

ReplayPlayer::ReplayPlayer(rt::Replay replay, const std::string& contentDir,
                           const std::string& contentHash, const std::string& where)
    : replay_(std::move(replay)), channel_(replay_.start.language) {
    rt::checkReplayContent(replay_, contentHash, where);
    registerGameTypes();
    const rt::ReplayStart& s = replay_.start;
    for (const auto& [key, value] : s.store)
        store_.write(key, value);
    engine_ = makeGameEngine(rt::EngineServices{&store_, &channel_, &platform_, 1}, contentDir);
    engine_->random().setState(s.randomState);
    for (const rt::ReplayStatic& st : s.statics) {
        const rt::TypeInfo* type = rt::TypeRegistry::global().find(st.type);
        const rt::FieldInfo* field = type ? type->field(st.field) : nullptr;
        if (!field || !field->isStatic)
            throw rt::ReplayError(rt::cat(where, ": the replay holds ", st.type, ".", st.field,
                                          ", which this build does not have"));
        field->set(nullptr, st.value);
    }
    engine_->time() = s.time;
    for (const auto& [name, value] : s.axes)
        engine_->input().setAxis(name, value);
    engine_->input().setPointer(s.pointer);
    engine_->input().setScreenSize(s.screenWidth, s.screenHeight);
    if (engine_->scenes().indexOf(s.scene) < 0)
        throw rt::ReplayError(rt::cat(where, ": the build has no scene \"", s.scene, "\""));
    engine_->scenes().load(s.scene);
}

ReplayPlayer::~ReplayPlayer() = default;

bool ReplayPlayer::step() {
    if (done())
        return false;
    const rt::ReplayFrame& f = replay_.frames[next_++];
    rt::Input& input = engine_->input();
    for (const auto& [index, value] : f.axes)
        input.setAxis(replay_.axisNames[index], value);
    if (f.pointer)
        input.setPointer(*f.pointer);
    if (f.screen)
        input.setScreenSize(f.screen->first, f.screen->second);
    for (uint32_t p : f.presses)
        if (rt::Button* b = findButton(*engine_, replay_.pressPaths[p]))
            b->press();
    if (!f.runs)
        return !done();
    channel_.setAnswers(&f.answers);
    engine_->frame(f.dt);
    channel_.setAnswers(nullptr);
    seconds_ += f.dt;
    return !done();
}

ReplayResult playReplay(const rt::Replay& replay, const std::string& contentDir,
                        const std::string& contentHash, const std::string& where) {
    ReplayPlayer player(replay, contentDir, contentHash, where);
    while (player.step()) {
    }
    return {levelOutcome(player.engine()), levelEndHash(player.engine()), player.framesPlayed(),
            player.seconds()};
}

}  // namespace game
