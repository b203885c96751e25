#include "runtime/replay/ReplayRecorder.h"

#include "runtime/Engine.h"
#include "runtime/Reflection.h"
#include "runtime/Scene.h"
#include "runtime/SceneObject.h"

namespace rt {

namespace {
bool replayable(const Value& v) {
    const Kind k = v.kind();
    return k == Kind::Int || k == Kind::Float || k == Kind::Bool || k == Kind::Text;
}
}  // namespace

ReplayRecorder::ReplayRecorder(Setup setup) : setup_(std::move(setup)) {
    // The process-wide values of the game's scripts (selected vehicle, level flags) carry
    // across scene loads, so a replay starts from them; references to objects do not.
    for (const TypeInfo* type : TypeRegistry::global().all())
        for (const FieldInfo& f : type->fields)
            if (f.isStatic && f.get && f.set && replayable(f.get(nullptr))) {
                statics_.push_back(&f);
                staticNames_.emplace_back(type->name, f.name);
            }
}

void ReplayRecorder::capture(Engine& engine, Capture& into) const {
    into.time = engine.time();
    into.randomState = engine.random().state();
    into.axes = engine.input().axes();
    into.pointer = engine.input().pointer();
    into.width = engine.input().screenWidth();
    into.height = engine.input().screenHeight();
    into.statics.clear();
    for (const FieldInfo* f : statics_)
        into.statics.push_back(f->get(nullptr));
}

void ReplayRecorder::frameStarting(Engine& engine, float realDeltaSeconds) {
    frameDt_ = realDeltaSeconds;
    // The state before a scene activates in this frame is its replay's start: kept while a
    // load is under way (a scene can activate only then).
    if (engine.scenes().hasPendingWork())
        capture(engine, beforeFrame_);
    if (!recording_)
        return;
    ReplayFrame frame;
    frame.dt = realDeltaSeconds;
    takeInputChanges(engine, frame);
    frame.presses = std::move(pendingPresses_);
    pendingPresses_.clear();
    replay_.frames.push_back(std::move(frame));
}

uint32_t ReplayRecorder::axisIndex(const std::string& name) {
    auto it = axisIndex_.find(name);
    if (it != axisIndex_.end())
        return it->second;
    const auto index = static_cast<uint32_t>(replay_.axisNames.size());
    replay_.axisNames.push_back(name);
    lastAxes_.push_back(0.0f);
    axisIndex_.emplace(name, index);
    return index;
}

void ReplayRecorder::takeInputChanges(Engine& engine, ReplayFrame& frame) {
    const Input& input = engine.input();
    for (const auto& [name, value] : input.axes()) {
        const uint32_t i = axisIndex(name);
        if (lastAxes_[i] != value) {
            frame.axes.emplace_back(i, value);
            lastAxes_[i] = value;
        }
    }
    // An axis dropped from the input reads as 0. (Every axis the input holds has an index
    // by now, so only fewer axes than indices means one was dropped.)
    for (size_t i = 0; input.axes().size() < lastAxes_.size() && i < lastAxes_.size(); ++i)
        if (lastAxes_[i] != 0.0f && !input.axes().count(replay_.axisNames[i])) {
            frame.axes.emplace_back(static_cast<uint32_t>(i), 0.0f);
            lastAxes_[i] = 0.0f;
        }
    if (input.pointer() != lastPointer_) {
        frame.pointer = input.pointer();
        lastPointer_ = input.pointer();
    }
    const std::pair<int32_t, int32_t> screen{input.screenWidth(), input.screenHeight()};
    if (screen != lastScreen_) {
        frame.screen = screen;
        lastScreen_ = screen;
    }
}

void ReplayRecorder::sceneActivating(Engine& engine, const Scene& next) {
    if (recording_) {
        // The scene ends in this frame: this frame is not the replay's, but what came
        // before it (the press that left the level) is.
        replay_.frames.back().runs = false;
        replay_.frames.back().dt = 0.0f;
        if (!replay_.frames.back().hasInputs())
            replay_.frames.pop_back();
        Replay done = ended(engine, std::nullopt);
        recording_ = false;
        last_ = done;
        if (setup_.finished)
            setup_.finished(std::move(done));
    }
    if (next.name() == setup_.scene)
        begin(engine);
}

void ReplayRecorder::begin(Engine& engine) {
    replay_ = Replay{};
    axisIndex_.clear();
    pressIndex_.clear();
    lastAxes_.clear();
    pendingPresses_.clear();
    replay_.contentHash = setup_.contentHash;
    ReplayStart& s = replay_.start;
    s.scene = setup_.scene;
    s.level = setup_.levelName ? setup_.levelName(engine) : std::string();
    s.randomState = beforeFrame_.randomState;
    s.language = engine.channel().CurrentLanguage();
    for (const std::string& key : setup_.storeKeys)
        s.store.emplace_back(key, engine.store().read(key));
    for (size_t i = 0; i < statics_.size(); ++i)
        s.statics.push_back(
            {staticNames_[i].first, staticNames_[i].second, beforeFrame_.statics[i]});
    s.time = beforeFrame_.time;
    for (const auto& [name, value] : beforeFrame_.axes) {
        s.axes.emplace_back(name, value);
        lastAxes_[axisIndex(name)] = value;
    }
    s.pointer = beforeFrame_.pointer;
    s.screenWidth = beforeFrame_.width;
    s.screenHeight = beforeFrame_.height;
    lastPointer_ = s.pointer;
    lastScreen_ = {s.screenWidth, s.screenHeight};
    requestBase_ = requests_ ? requests_() : 0;
    ReplayFrame first;
    first.dt = frameDt_;
    replay_.frames.push_back(std::move(first));
    recording_ = true;
}

void ReplayRecorder::pressed(const SceneObject& button) {
    if (!recording_)
        return;
    const std::string path = button.path();
    auto it = pressIndex_.find(path);
    if (it == pressIndex_.end()) {
        it = pressIndex_.emplace(path, static_cast<uint32_t>(replay_.pressPaths.size())).first;
        replay_.pressPaths.push_back(path);
    }
    pendingPresses_.push_back(it->second);
}

void ReplayRecorder::answered(uint64_t serial, const ReplayAnswer& answer) {
    // An answer to a request made before the recording started has nothing to answer in
    // the replay.
    if (!recording_ || serial < requestBase_ || replay_.frames.empty())
        return;
    ReplayAnswer a = answer;
    a.request = static_cast<uint32_t>(serial - requestBase_);
    replay_.frames.back().answers.push_back(std::move(a));
}

Replay ReplayRecorder::ended(Engine& engine, std::optional<ReplayFrame> trailing) const {
    Replay r = replay_;
    if (trailing)
        r.frames.push_back(std::move(*trailing));
    r.outcome = setup_.outcome ? setup_.outcome(engine) : std::string();
    r.endHash = setup_.endHash ? setup_.endHash(engine) : 0;
    return r;
}

void ReplayRecorder::finish(Engine& engine) {
    if (!recording_)
        return;
    ReplayFrame trailing;
    trailing.runs = false;
    takeInputChanges(engine, trailing);
    trailing.presses = std::move(pendingPresses_);
    pendingPresses_.clear();
    Replay done = ended(engine, !trailing.hasInputs() ? std::nullopt : std::optional(trailing));
    recording_ = false;
    last_ = done;
    if (setup_.finished)
        setup_.finished(std::move(done));
}

std::optional<Replay> ReplayRecorder::sofar(Engine& engine) const {
    if (!recording_)
        return std::nullopt;
    ReplayRecorder copy = *this;
    copy.setup_.finished = nullptr;
    copy.finish(engine);
    return copy.last_;
}

}  // namespace rt
