#include "driver/ReplayCommand.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>

#include <nlohmann/json.hpp>

#include "game/LevelReplay.h"
#include "runtime/Base64.h"
#include "runtime/Text.h"
#include "runtime/replay/ContentHash.h"

namespace driver {

std::string writeLevelReplay(const std::string& dir, const rt::Replay& replay) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // "city 3" -> "city-03.rpl": sorted files in the order of play.
    std::string name = replay.start.level;
    const size_t space = name.find(' ');
    if (space != std::string::npos) {
        std::string number = name.substr(space + 1);
        if (number.size() < 2)
            number = "0" + number;
        name = name.substr(0, space) + "-" + number;
    }
    const std::string path = (std::filesystem::path(dir) / (name + ".rpl")).string();
    rt::writeReplayFile(path, replay);
    return path;
}

namespace {

// A replay file, or the page's problem report (JSON with the replay as base64 and the log).
rt::Replay readReplayOrReport(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (in.peek() != '{')
        return rt::readReplayFile(file);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // A report holds the log too, besides the replay in base64 (a third more).
    if (ec || size > 4 * rt::kMaxReplayBytes)
        throw rt::ReplayError(
            rt::cat(file, ": ", ec ? ec.message() : "too big for a problem report"));
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded() || !report.is_object() || !report.contains("replay") ||
        !report["replay"].is_string())
        throw rt::ReplayError(
            rt::cat(file, ": not a replay, nor a problem report with \"replay\""));
    const std::optional<std::string> bytes = rt::fromBase64(report["replay"].get<std::string>());
    if (!bytes)
        throw rt::ReplayError(rt::cat(file, ": the report's \"replay\" is not base64"));
    return rt::decodeReplay(*bytes, file + " (its replay)");
}

}  // namespace

int runReplays(const std::vector<std::string>& files, const std::string& contentDir,
               std::ostream& out, std::ostream& err) {
    const std::string content = rt::contentHash(contentDir);
    int worst = 0;
    for (const std::string& file : files) {
        try {
            const rt::Replay replay = readReplayOrReport(file);
            const auto begin = std::chrono::steady_clock::now();
            const game::ReplayResult r = game::playReplay(replay, contentDir, content, file);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const bool same = r.hash == replay.endHash;
            out << file << ": " << replay.start.level << ": " << r.outcome << "; end state "
                << game::hashText(r.hash) << (same ? " (as recorded)" : " (recorded ")
                << (same ? "" : game::hashText(replay.endHash) + ", " + replay.outcome + ")")
                << "\n   " << r.frames << " frames, " << std::fixed << std::setprecision(1)
                << r.seconds << " s of play in " << std::setprecision(3) << wall << " s ("
                << std::setprecision(0) << (wall > 0 ? r.seconds / wall : 0.0) << "x real time)\n"
                << std::defaultfloat;
            if (!same && worst < 1)
                worst = 1;
        } catch (const std::exception& e) {
            err << "rescue replay: " << e.what() << "\n";
            worst = 2;
        }
    }
    return worst;
}

}  // namespace driver
