/*
 * Turns the engine's frames into a Replay, from the configured scene's activation until the next
 * activation of any scene or a call to finish(). frameStarting appends a packed frame with the
 * input differences and the presses waiting since the frame before; answers delivered later in
 * that frame are attached to it. ended() unpacks the compact lists into full frames, and both ways
 * of ending keep the result in last_ and hand it to the finished callback. Within a frame,
 * frameStarting has to come before sceneActivating, because begin uses the frame time and clocks
 * saved there.
 */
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
                // The pointer is kept for the recorder's life, so the registry's field lists must
                // not move afterwards. staticNames_ runs parallel to statics_.
                statics_.push_back(&f);
                staticNames_.emplace_back(type->name, f.name);
            }
}

void ReplayRecorder::frameStarting(Engine& engine, float realDeltaSeconds) {
    // Saved even while nothing is recorded: a scene activating later in this frame makes it the
    // first frame of its replay, and begin needs both values.
    frameDt_ = realDeltaSeconds;
    frameStartTime_ = engine.time();
    if (!recording_)
        return;
    takeInputChanges(engine, taken_);
    taken_.presses.swap(pendingPresses_);
    addFrame(realDeltaSeconds, taken_);
    pendingPresses_.clear();
}

void ReplayRecorder::addFrame(float dt, ReplayFrame& inputs) {
    PackedFrame packed;
    packed.dt = dt;
    axisChanges_.insert(axisChanges_.end(), inputs.axes.begin(), inputs.axes.end());
    // With 2, 0 and 1 changes in three frames, axesEnd is 2, 2, 3, so the third frame owns only
    // entry 2.
    packed.axesEnd = static_cast<uint32_t>(axisChanges_.size());
    // Emptied before the test below, so that a frame with nothing but axis changes takes no entry
    // in extras_.
    inputs.axes.clear();
    if (inputs.hasInputs()) {
        extras_.push_back(inputs);
        packed.extras = static_cast<uint32_t>(extras_.size());
    }
    inputs.pointer.reset();
    inputs.screen.reset();
    inputs.presses.clear();
    inputs.answers.clear();
    frames_.push_back(packed);
}

// Gives the newest frame an extras entry on first use. There must be a frame, and the reference
// holds only until extras_ grows again.
ReplayFrame& ReplayRecorder::extrasOfLastFrame() {
    PackedFrame& last = frames_.back();
    if (last.extras == 0) {
        extras_.emplace_back();
        last.extras = static_cast<uint32_t>(extras_.size());
    }
    return extras_[last.extras - 1];
}

uint32_t ReplayRecorder::axisIndex(const std::string& name) {
    auto it = axisIndex_.find(name);
    if (it != axisIndex_.end())
        return it->second;
    const auto index = static_cast<uint32_t>(replay_.axisNames.size());
    replay_.axisNames.push_back(name);
    // Grows in step with axisNames, so one index serves both. A new axis counts as 0 until now, so
    // one that appears at 0 records no change.
    lastAxes_.push_back(0.0f);
    axisIndex_.emplace(name, index);
    return index;
}

