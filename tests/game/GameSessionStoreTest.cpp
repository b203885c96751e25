// The headless run's save store: its problems reach the engine's log when they happen.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/GameSession.h"

namespace fs = std::filesystem;

namespace {

size_t linesContaining(rt::Engine& engine, const std::string& text) {
    size_t n = 0;
    for (const rt::LogLine& l : engine.log().lines())
        if (l.level == rt::LogLevel::Error && l.text.find(text) != std::string::npos)
            ++n;
    return n;
}

TEST(GameSessionStore, StoreProblemsReachTheLogWhenTheyHappen) {
    char pattern[] = "/tmp/session-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "progress.db";
    {
        game::SessionOptions options;
        options.storePath = file.string();
        game::GameSession session(options);
        session.store().write("Coins", 5);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE progress SET value = 'lots' WHERE key = 'Coins'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    game::SessionOptions options;
    options.storePath = file.string();
    game::GameSession session(options);
    EXPECT_EQ(linesContaining(session.engine(), "key \"Coins\" holds text"), 0u);
    // Read during play, long after the engine was built: logged there and then, once.
    EXPECT_EQ(session.store().read("Coins"), 0);
    EXPECT_EQ(session.store().read("Coins"), 0);
    EXPECT_EQ(linesContaining(session.engine(), "key \"Coins\" holds text"), 1u);

    // A problem found while the store opens waits for the log and is there once it exists.
    const fs::path folder = dir / "folder.db";
    fs::create_directories(folder);
    game::SessionOptions atFolder;
    atFolder.storePath = folder.string();
    game::GameSession second(atFolder);
    EXPECT_EQ(linesContaining(second.engine(), "a folder stands where the save file belongs"), 1u);
    fs::remove_all(dir);
}

}  // namespace
