#include "game/PageSession.h"

#include <cctype>
#include <cmath>
#include <iostream>
#include <optional>

#include "game/GameEngine.h"
#include "game/GameTypes.h"
#include "game/LevelReplay.h"
#include "runtime/Base64.h"
#include "runtime/Text.h"
#include "runtime/replay/ContentHash.h"
#include "runtime/ui/Button.h"

namespace game {

namespace {

// The share of a frame a scene's build takes in the browser; the rest is the running
// scene's frame, its snapshot and the page's drawing.
constexpr rt::BuildBudget kLoadSlice{0, 0.003};

// The scene files a start reads in steps of its own: the boot scene's and the menu's.
constexpr int kFilesReadAtStart = 2;

// The bytes of content a step of the start hashes (the whole content is about a megabyte).
constexpr size_t kHashSlice = 256 * 1024;

// Error lines also go to the page's console, for whoever has it open.
void echoErrors(rt::Log& log) {
    log.setEcho([](const rt::LogLine& line) {
        if (line.level == rt::LogLevel::Error)
            std::cerr << line.text << "\n";
    });
}

}  // namespace

rt::Language languageFromCode(std::string_view code) {
    const bool zh = code.size() >= 2 && std::tolower(static_cast<unsigned char>(code[0])) == 'z' &&
                    std::tolower(static_cast<unsigned char>(code[1])) == 'h' &&
                    (code.size() == 2 || code[2] == '-' || code[2] == '_');
    return zh ? rt::Language::Chinese : rt::Language::English;
}

PageSession::PageSession(rt::PageHost& page, std::string contentDir)
    : page_(page),
      contentDir_(std::move(contentDir)),
      store_(page),
      channel_(page, rt::Language::English),
      platform_(page) {
    echoErrors(startLog_);
    page_.setErrorSink([this](std::string_view line) { error(line); });
}

PageSession::~PageSession() {
    // The scripts' last reactions may still reach the page.
    engine_.reset();
    page_.setErrorSink(nullptr);
}

void PageSession::error(std::string_view line) {
    (engine_ ? engine_->log() : startLog_).error(line);
}

bool PageSession::start(std::string_view language, uint64_t seed) {
    beginStart(language, seed);
    StartProgress progress = StartProgress::More;
    while (progress == StartProgress::More)
        progress = startStep();
    return progress == StartProgress::Started;
}

void PageSession::beginStart(std::string_view language, uint64_t seed) {
    engine_.reset();
    starting_.reset();
    startLog_.clear();
    stickAxes_ = StickAxes{};
    stickMode_ = StickMode::None;
    stick_ = Stick{};
    channel_.restart(languageFromCode(language));
    startSeed_ = seed;
    typesRegistered_ = 0;
    filesReadAtStart_ = 0;
    hasher_.reset();
    hashFailed_ = false;
    startBegun_ = true;
}

StartProgress PageSession::startStep() {
    if (!startBegun_)
        return engine_ ? StartProgress::Started : StartProgress::Failed;
    try {
        takeStartStep();
    } catch (const std::exception& e) {
        starting_.reset();
        hasher_.reset();
        startBegun_ = false;
        startLog_.error(std::string("the game cannot start: ") + e.what());
        return StartProgress::Failed;
    }
    if (!engine_)
        return StartProgress::More;
    startBegun_ = false;
    return StartProgress::Started;
}

// The steps of a start, in order: each folder's script types (the first run of their
// registrations is a good part of a cold start's cost), the engine over the page's
// services, the content's hash for the replays (once: its list of files, then a part of
// the files a step), the first scenes' files, the boot scene, which hands the engine over.
void PageSession::takeStartStep() {
    const auto registrations = gameTypeRegistrations();
    if (typesRegistered_ < registrations.size()) {
        registrations[typesRegistered_++]();
        return;
    }
    if (!starting_) {
        starting_ = makeGameEngine(
            rt::EngineServices{&store_, &recordingChannel_, &platform_, startSeed_}, contentDir_);
        return;
    }
    rt::Engine& engine = *starting_;
    if (contentHash_.empty() && !hashFailed_) {
        hashContentOn(engine.log());
        return;
    }
    // The boot scene's and the menu's files are read here, a step each: the menu's load
    // starts in the boot scene's first frame, before the page's idle time reads any.
    if (filesReadAtStart_ < kFilesReadAtStart) {
        ++filesReadAtStart_;
        engine.scenes().prepareStep();
        return;
    }
    if (!contentHash_.empty())
        startRecording(engine);
    echoErrors(engine.log());
    engine.input().setScreenSize(screenWidth_, screenHeight_);
    // There are no threads here: a load builds its scene on the page's frames, a slice
    // of a few milliseconds in each while the running scene plays on, so that no frame
    // stalls the page. The scene files are read and parsed ahead, so that the slices find
    // them parsed: the first scenes' in the start's steps, the others on the page's idle time
    // between frames (prepareStep), never in a frame.
    engine.scenes().setBuildSlice(kLoadSlice);
    openBuildScene(engine, contentDir_, 0);
    engine_ = std::move(starting_);
}

void PageSession::hashContentOn(rt::Log& log) {
    try {
        if (!hasher_) {
            hasher_ = std::make_unique<rt::ContentHasher>(contentDir_);
            return;
        }
        hasher_->hashOn(kHashSlice);
        if (hasher_->done()) {
            contentHash_ = hasher_->value();
            hasher_.reset();
        }
    } catch (const std::exception& e) {
        log.error(std::string("levels are not recorded: ") + e.what());
        hasher_.reset();
        hashFailed_ = true;
    }
}

void PageSession::startRecording(rt::Engine& engine) {
    recorder_ = std::make_unique<rt::ReplayRecorder>(levelRecording(contentHash_, nullptr));
    recorder_->setRequestCounter([this] { return recordingChannel_.requestsMade(); });
    recordingChannel_.setRecorder(recorder_.get());
    engine.setRecorder(recorder_.get());
}

std::string PageSession::takeReplay() {
    if (!engine_ || !recorder_)
        return {};
    recorder_->finish(*engine_);
    return recorder_->last() ? rt::toBase64(rt::encodeReplay(*recorder_->last())) : std::string();
}

std::string PageSession::replaySoFar() {
    if (!engine_ || !recorder_)
        return {};
    const std::optional<rt::Replay> sofar = recorder_->sofar(*engine_);
    return sofar ? rt::toBase64(rt::encodeReplay(*sofar)) : std::string();
}

std::string PageSession::replayState() const {
    nlohmann::json out = {{"level", ""}, {"lastLevel", ""}, {"lastOutcome", ""}};
    if (recorder_) {
        if (recorder_->recording())
            out["level"] = recorder_->level();
        if (const std::optional<rt::Replay>& last = recorder_->last()) {
            out["lastLevel"] = last->start.level;
            out["lastOutcome"] = last->outcome;
        }
    }
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PageSession::checkReplay(std::string_view base64) {
    nlohmann::json out;
    try {
        const std::optional<std::string> bytes = rt::fromBase64(base64);
        if (!bytes)
            throw rt::ReplayError("the replay is not base64 text");
        if (bytes->size() > rt::kMaxReplayBytes)
            throw rt::ReplayError(
                rt::cat("the replay of ", bytes->size(), " bytes is more than a replay can be"));
        if (contentHash_.empty())
            contentHash_ = rt::contentHash(contentDir_);
        const rt::Replay replay = rt::decodeReplay(*bytes, "the replay");
        const ReplayResult r = playReplay(replay, contentDir_, contentHash_, "the replay");
        out = {{"level", replay.start.level},
               {"outcome", r.outcome},
               {"hash", hashText(r.hash)},
               {"recordedHash", hashText(replay.endHash)},
               {"recordedOutcome", replay.outcome},
               {"frames", r.frames},
               {"seconds", r.seconds}};
    } catch (const std::exception& e) {
        out = {{"error", e.what()}};
    }
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PageSession::watch(std::string_view base64) {
    stopWatching();
    rt::Log& log = engine_ ? engine_->log() : startLog_;
    try {
        const std::optional<std::string> bytes = rt::fromBase64(base64);
        if (!bytes || bytes->size() > rt::kMaxReplayBytes)
            throw rt::ReplayError("the replay is not base64 text of a replay's size");
        if (contentHash_.empty())
            contentHash_ = rt::contentHash(contentDir_);
        watch_ = std::make_unique<ReplayPlayer>(rt::decodeReplay(*bytes, "the replay"), contentDir_,
                                                contentHash_, "the replay");
        echoErrors(watch_->engine().log());
        watchClock_ = 0.0;
        watchSettled_ = false;
        return true;
    } catch (const std::exception& e) {
        log.error(std::string("the replay cannot be watched: ") + e.what());
        watch_.reset();
        return false;
    }
}

bool PageSession::watchFrame(double seconds) {
    if (!watch_)
        return false;
    if (std::isfinite(seconds) && seconds > 0)
        watchClock_ += seconds;
    try {
        // The recorded frames whose time has come, each with its own frame time.
        while (!watch_->done() && watch_->seconds() < watchClock_)
            watch_->step();
        // A frame of no time after the last: what showed in the last frame takes its first
        // frame (the win panel picks its next button), as it did in the game's next frame.
        if (watch_->done() && !watchSettled_) {
            watchSettled_ = true;
            watch_->engine().frame(0.0f);
        }
    } catch (const std::exception& e) {
        watch_->engine().log().error(std::string("the replay's frame failed: ") + e.what());
        return false;
    }
    return !watch_->done();
}

void PageSession::stopWatching() {
    watch_.reset();
}

bool PageSession::prepareStep() {
    if (!engine_)
        return false;
    try {
        return engine_->scenes().prepareStep();
    } catch (const std::exception& e) {
        engine_->log().error(std::string("reading the scene files ahead failed: ") + e.what());
        return false;
    }
}

void PageSession::frame(double dt) {
    if (!engine_)
        return;
    if (!std::isfinite(dt) || dt < 0) {
        engine_->log().error(rt::cat("frame time ", dt, " is not a time: the frame runs with 0"));
        dt = 0;
    }
    // An exception that reached the page would stop the module for good.
    try {
        stickAxes_.apply(*engine_, stickMode_, stick_);
        engine_->frame(static_cast<float>(dt));
    } catch (const std::exception& e) {
        engine_->log().error(std::string("the frame failed: ") + e.what());
    }
}

const std::string& PageSession::snapshot(ViewSnapshot::Kind kind) {
    if (watch_)
        return view_.text(watch_->engine(), std::string(), kind);
    if (!engine_) {
        text_ = "null";
        return text_;
    }
    const nlohmann::json sound = audio_.take(*engine_);
    // A label halfway through a two-unit character must not break the whole view.
    const std::string soundText =
        sound.is_null() ? std::string()
                        : sound.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return view_.text(*engine_, soundText, kind);
}

PressAnswer PageSession::press(std::string_view path) {
    if (!engine_)
        return PressAnswer::NoSuchButton;
    rt::Button* button = findButton(*engine_, path);
    if (!button)
        return PressAnswer::NoSuchButton;
    switch (button->press()) {
        case rt::PressResult::Pressed:
            return PressAnswer::Pressed;
        case rt::PressResult::Hidden:
            return PressAnswer::Hidden;
        case rt::PressResult::NotInteractable:
            return PressAnswer::NotInteractable;
    }
    return PressAnswer::NoSuchButton;
}

void PageSession::setAxis(std::string_view name, float value) {
    if (engine_)
        engine_->input().setAxis(name, value);
}

bool PageSession::setStick(std::string_view mode, Stick stick) {
    const std::optional<StickMode> m = stickModeNamed(mode);
    stickMode_ = m.value_or(StickMode::None);
    stick_ = m ? stick : Stick{};
    if (!m)
        error("stick mode \"" + std::string(mode) +
              "\" is not robot, ground or fly: the stick lets go");
    return m.has_value();
}

void PageSession::setPointer(float x, float y) {
    if (engine_)
        engine_->input().setPointer({x, y});
}

void PageSession::setScreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        error("screen size " + std::to_string(width) + " x " + std::to_string(height) +
              " is not a size: the screen stays " + std::to_string(screenWidth_) + " x " +
              std::to_string(screenHeight_));
        return;
    }
    // Kept for the next run too: the page says it when the window changes, not per run.
    screenWidth_ = width;
    screenHeight_ = height;
    if (engine_)
        engine_->input().setScreenSize(width, height);
}

std::string PageSession::logSince(size_t from) const {
    const rt::Log& log = watch_ ? watch_->engine().log() : engine_ ? engine_->log() : startLog_;
    nlohmann::json lines = nlohmann::json::array();
    log.tail().forEachSince(from, [&](const rt::LogLine& l) { lines.push_back(l.text); });
    return lines.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
