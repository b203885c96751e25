#include "runtime/native/SqliteProgressStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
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

// Codes that say the file itself is unusable, as opposed to the disk, the memory or another
// process being in the way at the moment.
bool fileAtFault(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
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
        throw StoreOpenError(
            cat("progress store ", quoted(path_), ": ", doing, " failed: ", detail),
            fileAtFault(code));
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
std::string describeValue(sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER:
            return cat("the integer ", sqlite3_column_int64(s, 0), ", outside the 32-bit range");
        case SQLITE_FLOAT:
            return fmt::format("the fraction {}", sqlite3_column_double(s, 0));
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
    Statement select;
    Statement upsert;
    Statement removeAll;
};

SqliteProgressStore::SqliteProgressStore(std::filesystem::path path, StoreErrorSink errors)
    : path_(std::move(path)), errors_(std::move(errors)), db_(std::make_unique<Database>()) {
    if (lacksDatabaseHeader(path_))
        throw StoreOpenError(cat("progress store ", quoted(path_),
                                 ": the file is not a database (it lacks the database header)"),
                             true);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_->connection.reset(raw);
    Opener open(path_, raw);
    if (rc != SQLITE_OK)
        open.fail(rc, "opening the file");
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the game holding the file briefly must not fail the open.
    sqlite3_busy_timeout(raw, 2000);
    if (sqlite3_db_readonly(raw, "main") == 1)
        open.damaged("the file is write-protected");

    open.checkIntegrity();
    bool fresh = open.isNew();
    open.makeDurable();
    if (fresh)
        open.createSchema();

    db_->select = open.prepare("SELECT value FROM progress WHERE key = ?1");
    db_->upsert = open.prepare(
        "INSERT INTO progress (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    db_->removeAll = open.prepare("DELETE FROM progress");
}

SqliteProgressStore::~SqliteProgressStore() = default;

void SqliteProgressStore::reportOnce(std::string_view key, const std::string& line) {
    if (reported_.count(key))
        return;
    reported_.emplace(key);
    if (errors_)
        errors_(line);
}

int32_t SqliteProgressStore::read(std::string_view key, int32_t fallback) {
    sqlite3_stmt* s = db_->select.get();
    ResetAfterUse reset{s};
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE)
        return fallback;
    if (rc != SQLITE_ROW) {
        reportOnce(key,
                   cat("progress store ", quoted(path_), ": could not read key \"", key,
                       "\": ", sqlite3_errmsg(db_->connection.get()), "; it reads as missing"));
        return fallback;
    }
    if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
        int64_t v = sqlite3_column_int64(s, 0);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
    }
    reportOnce(key,
               cat("progress store ", quoted(path_), ": key \"", key, "\" holds ", describeValue(s),
                   " instead of a 32-bit integer; it reads as missing until written again"));
    return fallback;
}

void SqliteProgressStore::write(std::string_view key, int32_t value) {
    sqlite3_stmt* s = db_->upsert.get();
    ResetAfterUse reset{s};
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(s, 2, value);
    // Outside a transaction the statement is its own transaction: DONE means committed.
    if (sqlite3_step(s) != SQLITE_DONE) {
        if (errors_)
            errors_(cat("progress store ", quoted(path_), ": could not save ", key, " = ", value,
                        ": ", sqlite3_errmsg(db_->connection.get())));
        return;
    }
    auto it = reported_.find(key);
    if (it != reported_.end())
        reported_.erase(it);
}

void SqliteProgressStore::clear() {
    sqlite3_stmt* s = db_->removeAll.get();
    ResetAfterUse reset{s};
    if (sqlite3_step(s) != SQLITE_DONE) {
        if (errors_)
            errors_(cat("progress store ", quoted(path_),
                        ": could not clear the store: ", sqlite3_errmsg(db_->connection.get())));
        return;
    }
    reported_.clear();
}

}  // namespace rt
