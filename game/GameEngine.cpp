#include "game/GameEngine.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "channel/LanguageImageComponent.h"
#include "game/ContentRules.h"
#include "game/GameTypes.h"
#include "game/SettingsFile.h"
#include "runtime/Scene.h"
#include "runtime/SceneFile.h"
#include "runtime/ads/InProcessAdsSdk.h"

namespace game {

rt::SceneFileOptions gameSceneOptions() {
    rt::SceneFileOptions options;
    options.validators.push_back(checkContentRules);
    return options;
}

std::unique_ptr<rt::Engine> makeGameEngine(const rt::EngineServices& services,
                                           const std::string& contentDir,
                                           const std::optional<std::string>& settingsFile) {
    registerGameTypes();
    services.channel->setSceneLoadedHook(&LanguageImageComponent::tellAll);
    auto engine = std::make_unique<rt::Engine>(services);
    rt::installInProcessAdsSdk(*engine);
    std::string settings = settingsFile.value_or(contentDir + "/settings.json");
    if (settingsFile || std::ifstream(settings).good())
        loadSettingsFile(settings, engine->settings());
    std::vector<rt::BuildEntry> build;
    for (const char* name : kSceneNames) {
        const std::string path = contentDir + "/" + name + ".json";
        build.push_back({name, rt::sceneFileSource(path, gameSceneOptions()),
                         rt::sceneFilePreparer(path),
                         rt::sceneFileBuild(path, gameSceneOptions())});
    }
    engine->scenes().setBuildList(std::move(build));
    return engine;
}

void openBuildScene(rt::Engine& engine, const std::string& contentDir, int buildIndex) {
    rt::SceneLoader& loader = engine.scenes();
    if (buildIndex < 0 || buildIndex >= loader.count())
        throw std::runtime_error("there is no scene " + std::to_string(buildIndex) +
                                 " in the build");
    std::string path = contentDir + "/" + loader.nameOf(buildIndex) + ".json";
    auto scene = rt::loadSceneFile(path, gameSceneOptions());
    scene->setBuildIndex(buildIndex);
    engine.open(std::move(scene));
}

}  // namespace game
