// The headless driver's command line: where options may stand, what is refused, the shell's
// help and quit, and what the summary and the errors say.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/CommandLine.h"
#include "tests/support/ScratchDir.h"

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome rescue(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "rescue");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = driver::runCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

std::string scratchFile(const std::string& name, const std::string& text) {
    static const testing_support::ScratchDir scratch;
    return scratch.write(name, text);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CommandLine, OptionsStandBeforeOrAfterTheSubcommand) {
    const std::string scenario =
        scratchFile("cli_one_check.txt", "store Coins 7\nexpect store Coins 7\n");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--memory-store", "--seed", "3", "script", scenario},
             {"script", "--memory-store", scenario, "--seed", "3"},
             {"script", scenario, "--language", "zh"}}) {
        Outcome r = rescue(args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, ": 1 passed, 0 failed\n")) << r.out;
    }
}

TEST(CommandLine, MistakesAreRefusedWithTheirReason) {
    const std::string scenario = scratchFile("cli_no_check.txt", "store Coins 7\n");
    const std::string channel =
        scratchFile("cli_bad_channel.json", "{\n  \"showExit\": \"yes\"\n}\n");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--store", "/tmp/x.db", "--memory-store", "script", scenario},
         "--store and --memory-store cannot be used together"},
        {{"script", scenario, "--memory-store", "--store", "/tmp/x.db"},
         "--store and --memory-store cannot be used together"},
        {{"--channel", channel, "script", scenario},
         "rescue: " + channel + ":2: channel setting \"showExit\" must be true or false"},
        {{"script"}, "files is required"},
        {{"--language", "fr", "check"}, "--language"},
    };
    for (const Case& c : cases) {
        Outcome r = rescue(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_TRUE(has(r.err, c.err)) << r.err;
        EXPECT_FALSE(has(r.out + r.err, "cli_no_check.txt:")) << "the error names the scenario";
    }
}

TEST(CommandLine, AScenarioThatRunsNoCheckSaysSo) {
    const std::string scenario = scratchFile("cli_quiet.txt", "store Coins 7\nstart\nframes 2\n");
    Outcome r = rescue({"script", scenario});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, scenario + ": 0 passed, 0 failed (the scenario ran no check)\n"))
        << r.out;
}

TEST(CommandLine, TheShellHasHelpAndQuit) {
    Outcome r = rescue({"--memory-store", "shell"},
                       "help\nstore Coins 3\nexpect store Coins 3\nquit\n"
                       "expect store Coins 4\n");
    EXPECT_TRUE(has(r.out, "  call REF OPERATION [VALUE]")) << r.out;
    EXPECT_TRUE(has(r.out, "  expect position REF X Y Z [METRES]")) << r.out;
    // Nothing after quit runs: the failing check never counts.
    EXPECT_TRUE(has(r.out, "1 passed, 0 failed")) << r.out;
    EXPECT_EQ(r.status, 0);
}

// Every number a scenario holds is checked: one out of range, or no number at all where one
// is needed, stops the scenario with its file, line and the text written.
TEST(CommandLine, ABadNumberInAScenarioNamesItsFileLineAndText) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // after "ERROR <file>:"
    };
    const Case cases[] = {
        {"cli_ref_index.txt", "store Coins 1\nprint QzMyGameManager#99999999999\n",
         "2: reference QzMyGameManager#99999999999: the number 99999999999 at position 17 is "
         "too big"},
        {"cli_store.txt", "store Coins 99999999999\n",
         "1: store needs a 32-bit whole number, got 99999999999"},
        {"cli_seed.txt", "seed 1e3\n", "1: seed needs a whole number, got 1e3"},
        {"cli_dt_huge.txt", "dt 1e308\n", "1: dt needs seconds above 0, got 1e308"},
        {"cli_dt_nan.txt", "dt nan\n", "1: dt needs seconds above 0, got nan"},
    };
    for (const Case& c : cases) {
        const std::string file = scratchFile(c.name, c.text);
        Outcome r = rescue({"--memory-store", "script", file});
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_TRUE(has(r.out, "ERROR " + file + ":" + c.error + "\n")) << r.out;
    }
}

}  // namespace
