#pragma once
// The saved progress on disk: one SQLite database file holding a table of text keys and
// 32-bit integer values. Native builds only; the rest of the game sees a ProgressStore.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/Log.h"
#include "runtime/ProgressStore.h"

namespace rt {

// Where the store's error lines go (the engine's log). Called on the main thread; it must
// outlive the store.
using StoreErrorSink = std::function<void(std::string_view)>;

// A sink writing error lines into `log`.
StoreErrorSink logErrorsTo(Log& log);

// Thrown when a store file cannot serve as the store. `fileAtFault` is true when the file
// itself is the cause (not a database, damaged, foreign schema, cannot be opened) and false
// when the surroundings are (disk full, I/O error, locked by another process), in which case
// the file may be perfectly good and must stay where it is.
class StoreOpenError : public std::runtime_error {
  public:
    StoreOpenError(std::string what, bool fileAtFault)
        : std::runtime_error(std::move(what)), fileAtFault_(fileAtFault) {}
    bool fileAtFault() const { return fileAtFault_; }

  private:
    bool fileAtFault_;
};

class SqliteProgressStore final : public ProgressStore {
  public:
    // Opens the store at `path`, creating the file (not its folder) when it does not exist.
    // Throws StoreOpenError when the file cannot be used. Later read and write failures are
    // reported to `errors` and never thrown.
    SqliteProgressStore(std::filesystem::path path, StoreErrorSink errors);
    ~SqliteProgressStore() override;
    SqliteProgressStore(const SqliteProgressStore&) = delete;
    SqliteProgressStore& operator=(const SqliteProgressStore&) = delete;

    // A row whose value is not a 32-bit integer reads as missing and is reported once.
    int32_t read(std::string_view key, int32_t fallback = 0) override;
    // Committed to disk before it returns.
    void write(std::string_view key, int32_t value) override;
    void clear() override;

    const std::filesystem::path& path() const { return path_; }

  private:
    struct Database;

    void reportOnce(std::string_view key, const std::string& line);

    std::filesystem::path path_;
    StoreErrorSink errors_;
    std::unique_ptr<Database> db_;
    // Keys whose read problem has been reported: a script reading a damaged key every frame
    // gets one line, not one per frame. A successful write of the key forgets it.
    std::set<std::string, std::less<>> reported_;
};

}  // namespace rt
