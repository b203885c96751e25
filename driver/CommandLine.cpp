#include "driver/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "driver/ContentCheck.h"
#include "driver/Demo.h"
#include "driver/ReplayCommand.h"
#include "driver/ScenarioCommands.h"
#include "driver/ScenarioRunner.h"
#include "driver/ScenarioScript.h"
#include "game/GameSession.h"
#include "runtime/ChannelSettingsFile.h"
#include "runtime/WholeFile.h"

namespace driver {

namespace {
// RESCUE_DEMO_LEVEL=mode:level plays that level alone (for working on one level).
std::vector<std::pair<int, int>> demoLevels() {
    const char* only = std::getenv("RESCUE_DEMO_LEVEL");
    if (!only)
        return {};
    const std::string s(only);
    const size_t colon = s.find(':');
    return {{std::atoi(s.substr(0, colon).c_str()),
             colon == std::string::npos ? 0 : std::atoi(s.substr(colon + 1).c_str())}};
}
}  // namespace

namespace {

struct CommonOptions {
    std::string store;
    bool memoryStore = false;
    std::string language = "en";
    std::string channel;
    uint64_t seed = 1;
    std::string content;
};

game::SessionOptions sessionOptions(const CommonOptions& o, bool memoryUnlessStore) {
    game::SessionOptions s;
    if (!o.content.empty())
        s.contentDir = o.content;
    if (!o.store.empty())
        s.storePath = o.store;
    s.memoryStore = o.memoryStore || (memoryUnlessStore && o.store.empty());
    s.language = o.language == "zh" ? rt::Language::Chinese : rt::Language::English;
    if (!o.channel.empty())
        s.channelFile = o.channel;
    s.seed = o.seed;
    return s;
}

std::string summary(const std::string& file, const ScenarioRunner& runner) {
    std::string out = "## " + file + ": " + std::to_string(runner.passedChecks()) + " passed, " +
                      std::to_string(runner.failedChecks()) + " failed";
    if (runner.passedChecks() + runner.failedChecks() == 0)
        out += " (the scenario ran no check)";
    return out;
}

int runScripts(const CommonOptions& common, const std::vector<std::string>& files,
               std::ostream& out, std::ostream& err) {
    int worst = 0;
    for (const std::string& file : files) {
        std::optional<std::string> text = rt::readWholeFile(file);
        if (!text) {
            err << file << ": cannot read the scenario file\n";
            worst = 2;
            continue;
        }
        out << "## " << file << "\n";
        try {
            std::vector<Command> commands = parseScript(*text, file);
            game::GameSession session(sessionOptions(common, true));
            ScenarioRunner runner(session, out);
            for (const auto& c : commands)
                runner.run(c);
            out << summary(file, runner) << "\n";
            if (runner.failedChecks() > 0 && worst < 1)
                worst = 1;
        } catch (const ScriptError& e) {
            out << "ERROR " << e.what() << "\n";
            worst = 2;
        } catch (const std::exception& e) {
            out << "ERROR " << file << ": " << e.what() << "\n";
            worst = 2;
        }
    }
    return worst;
}

int runShell(const CommonOptions& common, std::istream& in, std::ostream& out) {
    game::GameSession session(sessionOptions(common, false));
    ScenarioRunner runner(session, out);
    std::string line;
    int lineNo = 0;
    out << "rescue shell: scenario commands, one per line; help lists them, quit ends\n";
    while (out << "> " << std::flush, std::getline(in, line)) {
        ++lineNo;
        try {
            Command c{"shell", lineNo, splitWords(line, "shell:" + std::to_string(lineNo))};
            if (c.words.empty())
                continue;
            if (c.name() == "quit" || c.name() == "exit")
                break;
            if (c.name() == "help") {
                out << scenarioHelp();
                continue;
            }
            checkCommand(c);
            runner.run(c);
        } catch (const std::exception& e) {
            out << "error: " << e.what() << "\n";
        }
    }
    out << "\n" << runner.passedChecks() << " passed, " << runner.failedChecks() << " failed\n";
    return runner.failedChecks() ? 1 : 0;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    CLI::App app{"rescue: the animal rescue game, headless"};
    app.footer(
        "The options may stand before or after the subcommand. In the shell, help lists "
        "the scenario commands and checks, and quit ends it.");
    app.require_subcommand(1);
    // The options are the program's, but may be written after the subcommand as well.
    app.fallthrough();
    CommonOptions common;
    app.add_option("--store", common.store,
                   "save file (the shell's default: in the user's data directory)");
    app.add_flag("--memory-store", common.memoryStore,
                 "keep progress in memory only (not with --store)");
    app.add_option("--language", common.language, "en or zh")->check(CLI::IsMember({"en", "zh"}));
    app.add_option("--channel", common.channel, "channel settings file (JSON)");
    app.add_option("--seed", common.seed, "random seed");
    app.add_option("--content", common.content, "folder of the scene files");

    auto* demo = app.add_subcommand(
        "demo",
        "a bot plays every level of both modes (from a fresh store in memory unless "
        "--store is given)");
    bool human = false;
    int seeds = 20;
    demo->add_flag("--human", human,
                   "a player modelled on a person plays each level many times; prints per "
                   "level the win rate and the median time left");
    demo->add_option("--seeds", seeds, "runs per level with --human (default 20)")
        ->check(CLI::Range(1, 1000));
    std::string recordDir;
    demo->add_option("--record", recordDir, "write each level's replay into this folder");
    std::vector<std::string> replayFiles;
    auto* replay = app.add_subcommand(
        "replay", "play level replays headless: how each ended and whether as recorded");
    replay->add_option("files", replayFiles, "replay files")->required();
    std::vector<std::string> files;
    auto* script = app.add_subcommand("script", "run scenario files (in memory unless --store)");
    script->add_option("files", files, "scenario files")->required();
    auto* shell = app.add_subcommand("shell", "type scenario commands at a prompt");
    auto* check = app.add_subcommand("check", "validate all scene content");

    try {
        app.parse(argc, argv);
        if (!common.store.empty() && common.memoryStore)
            throw CLI::ValidationError(
                "--store and --memory-store cannot be used together: "
                "choose a save file or none");
    } catch (const CLI::ParseError& e) {
        // --help is a success; every mistake on the command line exits with 2.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    }
    try {
        // Read first, so that its problems name that file and not a scenario.
        if (!common.channel.empty())
            rt::loadChannelSettingsFile(common.channel);
        if (*demo && human)
            return runHuman(sessionOptions(common, true), out, seeds, demoLevels()), 0;
        if (*demo)
            return runDemo(sessionOptions(common, true), out, nullptr, recordDir);
        if (*replay)
            return runReplays(replayFiles, sessionOptions(common, true).contentDir, out, err);
        if (*script)
            return runScripts(common, files, out, err);
        if (*shell)
            return runShell(common, in, out);
        if (*check)
            return checkContent(sessionOptions(common, true), out);
    } catch (const std::exception& e) {
        err << "rescue: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace driver
