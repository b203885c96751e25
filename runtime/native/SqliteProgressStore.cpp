// The saved progress in an SQLite file (what it promises: SqliteProgressStore.h). Index, in
// file order:
//   kSchemaVersion, kExpectedColumns   the table's shape a file must have
//   Connection, Statement, ResetAfterUse   SQLite handles that close and reset themselves
//   fileAtFault, isBusy, writeProblem   what an SQLite code or a failed write says
//   quoted, lacksDatabaseHeader   a path for messages; a file that is no database at all
//   Opener               opens a file: checks its header, schema and columns, or says why not
//   describeValue, logErrorsTo   a stored value for messages; problems into the log
//   openConnection, uriPath, readable   connections read-only or read-write
//   SqliteProgressStore  open (writer lock, for writing or reading), loadRows, close;
//                        report, save (writes waiting in memory), read, write, clear
#include "runtime/native/SqliteProgressStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Text.h"

namespace rt {

namespace {

// Bumped whenever the table changes shape; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;

// The columns of the progress table as the file must describe them.
constexpr std::string_view kExpectedColumns = "key TEXT primary key, value INTEGER";

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Leaves a prepared statement ready for its next use however the use ended.
struct ResetAfterUse {
    sqlite3_stmt* s;
    ~ResetAfterUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// Codes that say the file's contents are unusable, as opposed to the disk, the file's
// permissions, the memory or another process being in the way at the moment: only such a
// file is ever set aside.
bool fileAtFault(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Why a file at `path` (existing or to be made) cannot be written, if it cannot: a
// write-protected or immutable file, or a folder where the store's log files cannot be made.
std::optional<std::string> writeProblem(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)
        return cat("the file is write-protected (", std::strerror(errno), ")");
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) != 0)
        return cat("the folder \"", folder.string(), "\" is write-protected (",
                   std::strerror(errno), ")");
    return std::nullopt;
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Whether a file that exists and is not empty fails to start as every database file does.
// Checked before the database library sees the file: given a file of garbage it still opens,
// and empties, a write-ahead log lying beside it, which has to be set aside untouched.
bool lacksDatabaseHeader(const std::filesystem::path& path) {
    static constexpr char kHeader[16] = "SQLite format 3";  // with its terminating zero
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return false;
    std::ifstream in(path, std::ios::binary);
    char start[sizeof kHeader] = {};
    in.read(start, sizeof start);
    return in.gcount() != sizeof start || std::memcmp(start, kHeader, sizeof start) != 0;
}

class Opener {
  public:
    Opener(const std::filesystem::path& path, sqlite3* db) : path_(path), db_(db) {}

    [[noreturn]] void fail(int code, std::string_view doing) const {
        std::string detail = sqlite3_errmsg(db_);
        std::string kind = sqlite3_errstr(code);
        if (kind != detail)
            detail += " (" + kind + ")";
        std::string reason = cat(doing, " failed: ", detail);
        throw StoreOpenError(cat("progress store ", quoted(path_), ": ", reason), fileAtFault(code),
                             reason);
    }
    [[noreturn]] void damaged(std::string_view what) const {
        throw StoreOpenError(cat("progress store ", quoted(path_), ": ", what), true);
    }

    void exec(const char* sql, std::string_view doing) const {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, doing);
    }

    // Every row of a one-column query, as text.
    std::vector<std::string> texts(const char* sql, std::string_view doing) const {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        Statement s(raw);
        if (rc != SQLITE_OK)
            fail(rc, doing);
        std::vector<std::string> rows;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s.get(), 0);
            rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        if (rc != SQLITE_DONE)
            fail(rc, doing);
        return rows;
    }
    int64_t number(const char* sql, std::string_view doing) const {
        std::vector<std::string> rows = texts(sql, doing);
        return rows.empty() ? 0 : std::stoll(rows.front());
    }

    Statement prepare(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        Statement s(raw);
        if (rc != SQLITE_OK)
            fail(rc, "preparing the store's queries");
        return s;
    }

