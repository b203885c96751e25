// Every clip a scene file names is a rendered sound the page can fetch, and the list of
// clips the sound page offers covers them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = RESCUE_SOURCE_DIR;

// The clip of every sound source in a scene file, whatever object carries it.
void collectClips(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.value("type", "") == "SoundSource" && j.contains("clip"))
            out.insert(j["clip"].get<std::string>());
        for (const auto& [key, value] : j.items())
            collectClips(value, out);
    } else if (j.is_array()) {
        for (const auto& e : j)
            collectClips(e, out);
    }
}

TEST(AudioClips, EveryClipOfTheContentHasARenderedFileAndIsListed) {
    std::set<std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "content"))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            collectClips(nlohmann::json::parse(in), named);
        }
    ASSERT_GE(named.size(), 10u) << "the scenes name their sounds";

    const fs::path audio = kSource / "web" / "page" / "audio";
    std::ifstream in(audio / "clips.json");
    ASSERT_TRUE(in) << "no clips.json in " << audio;
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::set<std::string> listed;
    for (const auto& c : manifest["clips"])
        listed.insert(c["name"].get<std::string>());

    for (const std::string& clip : named) {
        EXPECT_TRUE(fs::is_regular_file(audio / (clip + ".ogg"))) << clip << " has no file";
        EXPECT_TRUE(listed.count(clip)) << clip << " is not in clips.json";
    }
}

}  // namespace
