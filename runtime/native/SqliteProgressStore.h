#pragma once
// The saved progress on disk: one SQLite database file holding a table of text keys and
// 32-bit integer values. Native builds only; the rest of the game sees a ProgressStore.
//
// The store reads every value once when it opens and answers reads from memory, so a read
// never waits for the disk. A write goes to memory at once and is committed to the file
// before write() returns, unless another program holds the file locked: then the write waits
// in memory and is saved, with every later one, at the next store call that finds the file
// free (the main thread never waits for the lock), or when the store closes. A good file
// that cannot be written (read-only file or folder, immutable file, a full disk, a failing
// one) is read and the run goes on in memory on top of it; that is said once. One copy of the
// game at a time writes a store: a second copy started on the same file reads it and plays on
// in memory, and is told so (otherwise each would save its own count of coins over the
// other's).
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/Log.h"
#include "runtime/ProgressStore.h"

struct sqlite3;

namespace rt {

// Where the store's error lines go (the engine's log). Called on the main thread; it must
// outlive the store.
using StoreErrorSink = std::function<void(std::string_view)>;

// A sink writing error lines into `log`.
StoreErrorSink logErrorsTo(Log& log);

// Thrown when a store file cannot serve as the store. `fileAtFault` is true when the file
// itself is the cause (not a database, damaged, foreign schema) and false when the
// surroundings are (a folder at its place, disk full, I/O error, locked by another process),
// in which case the file may be perfectly good and must stay where it is.
class StoreOpenError : public std::runtime_error {
  public:
    StoreOpenError(const std::string& what, bool fileAtFault, std::string reason = "")
        : std::runtime_error(what), fileAtFault_(fileAtFault), reason_(std::move(reason)) {}
    bool fileAtFault() const { return fileAtFault_; }
    // The failure without the file's name ("reading the file failed: disk I/O error").
    const std::string& reason() const { return reason_; }

  private:
    bool fileAtFault_;
    std::string reason_;
};

struct SqliteStoreOptions {
    // How long opening the file may wait for another program's lock.
    std::chrono::milliseconds openWait{200};
    // How long closing the store may wait to save writes still held back by a lock.
    std::chrono::milliseconds closeWait{1000};
};

class SqliteProgressStore final : public ProgressStore {
  public:
    // Opens the store at `path`, creating the file (not its folder) when it does not exist.
    // Throws StoreOpenError when the file cannot be used. Later problems are reported to
    // `errors`, once per key and kind, and never thrown.
    SqliteProgressStore(std::filesystem::path path, StoreErrorSink errors,
                        SqliteStoreOptions options = {});
    ~SqliteProgressStore() override;
    SqliteProgressStore(const SqliteProgressStore&) = delete;
    SqliteProgressStore& operator=(const SqliteProgressStore&) = delete;

    // A row whose value is not a 32-bit integer reads as missing and is reported once.
    int32_t read(std::string_view key, int32_t fallback = 0) override;
    void write(std::string_view key, int32_t value) override;
    void clear() override;

    const std::filesystem::path& path() const { return path_; }
    // Why the file is not written, when it is not (the run keeps its progress in memory).
    const std::optional<std::string>& readOnlyReason() const { return readOnly_; }
    // Writes held back by another program's lock (or a failing disk), not yet in the file.
    size_t unsavedWrites() const { return unsaved_.size() + (clearUnsaved_ ? 1 : 0); }

    // At most this many problems are reported; then one line says that more are not.
    static constexpr size_t kMaxReports = 64;

  private:
    struct Database;
    // A row as read when the store opened: its value, or what is wrong with it.
    struct Row {
        std::optional<int32_t> value;
        std::string problem;
    };

    // The connection just opened (`rc`: how the open went), set up for use; throws when the
    // open failed.
    sqlite3* connected(int rc);
    // Opens the file for reading and writing, as the store normally runs.
    void openForWriting();
    // Takes the writer's lock; false when another copy of the game holds it.
    bool lockForWriting();
    // Opens a good file that cannot be written, to be read as it stands.
    void openForReading();
    void loadRows();
    // Commits the held-back writes when the file is free; true when nothing is left.
    bool save();
    void report(std::string_view key, std::string_view kind, const std::string& line);

    // Holds the store for this copy of the game: a lock on the file "<store>-lock" beside it,
    // taken by a store that writes and let go when it closes (or its process ends).
    struct WriterLock {
        int fd = -1;
        WriterLock() = default;
        WriterLock(const WriterLock&) = delete;
        WriterLock& operator=(const WriterLock&) = delete;
        ~WriterLock();
    };

    std::filesystem::path path_;
    StoreErrorSink errors_;
    SqliteStoreOptions options_;
    WriterLock writerLock_;
    std::unique_ptr<Database> db_;
    std::optional<std::string> readOnly_;
    std::map<std::string, Row, std::less<>> rows_;
    std::map<std::string, int32_t, std::less<>> unsaved_;
    bool clearUnsaved_ = false;
    // (key, kind) pairs already reported: a script reading a damaged key every frame, or a
    // lock held for minutes, gives one line, not one per call.
    std::set<std::pair<std::string, std::string>> reported_;
    bool listFull_ = false;
};

}  // namespace rt