    // Reading the first page is where a file that is not a database shows itself; the quick
    // check then walks every page of this small file.
    void checkIntegrity() const {
        number("SELECT count(*) FROM sqlite_schema", "reading the file");
        std::vector<std::string> problems = texts("PRAGMA quick_check", "checking the file");
        if (problems.size() != 1 || problems.front() != "ok")
            damaged(cat("the integrity check failed: ", problems.empty() ? "" : problems.front()));
    }

    // A file without tables is a new store; a file with tables must hold our table in our
    // shape, anything else belongs to someone else or to an incompatible version.
    bool isNew() const {
        int64_t tables = number(
            "SELECT count(*) FROM sqlite_schema WHERE type IN ('table', 'view') "
            "AND name NOT LIKE 'sqlite_%'",
            "reading the schema");
        if (tables == 0)
            return true;
        std::vector<std::string> columns = texts(
            "SELECT name || ' ' || type || CASE WHEN pk THEN ' primary key' ELSE '' END "
            "FROM pragma_table_info('progress') ORDER BY cid",
            "reading the schema");
        if (columns.empty())
            damaged("wrong schema: the file has no table \"progress\"");
        std::string shape;
        for (const std::string& c : columns)
            shape += (shape.empty() ? "" : ", ") + c;
        if (shape != kExpectedColumns)
            damaged(cat("wrong schema: table \"progress\" has columns (", shape, "), expected (",
                        kExpectedColumns, ")"));
        int64_t version = number("PRAGMA user_version", "reading the schema version");
        if (version != kSchemaVersion)
            damaged(cat("wrong schema: version ", version, ", expected ", kSchemaVersion));
        return false;
    }

    void createSchema() const {
        std::string sql =
            cat("BEGIN IMMEDIATE;"
                "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                "WITHOUT ROWID;"
                "PRAGMA user_version = ",
                kSchemaVersion, "; COMMIT;");
        exec(sql.c_str(), "creating the table");
    }

    // Durability: a write must outlive the process being killed at any moment and, on a
    // phone, the battery dying right after. Write-ahead logging appends each commit to the
    // log file, and synchronous=FULL syncs that log to the disk before the commit returns, so
    // every completed write is on stable storage. It costs one sync per write, which is
    // nothing at the few writes a level makes. (synchronous=NORMAL would survive a killed
    // process but may lose the last writes on power loss.)
    void makeDurable() const {
        texts("PRAGMA journal_mode = WAL", "switching to write-ahead logging");
        exec("PRAGMA synchronous = FULL", "setting synchronous writes");
    }

  private:
    const std::filesystem::path& path_;
    sqlite3* db_;
};

// The kind of value a damaged row holds, for the error line.
std::string describeValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            return cat("the integer ", sqlite3_column_int64(s, column),
                       ", outside the 32-bit range");
        case SQLITE_FLOAT:
            return fmt::format("the fraction {}", sqlite3_column_double(s, column));
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "binary data";
        default:
            return "no value";
    }
}

}  // namespace

StoreErrorSink logErrorsTo(Log& log) {
    return [&log](std::string_view line) { log.error(line); };
}

struct SqliteProgressStore::Database {
    Connection connection;
    Statement upsert;
    Statement removeAll;
};

namespace {

sqlite3* openConnection(const std::filesystem::path& path, int flags, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    return raw;
}

// The path as the path part of a "file:" URI: the characters that end or escape it encoded.
std::string uriPath(const std::filesystem::path& path) {
    std::string out;
    for (char ch : path.string()) {
        if (ch == '%' || ch == '?' || ch == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(ch));
        else
            out += ch;
    }
    return out;
}

// Whether a first read works (a read-only connection finds out here that it cannot make the
// lock files it needs).
bool readable(sqlite3* db) {
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    int kind = rc & 0xff;
    return !(kind == SQLITE_CANTOPEN || kind == SQLITE_READONLY || kind == SQLITE_IOERR);
}

}  // namespace

