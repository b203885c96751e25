#include "game/GameSession.h"

#include <cstdlib>
#include <iostream>

#include "game/GameEngine.h"
#include "game/GameTypes.h"
#include "game/LevelReplay.h"
#include "game/SavePath.h"
#include "runtime/ChannelSettingsFile.h"
#include "runtime/replay/ContentHash.h"
#if defined(RESCUE_NATIVE)
#include "runtime/native/OpenProgressStore.h"
#endif

#ifndef RESCUE_CONTENT_DIR
#define RESCUE_CONTENT_DIR "content"
#endif

namespace game {

std::string defaultContentDir() {
    if (const char* env = std::getenv("RESCUE_CONTENT"))
        return env;
    return RESCUE_CONTENT_DIR;
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    registerGameTypes();
    if (options_.channelFile)
        channel_.settings() = rt::loadChannelSettingsFile(*options_.channelFile);
    channel_.settings().language = options_.language;
    openStore();
    buildEngine();
}

void GameSession::openStore() {
#if defined(RESCUE_NATIVE)
    if (!options_.memoryStore) {
        // Without a home folder the save file stays in the working folder.
        std::string path =
            options_.storePath.value_or(defaultProgressStorePath().value_or(kProgressFile));
        store_ = rt::openProgressStore(path, [this](std::string_view line) { storeProblem(line); });
        return;
    }
#endif
    store_ = std::make_unique<rt::MemoryProgressStore>();
}

GameSession::~GameSession() {
    engine_.reset();
    // The store saves what a lock held back as it closes; what it cannot save is said here,
    // where no log is left to take it.
    store_.reset();
    for (const std::string& line : storeProblems_)
        std::cerr << "rescue: " << line << "\n";
}

void GameSession::storeProblem(std::string_view line) {
    if (engine_) {
        engine_->log().error(line);
        return;
    }
    // Before the engine's log exists (opening the store) the lines wait, a bounded few.
    if (storeProblems_.size() < kMaxWaitingStoreProblems)
        storeProblems_.emplace_back(line);
    else
        ++droppedStoreProblems_;
}

void GameSession::buildEngine() {
    engine_.reset();
    engine_ = makeGameEngine(
        rt::EngineServices{store_.get(), &recordingChannel_, &platform_, options_.seed},
        options_.contentDir, options_.settingsFile);
    for (const std::string& line : storeProblems_)
        engine_->log().error(line);
    if (droppedStoreProblems_ > 0)
        engine_->log().error(std::to_string(droppedStoreProblems_) +
                             " more problems of the progress store were not kept");
    storeProblems_.clear();
    droppedStoreProblems_ = 0;
    engine_->setRecorder(recorder_.get());
}

void GameSession::boot() {
    openScene(0);
}

void GameSession::openScene(int buildIndex) {
    openBuildScene(*engine_, options_.contentDir, buildIndex);
}

void GameSession::restart() {
    buildEngine();
}

void GameSession::record(std::function<void(rt::Replay&&)> finished) {
    recorder_ = std::make_unique<rt::ReplayRecorder>(
        levelRecording(rt::contentHash(options_.contentDir), std::move(finished)));
    recorder_->setRequestCounter([this] { return recordingChannel_.requestsMade(); });
    recordingChannel_.setRecorder(recorder_.get());
    engine_->setRecorder(recorder_.get());
}

void GameSession::finishRecording() {
    if (recorder_)
        recorder_->finish(*engine_);
}

}  // namespace game