void ReplayRecorder::takeInputChanges(Engine& engine, ReplayFrame& frame) {
    const Input& input = engine.input();
    // begin resets seenAny_, so the first call of a recording passes this test and rebuilds
    // axisOrder_ for the new indices.
    if (seenAny_ && input.changes() == seenChanges_)
        return;
    seenChanges_ = input.changes();
    if (!seenAny_ || input.axisSetChanges() != seenAxisSet_) {
        seenAny_ = true;
        seenAxisSet_ = input.axisSetChanges();
        axisOrder_.clear();
        for (const auto& entry : input.axes())
            axisOrder_.push_back(axisIndex(entry.first));
        // An axis dropped from the input reads as 0. (Every axis the input holds has an
        // index by now, so only fewer axes than indices means one was dropped.)
        for (size_t i = 0; input.axes().size() < lastAxes_.size() && i < lastAxes_.size(); ++i)
            if (lastAxes_[i] != 0.0f && !input.axes().count(replay_.axisNames[i])) {
                frame.axes.emplace_back(static_cast<uint32_t>(i), 0.0f);
                lastAxes_[i] = 0.0f;
            }
    }
    auto order = axisOrder_.begin();
    for (const auto& entry : input.axes()) {
        // Saves a lookup by name: axisOrder_ was filled in this same iteration order, which holds
        // while the set of axes is unchanged.
        const uint32_t i = *order++;
        if (lastAxes_[i] != entry.second) {
            frame.axes.emplace_back(i, entry.second);
            lastAxes_[i] = entry.second;
        }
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
        PackedFrame& last = frames_.back();
        last.runs = false;
        last.dt = 0.0f;
        // An axesEnd equal to that of the frame before (0 if there is none) means this frame took
        // no axis changes; without extras either, it is dropped.
        const uint32_t axesBefore = frames_.size() > 1 ? frames_[frames_.size() - 2].axesEnd : 0;
        if (last.extras == 0 && last.axesEnd == axesBefore)
            frames_.pop_back();
        Replay done = ended(engine, std::nullopt);
        // Cleared before the callback, so that a finish() called from there does nothing.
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
    frames_.clear();
    axisChanges_.clear();
    extras_.clear();
    axisIndex_.clear();
    pressIndex_.clear();
    lastAxes_.clear();
    pendingPresses_.clear();
    seenAny_ = false;
    replay_.contentHash = setup_.contentHash;
    ReplayStart& s = replay_.start;
    s.scene = setup_.scene;
    s.level = setup_.levelName ? setup_.levelName(engine) : std::string();
    // Nothing but the clocks moved since the frame started (the scene activates next): the
    // input, the random generator and the process-wide values are as they were then.
    s.randomState = engine.random().state();
    s.language = engine.channel().CurrentLanguage();
    for (const std::string& key : setup_.storeKeys)
        s.store.emplace_back(key, engine.store().read(key));
    for (size_t i = 0; i < statics_.size(); ++i)
        s.statics.push_back(
            {staticNames_[i].first, staticNames_[i].second, statics_[i]->get(nullptr)});
    s.time = frameStartTime_;
    const Input& input = engine.input();
    for (const auto& [name, value] : input.axes()) {
        s.axes.emplace_back(name, value);
        lastAxes_[axisIndex(name)] = value;
    }
    s.pointer = input.pointer();
    s.screenWidth = input.screenWidth();
    s.screenHeight = input.screenHeight();
    lastPointer_ = s.pointer;
    lastScreen_ = {s.screenWidth, s.screenHeight};
    requestBase_ = requests_ ? requests_() : 0;
    ReplayFrame none;
    // The frame under way becomes the first one. It has no changes, as the start state holds its
    // input, but answers delivered during it need a frame to attach to.
    addFrame(frameDt_, none);
    recording_ = true;
}

// The press waits for the next frame's start, or for finish to put it in the trailing entry. Each
// path is stored once: presses of A, B, A give the indices 0, 1, 0.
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
    if (!recording_ || serial < requestBase_ || frames_.empty())
        return;
    ReplayAnswer a = answer;
    // Counted from the recording's start: with requestBase_ 7, serial 9 becomes request 2.
    a.request = static_cast<uint32_t>(serial - requestBase_);
    extrasOfLastFrame().answers.push_back(std::move(a));
}

Replay ReplayRecorder::ended(Engine& engine, std::optional<ReplayFrame> trailing) const {
    Replay r = replay_;
    r.frames.reserve(frames_.size() + 1);
    const auto* axes = axisChanges_.data();
    uint32_t axesBegin = 0;
    for (const PackedFrame& p : frames_) {
        // Entries in extras_ carry no axes, so these are filled in from the shared list below.
        ReplayFrame& f = r.frames.emplace_back(p.extras ? extras_[p.extras - 1] : ReplayFrame{});
        f.dt = p.dt;
        f.runs = p.runs;
        f.axes.assign(axes + axesBegin, axes + p.axesEnd);
        axesBegin = p.axesEnd;
    }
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
    // finish changes the recorder, so it runs on a copy without the finished callback. The outcome
    // and endHash callbacks still run on the live engine.
    ReplayRecorder copy = *this;
    copy.setup_.finished = nullptr;
    copy.finish(engine);
    return copy.last_;
}

}  // namespace rt