SqliteProgressStore::SqliteProgressStore(std::filesystem::path path, StoreErrorSink errors,
                                         SqliteStoreOptions options)
    : path_(std::move(path)),
      errors_(std::move(errors)),
      options_(options),
      db_(std::make_unique<Database>()) {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec))
        throw StoreOpenError(cat("progress store ", quoted(path_),
                                 ": a folder stands where the save file belongs; move it away "
                                 "or choose another save file"),
                             false);
    if (lacksDatabaseHeader(path_))
        throw StoreOpenError(cat("progress store ", quoted(path_),
                                 ": the file is not a database (it lacks the database header)"),
                             true);
    const bool exists = std::filesystem::exists(path_, ec);
    readOnly_ = writeProblem(path_);
    if (readOnly_ && !exists)
        throw StoreOpenError(
            cat("progress store ", quoted(path_), ": the file cannot be made: ", *readOnly_),
            false);

    if (!readOnly_ && !lockForWriting())
        readOnly_ = "another copy of the game has it open and saves its progress there";
    if (!readOnly_) {
        try {
            openForWriting();
        } catch (const StoreOpenError& e) {
            // A good file that only cannot be written now (the disk full or failing, its
            // folder refusing new files) is read as a read-only one is, not left unread.
            if (e.fileAtFault() || !exists)
                throw;
            readOnly_ = cat("opening it for writing failed (", e.reason(), ")");
            db_ = std::make_unique<Database>();
            rows_.clear();
        }
    }
    if (readOnly_)
        openForReading();
    sqlite3* raw = db_->connection.get();
    // From here on nothing waits for another program: a held lock holds the writes back.
    sqlite3_busy_timeout(raw, 0);
    if (readOnly_)
        report("", "read-only",
               cat("progress store ", quoted(path_), " cannot be written: ", *readOnly_,
                   "; the game reads it and keeps this run's progress in memory on top of it, "
                   "so progress made now will not be kept"));
}

SqliteProgressStore::WriterLock::~WriterLock() {
    if (fd >= 0)
        ::close(fd);
}

bool SqliteProgressStore::lockForWriting() {
    // A file of its own, not the store: a second descriptor on the store file would drop the
    // database's own locks when it closes. Where it cannot be made the store runs unlocked, as
    // it did before there was a lock.
    const std::string lockPath = path_.string() + "-lock";
    writerLock_.fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (writerLock_.fd < 0)
        return true;
    if (::flock(writerLock_.fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(writerLock_.fd);
    writerLock_.fd = -1;
    return false;
}

sqlite3* SqliteProgressStore::connected(int rc) {
    sqlite3* raw = db_->connection.get();
    if (rc != SQLITE_OK)
        Opener(path_, raw).fail(rc, "opening the file");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(options_.openWait.count()));
    return raw;
}

void SqliteProgressStore::openForWriting() {
    int rc = SQLITE_OK;
    db_->connection.reset(openConnection(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc));
    sqlite3* raw = connected(rc);
    Opener open(path_, raw);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        readOnly_ = "the file system refuses to write it";
        return;
    }
    open.checkIntegrity();
    const bool fresh = open.isNew();
    open.makeDurable();
    if (fresh)
        open.createSchema();
    db_->upsert = open.prepare(
        "INSERT INTO progress (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    db_->removeAll = open.prepare("DELETE FROM progress");
    if (!fresh)
        loadRows();
}

void SqliteProgressStore::openForReading() {
    int rc = SQLITE_OK;
    db_->connection.reset(openConnection(path_, SQLITE_OPEN_READONLY, rc));
    if (rc == SQLITE_OK && !readable(db_->connection.get())) {
        // Reading needs a lock file beside the store that cannot be made there. Nothing can
        // change a file nobody may write, so it is read as it stands, without locks.
        db_->connection.reset(openConnection("file:" + uriPath(path_) + "?immutable=1",
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc));
    }
    sqlite3* raw = connected(rc);
    Opener open(path_, raw);
    open.checkIntegrity();
    if (!open.isNew())
        loadRows();
}

void SqliteProgressStore::loadRows() {
    sqlite3* db = db_->connection.get();
    Opener open(path_, db);
    Statement all = open.prepare("SELECT key, value FROM progress");
    sqlite3_stmt* s = all.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(s, 0);
        std::string key = k ? reinterpret_cast<const char*>(k) : "";
        Row row;
        if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(s, 1);
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max())
                row.value = static_cast<int32_t>(v);
        }
        if (!row.value)
            row.problem = describeValue(s, 1);
        rows_[std::move(key)] = std::move(row);
    }
    if (rc != SQLITE_DONE)
        open.fail(rc, "reading the saved values");
}

