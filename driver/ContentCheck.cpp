#include "driver/ContentCheck.h"

#include <ostream>

#include "game/LevelDesignRules.h"
#include "runtime/SceneFile.h"

namespace driver {

int checkContent(const game::SessionOptions& options, std::ostream& out) {
    game::GameSession session(options);  // reads the settings file too
    int problems = 0;
    // The level design checks plan paths, so only this command runs them.
    rt::SceneFileOptions sceneOptions = game::gameSceneOptions();
    sceneOptions.buildEverything = true;  // every level's scenery, not only the one played
    sceneOptions.validators.push_back(game::checkLevelDesign);
    for (const char* name : game::kSceneNames) {
        std::string path = options.contentDir + "/" + name + ".json";
        try {
            rt::loadSceneFile(path, sceneOptions);
            out << "ok      " << path << "\n";
        } catch (const rt::SceneLoadError& e) {
            out << "PROBLEM " << path << "\n";
            for (const auto& p : e.problems()) {
                out << "  " << p.format() << "\n";
                ++problems;
            }
        }
    }
    out << (problems ? std::to_string(problems) + " problems found\n"
                     : "all scene content is valid\n");
    return problems ? 1 : 0;
}

}  // namespace driver
