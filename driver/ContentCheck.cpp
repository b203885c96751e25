#include "driver/ContentCheck.h"

#include <ostream>

#include "runtime/SceneFile.h"

namespace driver {

int checkContent(const game::SessionOptions& options, std::ostream& out) {
    game::GameSession session(options);  // reads the settings file too
    int problems = 0;
    for (const char* name : game::kSceneNames) {
        std::string path = options.contentDir + "/" + name + ".json";
        try {
            rt::loadSceneFile(path, game::gameSceneOptions());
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