SqliteProgressStore::~SqliteProgressStore() {
    if (unsavedWrites() == 0)
        return;
    sqlite3_busy_timeout(db_->connection.get(), static_cast<int>(options_.closeWait.count()));
    if (save() || !errors_)
        return;
    std::string keys;
    for (const auto& [key, value] : unsaved_)
        keys += cat(keys.empty() ? "" : ", ", key, " = ", value);
    if (clearUnsaved_)
        keys += keys.empty() ? "clearing the store" : ", after clearing the store";
    errors_(cat("progress store ", quoted(path_), ": ", unsavedWrites(),
                " changes could not be saved before the game closed and are lost: ", keys));
}

void SqliteProgressStore::report(std::string_view key, std::string_view kind,
                                 const std::string& line) {
    std::pair<std::string, std::string> id{std::string(key), std::string(kind)};
    if (reported_.count(id))
        return;
    if (reported_.size() >= kMaxReports) {
        if (!listFull_ && errors_)
            errors_(cat("progress store ", quoted(path_),
                        ": more problems than can be listed; further ones are not reported"));
        listFull_ = true;
        return;
    }
    reported_.insert(std::move(id));
    if (errors_)
        errors_(line);
}

bool SqliteProgressStore::save() {
    if (readOnly_ || unsavedWrites() == 0)
        return true;
    sqlite3* db = db_->connection.get();
    // Whatever step fails, every write held back is what could not be saved: each is said
    // once for each kind of failure.
    auto failed = [&](int rc) {
        if (sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (isBusy(rc)) {
            report("", "locked",
                   cat("progress store ", quoted(path_),
                       " is locked by another program; progress is kept in memory and saved as "
                       "soon as the file is free"));
            return false;
        }
        const std::string why =
            cat(": ", sqlite3_errstr(rc), "; it is kept in memory and saved again later");
        if (clearUnsaved_)
            report("", sqlite3_errstr(rc),
                   cat("progress store ", quoted(path_), ": could not clear the store", why));
        for (const auto& [key, value] : unsaved_)
            report(
                key, sqlite3_errstr(rc),
                cat("progress store ", quoted(path_), ": could not save ", key, " = ", value, why));
        return false;
    };
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    if (clearUnsaved_) {
        ResetAfterUse reset{db_->removeAll.get()};
        if ((rc = sqlite3_step(db_->removeAll.get())) != SQLITE_DONE)
            return failed(rc);
    }
    for (const auto& [key, value] : unsaved_) {
        sqlite3_stmt* s = db_->upsert.get();
        ResetAfterUse reset{s};
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(s, 2, value);
        if ((rc = sqlite3_step(s)) != SQLITE_DONE)
            return failed(rc);
    }
    if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);
    unsaved_.clear();
    clearUnsaved_ = false;
    reported_.erase({"", "locked"});  // a later lock is news again
    return true;
}

int32_t SqliteProgressStore::read(std::string_view key, int32_t fallback) {
    save();  // writes held back by a lock go out as soon as the file is free
    auto it = rows_.find(key);
    if (it == rows_.end())
        return fallback;
    if (it->second.value)
        return *it->second.value;
    report(key, "value",
           cat("progress store ", quoted(path_), ": key \"", key, "\" holds ", it->second.problem,
               " instead of a 32-bit integer; it reads as missing until written again"));
    return fallback;
}

void SqliteProgressStore::write(std::string_view key, int32_t value) {
    auto it = rows_.find(key);
    if (it == rows_.end())
        it = rows_.emplace(std::string(key), Row{}).first;
    it->second = Row{value, {}};
    if (readOnly_)
        return;
    unsaved_[std::string(key)] = value;
    save();
}

void SqliteProgressStore::clear() {
    rows_.clear();
    if (readOnly_)
        return;
    unsaved_.clear();
    clearUnsaved_ = true;
    save();
}

}  // namespace rt
