#pragma once
// Opening the saved progress so that the game always starts: a damaged store file is set
// aside and replaced by a fresh one, and when no file can be used at all the progress is
// kept in memory for the run. Every such step is reported to the error sink.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "runtime/ProgressStore.h"
#include "runtime/native/SqliteProgressStore.h"

namespace rt {

struct StoreOpenOptions {
    // The time stamped into the name of a file set aside (tests fix it).
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
};

// The store at `path` (its folders are created). Never throws for a bad file or folder: the
// result is a SqliteProgressStore, on the old file or on a fresh one after the old one was
// set aside, or a MemoryProgressStore when neither can be had.
std::unique_ptr<ProgressStore> openProgressStore(const std::filesystem::path& path,
                                                 StoreErrorSink errors,
                                                 const StoreOpenOptions& options = {});

}  // namespace rt
