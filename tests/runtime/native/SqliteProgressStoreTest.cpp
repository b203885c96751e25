/*
 * Exercises the saved-progress store on real SQLite files, mostly through rt::openProgressStore,
 * which yields a writable file store, a file store that is read while new progress stays in
 * memory, or a store in memory alone. The fixture gives each test its own folder, log and fixed
 * clock. Tests spoil the file with raw bytes, SQL, permissions, locks or size limits, then check
 * both the values read and the error lines logged. A store has to be closed before the next one
 * can write the same file. Steps that would change or kill the test process run in forked
 * children, which report back through their exit status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "progress/ProgressKeys.h"
#include "runtime/Log.h"
#include "runtime/UserDataPath.h"
#include "runtime/WholeFile.h"
#include "runtime/native/OpenProgressStore.h"
#include "runtime/native/SqliteProgressStore.h"

namespace fs = std::filesystem;
namespace keys = progress_keys;

namespace {

// The keys that fresh and cleared stores are checked against. The list is kept by hand, so a new
// key is covered only once it is added here.
const char* const kAllKeys[] = {
    keys::Mode,         keys::Clevels,      keys::Clevelss, keys::Firstlevels,  keys::Secondlevels,
    keys::Coins,        keys::Car1,         keys::Car2,     keys::RobotPlayer1, keys::RobotPlayer2,
    keys::RobotPlayer3, keys::RobotPlayer4, keys::Reward,   keys::Sound};

// 2024-03-05 06:07:08 UTC, the time every test sets damaged files aside at.
constexpr std::time_t kNow = 1709618828;
// kNow in UTC, as it appears in the names of files set aside. The two have to change together, or
// aside() looks for the wrong file.
constexpr const char* kStamp = "20240305T060708Z";

// Replaces an existing file but makes no folders, so callers create the parent folder first.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be read gives the empty text, so a comparison with non-empty text also proves
// that the file is there.
std::string readFile(const fs::path& p) {
    return rt::readWholeFile(p.string()).value_or("");
}

// Works on a store file behind the store's back, as a damaged disk or another program would.
void rawSql(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opening creates the file if there is none, which the cases that start from another program's
    // database rely on.
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before SQLite's buffer is freed, and the result is checked only after
    // the close, because a failing ASSERT returns at once and would leave the database open.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class SqliteProgressStoreTest : public ::testing::Test {
  public:  // the damaged-file table below builds its fixtures through these
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/store-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The "saves" folder is deliberately not created here: opening a store has to make it, and
        // tests that write the file themselves make it first.
        path_ = dir_ / "saves" / "progress.db";
        options_.now = [] { return std::chrono::system_clock::from_time_t(kNow); };
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Takes path_ and options_ as they stand at the call, so a test changes them before opening.
    // The store goes on writing to log_ after this returns.
    std::unique_ptr<rt::ProgressStore> open() {
        return rt::openProgressStore(path_, rt::logErrorsTo(log_), options_);
    }
    // A store file holding `values`, closed again.
    void makeStore(const std::map<std::string, int32_t>& values) {
        // The store closes when this function returns, which leaves the file free for raw edits,
        // for reading its bytes and for the next writer.
        auto store = open();
        for (const auto& [k, v] : values)
            store->write(k, v);
    }
    // `extra` follows the time stamp: aside("-1-wal") ends in
    // "progress.db.damaged-20240305T060708Z-1-wal".
    fs::path aside(const std::string& extra = "") const {
        return fs::path(path_.string() + ".damaged-" + kStamp + extra);
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const rt::LogLine& l : log_.lines())
            if (l.level == rt::LogLevel::Error)
                out.push_back(l.text);
        return out;
    }
    // The store at the path is a working file store that starts empty.
    void expectFreshFileStore() {
        auto store = open();
        // The type check matters because a store in memory would also read 0 at first and give
        // back what was just written to it. Reopening the file below then proves that the 40 was
        // really saved.
        ASSERT_NE(dynamic_cast<rt::SqliteProgressStore*>(store.get()), nullptr);
        for (const char* k : kAllKeys)
            EXPECT_EQ(store->read(k), 0) << k;
        store->write(keys::Coins, 40);
        store.reset();  // one store on a file at a time: a second one would only read it
        store = open();
        EXPECT_EQ(store->read(keys::Coins), 40);
    }

    fs::path dir_;
    fs::path path_;
    // Gathers lines over the whole test, across stores. Tests that count the lines of a single
    // step clear it first.
    rt::Log log_;
    rt::StoreOpenOptions options_;
};

TEST_F(SqliteProgressStoreTest, FreshStoreReadsDefaultsForEveryKeyAndCreatesItsFolders) {
    auto store = open();
    ASSERT_NE(dynamic_cast<rt::SqliteProgressStore*>(store.get()), nullptr);
    EXPECT_TRUE(fs::is_regular_file(path_));
    for (const char* k : kAllKeys) {
        EXPECT_EQ(store->read(k), 0) << k;
        // Reading with 0, 7 and -1 in turn shows that the answer is the caller's fallback and that
        // a read does not store it.
        EXPECT_EQ(store->read(k, 7), 7) << k;
        EXPECT_EQ(store->read(k, -1), -1) << k;
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(SqliteProgressStoreTest, WritesAreSeenAtOnceAndSurviveARestart) {
    // The values cover both ends of the range. Mode holds 0 and is read with the fallback 3, so
    // getting 0 proves that a stored zero differs from a missing key. The last key would break a
    // statement that had the key pasted into its text.
    const std::map<std::string, int32_t> values = {
        {keys::Coins, std::numeric_limits<int32_t>::max()},
        {keys::Firstlevels, std::numeric_limits<int32_t>::min()},
        {keys::Clevels, -1},
        {keys::Mode, 0},
        {keys::Sound, 1},
        {"a key with spaces, 'quotes' and \"more\"; DROP TABLE progress", 12},
    };
    {
        // The inner scope closes this store, so the reads after it come from the file and not from
        // memory.
        auto store = open();
        store->write(keys::Secondlevels, 5);
        EXPECT_EQ(store->read(keys::Secondlevels), 5);
        store->write(keys::Secondlevels, 9);  // overwriting keeps one value
        EXPECT_EQ(store->read(keys::Secondlevels), 9);
        for (const auto& [k, v] : values) {
            store->write(k, v);
            EXPECT_EQ(store->read(k, 3), v) << k;
        }
    }
    auto store = open();
    EXPECT_EQ(store->read(keys::Secondlevels), 9);
    for (const auto& [k, v] : values)
        EXPECT_EQ(store->read(k, 3), v) << k;
    // A key never written still gives its fallback in a store that holds others.
    EXPECT_EQ(store->read(keys::Car1, 3), 3);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SqliteProgressStoreTest, CompletedWritesSurviveTheProcessBeingKilled) {
    // The child builds the store class directly and not through openProgressStore, so the folder
    // is made here beforehand.
    fs::create_directories(path_.parent_path());
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor, no close, no checkpoint: the process just dies after the writes.
        rt::SqliteProgressStore store(path_, nullptr);
        store.write(keys::Coins, 15000);
        store.write(keys::Car2, 1);
        // Coins is written a second time so that the check after the kill also shows that the last
        // completed write wins: 25000, not 15000.
        store.write(keys::Coins, 25000);
        raise(SIGKILL);
        // Reached only if raise fails. Exiting here keeps the child from running on into the
        // parent's half of the test, and the normal exit then fails the signal check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    EXPECT_EQ(store->read(keys::Coins), 25000);
    EXPECT_EQ(store->read(keys::Car2), 1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SqliteProgressStoreTest, ClearEmptiesTheStoreForGood) {
    makeStore({{keys::Coins, 500}, {keys::Firstlevels, 3}});
    {
        auto store = open();
        store->clear();
        for (const char* k : kAllKeys)
            EXPECT_EQ(store->read(k), 0) << k;
    }
    auto store = open();
    // The fallback 7 tells a removed row from one set to zero, which the reads with the default
    // fallback above cannot do.
    EXPECT_EQ(store->read(keys::Coins, 7), 7);
    store->write(keys::Coins, 8);
    EXPECT_EQ(store->read(keys::Coins), 8);
}

// Each way a file at the store's path can be unusable, and the words its error line gives.
struct DamagedFile {
    const char* name;
    // Leaves the unusable file at the given path, closed. It gets the fixture so that it can make
    // a good store first and then damage it.
    std::function<void(SqliteProgressStoreTest&, const fs::path&)> make;
    // Matched as a part of the error line, so SQLite's own wording around it may differ.
    const char* reason;
};

TEST_F(SqliteProgressStoreTest, DamagedFileIsSetAsideIntactAndAFreshStoreStarts) {
    const DamagedFile cases[] = {
        {"garbage bytes",
         [](auto&, const fs::path& p) {
             // The length is given because the text holds a zero byte, where a plain C string
             // would end: 17 letters and spaces, the zero and three more bytes make 21.
             writeFile(p,
                       std::string("not a save at all\0\x01\x02\xff", 21) + std::string(5000, 'x'));
         },
         "the file is not a database"},
        {"damaged page",
         [](SqliteProgressStoreTest& t, const fs::path& p) {
             t.makeStore({{keys::Coins, 900}});
             std::string bytes = readFile(p);
             // The first 4096 bytes stay, and SQLite's file header with them, so the file still
             // passes for a database. The damage lies in bytes 4096 to 8191, which have to exist
             // for the replacement to work.
             ASSERT_GE(bytes.size(), 8192u);
             bytes.replace(4096, 4096, std::string(4096, '\xff'));
             writeFile(p, bytes);
         },
         "malformed"},
        {"another program's database",
         [](auto&, const fs::path& p) { rawSql(p, "CREATE TABLE scores (name TEXT, points INT)"); },
         "wrong schema: the file has no table \"progress\""},
        {"progress table of another shape",
         [](auto&, const fs::path& p) {
             rawSql(p, "CREATE TABLE progress (key TEXT PRIMARY KEY, value TEXT)");
         },
         "table \"progress\" has columns (key TEXT primary key, value TEXT)"},
        {"later schema version",
         [](SqliteProgressStoreTest& t, const fs::path& p) {
             t.makeStore({{keys::Coins, 900}});
             // The table and its row stay as they should be, so the version number alone has to
             // make the store refuse the file.
             rawSql(p, "PRAGMA user_version = 7");
         },
         "wrong schema: version 7, expected 1"},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is fixed, so every case sets its file aside under the same name. A file left
        // by the last case would push this one to a numbered name, and its log line would spoil
        // the count.
        fs::remove_all(dir_ / "saves");
        fs::create_directories(path_.parent_path());
        log_.clear();
        c.make(*this, path_);
        // Read before any store opens the path, since the file set aside has to match these bytes
        // exactly.
        const std::string original = readFile(path_);

        expectFreshFileStore();

        EXPECT_EQ(readFile(aside()), original);
        std::vector<std::string> lines = errors();
        // expectFreshFileStore opened the path twice, so a single line also shows that the second
        // open found nothing wrong with the new file.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"" + path_.string() + "\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved to \"" + aside().string() + "\""), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("fresh store"), std::string::npos) << lines[0];
    }
}

TEST_F(SqliteProgressStoreTest, SettingAsideNeverReplacesAnEarlierFileAndTakesTheLogAlong) {
    fs::create_directories(path_.parent_path());
    // The plain name is taken, and of the pair numbered 1 only the log's name is. The file and its
    // log have to move under the same number, so 1 is passed over as a whole and both go to 2.
    writeFile(aside(), "the first damaged save");
    writeFile(aside("-1-wal"), "log of the second damaged save");
    writeFile(path_, std::string(600, '\x07'));
    // SQLite finds a write-ahead log by the database's name, so a log left behind would end up
    // beside the fresh store.
    writeFile(path_.string() + "-wal", "stale log");

    expectFreshFileStore();

    EXPECT_EQ(readFile(aside()), "the first damaged save");
    EXPECT_EQ(readFile(aside("-1-wal")), "log of the second damaged save");
    EXPECT_FALSE(fs::exists(aside("-1")));
    EXPECT_EQ(readFile(aside("-2")), std::string(600, '\x07'));
    EXPECT_EQ(readFile(aside("-2-wal")), "stale log");
}

TEST_F(SqliteProgressStoreTest, ValueThatIsNotA32BitIntegerReadsAsMissingAndIsReportedOnce) {
    struct BadValue {
        const char* key;
        // An SQL literal put into the INSERT as it stands, so its quotes or x prefix decide the
        // type that is stored.
        const char* sql;
        const char* described;
    };
    const BadValue cases[] = {
        {keys::Coins, "'lots'", "holds text"},
        {keys::Mode, "1.5", "holds the fraction 1.5"},
        {keys::Clevels, "2147483648", "holds the integer 2147483648, outside the 32-bit range"},
        {keys::Clevelss, "-2147483649", "holds the integer -2147483649, outside"},
        {keys::Reward, "x'01'", "holds binary data"},
    };
    // Creates the table for the raw inserts, plus one good row that has to stay readable among the
    // bad ones.
    makeStore({{keys::Firstlevels, 4}});
    for (const BadValue& c : cases)
        rawSql(path_, std::string("INSERT INTO progress VALUES ('") + c.key + "', " + c.sql + ")");

    auto store = open();
    EXPECT_FALSE(fs::exists(aside()));  // a bad row is not a bad file
    EXPECT_EQ(store->read(keys::Firstlevels), 4);
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.key);
        log_.clear();
        // Two reads with different fallbacks: each gets its own back, and together they log one
        // line.
        EXPECT_EQ(store->read(c.key), 0);
        EXPECT_EQ(store->read(c.key, 7), 7);
        std::vector<std::string> lines = errors();
        ASSERT_EQ(lines.size(), 1u);  // every frame may read it: one line, not one per read
        EXPECT_NE(lines[0].find(std::string("key \"") + c.key + "\""), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.described), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("reads as missing"), std::string::npos) << lines[0];

        // A write replaces the bad row, after which the key reads normally again.
        store->write(c.key, 2);
        EXPECT_EQ(store->read(c.key), 2);
    }
}

TEST_F(SqliteProgressStoreTest, UnusableFolderFallsBackToAStoreInMemory) {
    fs::create_directories(dir_);
    // A plain file in the middle of the path makes creating the folder fail for root as well,
    // which permissions alone would not do.
    writeFile(dir_ / "blocker", "a file where a folder should be");
    path_ = dir_ / "blocker" / "saves" / "progress.db";

    auto store = open();
    ASSERT_NE(store, nullptr);
    // The null cast shows that this is not the file store; the store still takes writes and gives
    // them back during the run.
    EXPECT_EQ(dynamic_cast<rt::SqliteProgressStore*>(store.get()), nullptr);
    store->write(keys::Coins, 5000);
    EXPECT_EQ(store->read(keys::Coins), 5000);
    std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not create the folder"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("kept in memory only"), std::string::npos) << lines[0];
    EXPECT_EQ(readFile(dir_ / "blocker"), "a file where a folder should be");
}

// Runs `body` in a child process and expects it to report no problem.
void expectInChild(const std::function<std::string()>& body) {
    // The child works on a copy of the test's memory, so `body` can read the fixture but its
    // changes to it are lost here. Lowered rights or limits likewise end with the child. Only the
    // exit status comes back; the text goes to stderr.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::string problems = body();
        if (!problems.empty())
            std::fprintf(stderr, "%s\n", problems.c_str());
        // _exit and not a return: the child must not carry on with the parent's test or run the
        // fixture's TearDown, which would delete the folder under the parent.
        _exit(problems.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// The same without the power to write what permissions forbid (as "nobody" under root).
void expectUnprivileged(const std::function<std::string()>& body) {
    expectInChild([&] {
        // The group is changed first, because setgid would be refused once setuid has given up
        // root. Without root nothing needs dropping.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return std::string("cannot drop root's rights");
        return body();
    });
}

// Opening a good store holding Coins = 700 that cannot be written: what went wrong, if anything.
std::string readOnlyStoreProblems(const fs::path& path, const std::string& reason) {
    // Runs mostly in children, where a failed EXPECT would be recorded only in the child's memory,
    // so problems are returned as text. The log is declared before the store so that it outlives
    // it and can still take lines written at closing.
    rt::Log log;
    std::unique_ptr<rt::ProgressStore> store = rt::openProgressStore(path, rt::logErrorsTo(log));
    auto* file = dynamic_cast<rt::SqliteProgressStore*>(store.get());
    std::string out;
    if (!file || !file->readOnlyReason())
        return "not a read-only file store";
    if (store->read(keys::Coins) != 700)
        out += "the saved coins were not read; ";
    // One write over a saved value and one to a new key; both have to be visible in the run
    // although the file takes neither.
    store->write(keys::Coins, 800);
    store->write(keys::Car1, 1);
    if (store->read(keys::Coins) != 800 || store->read(keys::Car1) != 1)
        out += "writes are not seen in the run; ";
    std::vector<std::string> lines;
    for (const rt::LogLine& l : log.lines())
        lines.push_back(l.text);
    // Lines of every level count here, not just errors, so the opening and both writes together
    // may say only one thing.
    if (lines.size() != 1 || lines[0].find(reason) == std::string::npos ||
        lines[0].find("progress made now will not be kept") == std::string::npos)
        out += "expected one line saying " + reason + ", got " + std::to_string(lines.size()) +
               (lines.empty() ? "" : ": " + lines[0]);
    return out;
}

TEST_F(SqliteProgressStoreTest, AGoodFileThatCannotBeWrittenIsReadAndNeverSetAside) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path& file)> protect;  // false: cannot be done here
        std::function<void(const fs::path& file)> unprotect;
        bool asRoot;  // whether the protection holds against root too
        const char* reason;
    };
    const Case cases[] = {
        {"write-protected file", [](const fs::path& f) { return chmod(f.c_str(), 0444) == 0; },
         [](const fs::path& f) { chmod(f.c_str(), 0644); }, false, "the file is write-protected"},
        {"write-protected folder",
         [](const fs::path& f) {
             // The file is given to the user the child runs as, so the child may write the file
             // itself and only the folder stands in the way. Where the owner cannot be changed,
             // the case is skipped.
             return chown(f.c_str(), 65534, 65534) == 0 &&
                    chmod(f.parent_path().c_str(), 0555) == 0;
         },
         [](const fs::path& f) { chmod(f.parent_path().c_str(), 0755); }, false,
         "is write-protected"},
        {"immutable file",
         [](const fs::path& f) {
             // The immutable flag binds root too, which is why this case runs without dropping
             // rights. If chattr is missing, not permitted or not supported by the file system,
             // the command fails and the case is skipped.
             return std::system(("chattr +i '" + f.string() + "' 2>/dev/null").c_str()) == 0;
         },
         [](const fs::path& f) {
             (void)std::system(("chattr -i '" + f.string() + "' 2>/dev/null").c_str());
         },
         true, "the file is write-protected (Operation not permitted)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "saves");
        makeStore({{keys::Coins, 700}});
        // mkdtemp makes the folder for its owner alone. Without this the child running as another
        // user could not even reach the store.
        chmod(dir_.c_str(), 0755);
        const std::string original = readFile(path_);
        if (!c.protect(path_)) {
            // A protection can fail halfway, with the owner changed but not the folder's mode, so
            // it is undone before skipping too.
            c.unprotect(path_);
            std::printf("skipped: %s cannot be made here\n", c.name);
            continue;
        }
        if (c.asRoot)
            EXPECT_EQ(readOnlyStoreProblems(path_, c.reason), "");
        else
            expectUnprivileged([&] { return readOnlyStoreProblems(path_, c.reason); });
        // Has to come before the store is opened normally below, and before the folder is removed
        // for the next case or in TearDown.
        c.unprotect(path_);

        EXPECT_EQ(readFile(path_), original);
        EXPECT_FALSE(fs::exists(aside()));
        auto store = open();
        EXPECT_EQ(store->read(keys::Coins), 700);
        // The child wrote Car1 = 1 and Coins = 800. Reading 0 and 700 here shows that both stayed
        // in its memory.
        EXPECT_EQ(store->read(keys::Car1), 0);
    }
    EXPECT_TRUE(errors().empty());
}

// A full disk lets the game read its store but not write a byte beside it (not even the
// lock files that opening for writing makes): the store is read as it stands and the run goes
// on in memory, said once, and the file is left as it was.
TEST_F(SqliteProgressStoreTest, AGoodFileOnAFullDiskIsReadAndPlayedOnInMemory) {
    makeStore({{keys::Coins, 700}});
    const std::string original = readFile(path_);
    expectInChild([&] {
        // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored,
        // it lets the write fail with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, 0};
        // Set before the store is opened, so the opening for writing is what fails. It lasts as
        // long as the child, and the parent can write again afterwards.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("cannot limit the file size");
        return readOnlyStoreProblems(path_, "cannot be written: opening it for writing failed");
    });
    EXPECT_EQ(readFile(path_), original);
    EXPECT_FALSE(fs::exists(aside()));
    auto store = open();
    EXPECT_EQ(store->read(keys::Coins), 700);
    EXPECT_EQ(store->read(keys::Car1), 0);
}

TEST_F(SqliteProgressStoreTest, AFolderAtTheStorePathIsNamedAndLeftAlone) {
    // Makes the store's own path a folder, not just its parent.
    fs::create_directories(path_);
    writeFile(path_ / "notes.txt", "the player's own folder");

    auto store = open();
    EXPECT_EQ(dynamic_cast<rt::SqliteProgressStore*>(store.get()), nullptr);
    store->write(keys::Coins, 5);
    EXPECT_EQ(store->read(keys::Coins), 5);
    std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"" + path_.string() + "\": a folder stands where the save file"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("kept in memory only"), std::string::npos) << lines[0];
    EXPECT_EQ(readFile(path_ / "notes.txt"), "the player's own folder");
    // Unlike a damaged file, the folder is not moved out of the way, and progress goes to memory
    // instead.
    EXPECT_FALSE(fs::exists(aside()));
}

// Another program holding the store's write lock, as long as it lives.
class LockHolder {
  public:
    explicit LockHolder(const fs::path& p) {
        EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, and the row for Reward stays uncommitted
        // until release().
        EXPECT_EQ(sqlite3_exec(db_,
                               "BEGIN IMMEDIATE; INSERT OR REPLACE INTO progress VALUES "
                               "('Reward', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void release() { EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }
    // Closing without release() rolls the open transaction back, which drops the row and frees the
    // lock.
    ~LockHolder() { sqlite3_close(db_); }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqliteProgressStoreTest, ALockedStoreHoldsWritesBackAndSavesThemWhenTheFileIsFree) {
    makeStore({{keys::Coins, 100}, {keys::Mode, 1}});
    auto lock = std::make_unique<LockHolder>(path_);
    // No waiting at opening, so the test goes on at once although the lock is held.
    options_.store.openWait = std::chrono::milliseconds(0);
    auto store = open();
    auto* file = dynamic_cast<rt::SqliteProgressStore*>(store.get());
    ASSERT_NE(file, nullptr);
    // The other program's lock stops writes but not reads, so saved values are available from the
    // start.
    EXPECT_EQ(store->read(keys::Mode), 1);

    // The writes return without waiting for the lock and are seen at once.
    store->write(keys::Coins, 600);
    store->write(keys::Car1, 1);
    store->write(keys::Coins, 650);
    EXPECT_EQ(store->read(keys::Coins), 650);
    // Three writes but two keys: Coins = 650 takes the place of the waiting Coins = 600, and Car1
    // is the second.
    EXPECT_EQ(file->unsavedWrites(), 2u);
    std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 1u);  // said once, not at every write
    EXPECT_NE(lines[0].find("is locked by another program; progress is kept in memory and saved "
                            "as soon as the file is free"),
              std::string::npos)
        << lines[0];

    lock->release();
    store->read(keys::Mode);  // the next call finds the file free
    EXPECT_EQ(file->unsavedWrites(), 0u);
    // Closed before the next open, because a second store on the same file would be read-only.
    store.reset();
    store = open();
    EXPECT_EQ(store->read(keys::Coins), 650);
    EXPECT_EQ(store->read(keys::Car1), 1);
    EXPECT_EQ(store->read(keys::Reward), 1);  // the other program's write stays too
    EXPECT_EQ(errors().size(), 1u);

    // Closing while the lock is still held: what could not be saved is said.
    lock = std::make_unique<LockHolder>(path_);
    // Options are handed over at opening, so the store is closed and opened again for this to take
    // effect. With no wait at closing, the held lock makes the last attempt to save fail.
    options_.store.closeWait = std::chrono::milliseconds(0);
    store.reset();
    store = open();
    store->write(keys::Car2, 1);
    // Drops the line about the lock, so that only what closing the store says is counted.
    log_.clear();
    store.reset();
    lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1 changes could not be saved before the game closed and are lost: "
                            "Car2 = 1"),
              std::string::npos)
        << lines[0];
}

// Two copies of the game on one store: the first keeps writing it; the second reads what the
// first has saved, plays on in memory and is told once that its progress is not kept, so
// neither saves its own count of coins over the other's.
TEST_F(SqliteProgressStoreTest, ASecondCopyOfTheGameReadsTheStoreAndIsToldItsProgressIsNotKept) {
    makeStore({{keys::Coins, 1000}});
    int toFirst[2], toSecond[2];
    // The pipes put the two processes in step: a byte on toSecond says that the first win is
    // saved, a byte on toFirst that the second copy has played.
    ASSERT_EQ(pipe(toFirst), 0);
    ASSERT_EQ(pipe(toSecond), 0);
    char go = 'g';
    pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {  // the first copy: a win, the second copy starts, another win
        // Each process closes the ends it does not use. Otherwise it would hold a writing end of
        // the pipe it reads from, and if the other process died the read would block for good
        // instead of returning 0.
        close(toFirst[1]);
        close(toSecond[0]);
        auto store = rt::openProgressStore(path_, {});
        // 1000 + 500 = 1500 is saved before the second copy is let in, so that is the value it has
        // to find.
        store->write(keys::Coins, store->read(keys::Coins) + 500);
        bool ok = write(toSecond[1], &go, 1) == 1 && read(toFirst[0], &go, 1) == 1;
        store->write(keys::Coins, store->read(keys::Coins) + 500);
        // The store is not closed on this path. The writes are already in the file, and the end of
        // the process gives up its hold on it.
        _exit(ok ? 0 : 1);
    }
    close(toFirst[0]);
    close(toSecond[1]);
    EXPECT_EQ(read(toSecond[0], &go, 1), 1);
    {
        auto store = open();
        auto* file = dynamic_cast<rt::SqliteProgressStore*>(store.get());
        EXPECT_TRUE(file && file->readOnlyReason());
        EXPECT_EQ(store->read(keys::Coins), 1500);
        // Played on from the 1500 it read, so 6500 exists in this copy's memory only.
        store->write(keys::Coins, store->read(keys::Coins) + 5000);
        EXPECT_EQ(store->read(keys::Coins), 6500);
        const std::vector<std::string> lines = errors();
        EXPECT_EQ(lines.size(), 1u);
        for (const std::string& line : lines)
            EXPECT_NE(line.find("cannot be written: another copy of the game has it open"),
                      std::string::npos)
                << line;
        // The second store is still open while the first copy writes its last win and exits, so a
        // reader that got in the way of the writer would show in the exit status.
        EXPECT_EQ(write(toFirst[1], &go, 1), 1);
        close(toFirst[1]);
        close(toSecond[0]);
        int status = 0;
        EXPECT_EQ(waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // The first copy's two wins are kept; once it has closed, the store is writable again.
    auto store = open();
    // 1000 + 500 + 500. A result of 6500 or more would mean that the second copy's count had
    // reached the file.
    EXPECT_EQ(store->read(keys::Coins), 2000);
    auto* file = dynamic_cast<rt::SqliteProgressStore*>(store.get());
    EXPECT_TRUE(file && !file->readOnlyReason());
}

TEST_F(SqliteProgressStoreTest, AWriteTheDiskRefusesIsKeptInTheRunAndSaidOncePerKey) {
    makeStore({{keys::Coins, 100}});
    expectInChild([&] {
        rt::Log log;
        auto store = rt::openProgressStore(path_, rt::logErrorsTo(log));
        // From here the disk takes no more bytes, as a full one would.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, 0};
        // Set after the store was opened, so this is a writable store whose later writes fail, and
        // not one that opens read-only.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("cannot limit the file size");
        // All three writes are refused. Only the first is reported, as Coins = 200, while the run
        // goes on with the last value, 400.
        for (int32_t coins : {200, 300, 400})
            store->write(keys::Coins, coins);
        store->write(keys::Car1, 1);
        std::string out;
        if (store->read(keys::Coins) != 400 || store->read(keys::Car1) != 1)
            out += "the run does not see its own writes; ";
        std::vector<std::string> lines;
        for (const rt::LogLine& l : log.lines())
            lines.push_back(l.text);
        // One line for Coins however often it fails, and one for Car1.
        if (lines.size() != 2 || lines[0].find("could not save Coins = 200") == std::string::npos ||
            lines[1].find("could not save Car1 = 1") == std::string::npos)
            out += "expected a line for Coins and one for Car1, got " +
                   std::to_string(lines.size()) + (lines.empty() ? "" : ": " + lines[0]);
        return out;
    });
    auto store = open();
    EXPECT_EQ(store->read(keys::Coins), 100);  // the last value the disk took
}

TEST_F(SqliteProgressStoreTest, ProblemsAreReportedOncePerKeyAndKindUpToABound) {
    makeStore({});
    std::string rows;
    // 20 more bad keys than the store will report, so the bound is certain to be reached.
    const size_t bad = rt::SqliteProgressStore::kMaxReports + 20;
    for (size_t i = 0; i < bad; ++i)
        rows += (rows.empty() ? "" : ", ") + ("('key" + std::to_string(i) + "', 'text')");
    // Joined into one INSERT, each row holding a text where the store expects an integer.
    rawSql(path_, "INSERT INTO progress VALUES " + rows);
    auto store = open();
    // The second and third passes read the same bad keys again and must add no lines.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < bad; ++i)
            store->read("key" + std::to_string(i));
    std::vector<std::string> lines = errors();
    // One line for each of the first kMaxReports keys, and a last one saying that the reports stop
    // there.
    ASSERT_EQ(lines.size(), rt::SqliteProgressStore::kMaxReports + 1);
    EXPECT_NE(lines.back().find("further ones are not reported"), std::string::npos);
}

TEST(UserDataPath, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::string> expected;
    };
    // A slash at the end of XDG_DATA_HOME is not doubled. An empty or relative value counts as
    // unset, so HOME decides; if HOME is empty or missing too, there is no path at all.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/animal-rescue/progress.db"},
        {{{"XDG_DATA_HOME", "/data/"}}, "/data/animal-rescue/progress.db"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/animal-rescue/progress.db"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/animal-rescue/progress.db"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/animal-rescue/progress.db"},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            // Null stands for an unset variable and "" for one set to nothing, and the cases need
            // both. The pointer leads into the case's own map, which outlives the call, and the
            // real environment is not consulted.
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(rt::userDataFile("animal-rescue", "progress.db", lookup), c.expected)
            << testing::PrintToString(c.env);
    }
}

}  // namespace
