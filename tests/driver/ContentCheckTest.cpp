/*
 * Runs the content checker on a private copy of the shipped content, first untouched and then with
 * one deliberate break at a time. The fixture makes the copy, a text replacement breaks one file
 * in it, and the checker's status and printed report are compared with what that break should
 * cause.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/ContentCheck.h"
#include "game/GameSession.h"
#include "runtime/WholeFile.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content in a fresh folder, with one file edited by each test.
class ContentCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: another run of the tests on the machine may be copying too.
        std::string pattern = (fs::temp_directory_path() / "rescue-content-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's, so `pattern` is usable
        // as a path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::copy(game::defaultContentDir(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Changes the first occurrence only. A file that cannot be read counts as empty, so it fails
    // the search below just as missing text does.
    void replaceIn(const std::string& file, const std::string& from, const std::string& to) {
        fs::path p = dir_ / file;
        std::string text = rt::readWholeFile(p.string()).value_or("");
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        // The temporary stream is closed at the end of this statement, so the checker reads the
        // complete file.
        std::ofstream(p) << text;
    }

    // What `rescue check` prints, and whether it passed.
    std::pair<int, std::string> check() {
        game::SessionOptions options;
        options.contentDir = dir_.string();
        options.memoryStore = true;
        std::ostringstream out;
        int status = driver::checkContent(options, out);
        return {status, out.str()};
    }

    fs::path dir_;
};

TEST_F(ContentCheck, TheShippedContentIsValid) {
    auto [status, out] = check();
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("all scene content is valid"), std::string::npos);
}

TEST_F(ContentCheck, EachBrokenCopyIsReportedWithFileLineObjectAndField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each edit changes one thing. "soon" is put in front of the existing times and so is reported
    // as entry 0; the stray comma in LEVEL.json breaks the JSON itself, so only the file name is
    // expected there.
    const Case cases[] = {
        {"boot.json", "\"Loading\"", "\"Loadin\"", "boot.json:"},
        {"MENU.json", "\"exitPanal\": \"/Canvas/ExitPanel\"",
         "\"exitPanal\": \"/Canvas/NoSuchPanel\"",
         "QzMENU_MANAGER.exitPanal: no object at \"/Canvas/NoSuchPanel\""},
        {"levels/city3.json", "\"isTrigger\": true", "\"isTrigger\": \"yes\"",
         "BoxCollider.isTrigger: expected true or false"},
        // Inside a level's scenery, which a load leaves as data for the levels not played.
        {"levels/city3/scenery0.json", "\"shape\": \"box\"", "\"shape\": 7",
         "city3/scenery0.json:14: /Levels/City/Level3/Scenery/"},
        {"gameplay/canvas.json", "\"play_time\": [", "\"play_time\": [\"soon\", ",
         "QzTIMER.play_time: entry 0: expected a whole number"},
        {"LEVEL.json", "\"objects\": [", "\"objects\": [,", "LEVEL.json:"},
    };
    for (const Case& c : cases) {
        // Starts each case from an unbroken copy, so an earlier break cannot show up in this
        // report.
        SetUp();
        replaceIn(c.file, c.from, c.to);
        auto [status, out] = check();
        EXPECT_EQ(status, 1) << c.file << "\n" << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.file << "\n" << out;
    }
}

TEST_F(ContentCheck, AnArrayShorterThanTheLevelsIsReported) {
    // The entry goes together with its comma, so the file stays valid JSON and only the length is
    // wrong: 3 tracks are left where 4 are needed.
    replaceIn("GamePlay.json", "\"/Music/Track0\",", "");
    auto [status, out] = check();
    EXPECT_EQ(status, 1);
    EXPECT_NE(
        out.find("QzMyGameManager.NewAudio: has 3 entries, needs at least 4 (four music tracks)"),
        std::string::npos)
        << out;
}

}  // namespace
