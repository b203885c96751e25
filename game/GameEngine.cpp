#include "game/GameEngine.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "channel/LanguageImageComponent.h"
#include "game/ContentRules.h"
#include "game/GameTypes.h"
#include "game/SettingsFile.h"
#include "level/QzMyGameManager.h"
#include "progress/ProgressKeys.h"
#include "runtime/ProgressStore.h"
#include "runtime/Scene.h"
#include "runtime/SceneFile.h"
#include "runtime/ads/InProcessAdsSdk.h"
#include "runtime/ui/Button.h"

namespace game {

void LevelChoice::note(rt::ProgressStore& store) {
    mode = store.read(progress_keys::Mode);
    cityLevel = store.read(progress_keys::Clevels);
    wildLevel = store.read(progress_keys::Clevelss);
}

std::shared_ptr<LevelChoice> LevelChoice::of(rt::ProgressStore& store) {
    auto choice = std::make_shared<LevelChoice>();
    choice->note(store);
    return choice;
}

namespace {

// The root of the level the level scene will show: the registry's entry for the stored level
// of the mode, level 0 for a stored level out of range (as the level setup repairs it).
std::vector<rt::SceneObject*> levelToPlay(rt::Scene& scene, const LevelChoice& choice) {
    for (rt::Component* c : scene.componentsNamed("QzMyGameManager")) {
        const auto* registry = dynamic_cast<const QzMyGameManager*>(c);
        if (!registry)
            continue;
        const bool wild = choice.mode != 0;
        const std::vector<rt::SceneObject*>& roots = wild ? registry->levels1 : registry->levels;
        const int32_t stored = wild ? choice.wildLevel : choice.cityLevel;
        const size_t level = stored >= 0 && stored < 10 ? static_cast<size_t>(stored) : 0;
        if (level < roots.size() && roots[level])
            return {roots[level]};
    }
    return {};
}

}  // namespace

rt::SceneFileOptions gameSceneOptions(std::shared_ptr<const LevelChoice> level) {
    rt::SceneFileOptions options;
    options.validators.push_back(checkContentRules);
    if (level)
        options.buildAhead = [level](rt::Scene& scene) { return levelToPlay(scene, *level); };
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
    auto level = LevelChoice::of(*services.store);
    std::vector<rt::BuildEntry> build;
    for (const char* name : kSceneNames) {
        const std::string path = contentDir + "/" + name + ".json";
        build.push_back({name, rt::sceneFileSource(path, gameSceneOptions(level)),
                         rt::sceneFilePreparer(path),
                         rt::sceneFileBuild(path, gameSceneOptions(level))});
    }
    engine->scenes().setBuildList(std::move(build));
    // Natively the scene files are read and parsed on a worker while the boot scene shows,
    // so that no load at once parses in its frame (in the browser the page prepares ahead
    // a step a frame instead).
    engine->scenes().prepareOnWorker();
    rt::ProgressStore* store = services.store;
    engine->scenes().setRequestHook([level, store](int) { level->note(*store); });
    return engine;
}

void openBuildScene(rt::Engine& engine, const std::string& contentDir, int buildIndex) {
    rt::SceneLoader& loader = engine.scenes();
    if (buildIndex < 0 || buildIndex >= loader.count())
        throw std::runtime_error("there is no scene " + std::to_string(buildIndex) +
                                 " in the build");
    std::string path = contentDir + "/" + loader.nameOf(buildIndex) + ".json";
    auto scene = rt::loadSceneFile(path, gameSceneOptions(LevelChoice::of(engine.store())));
    scene->setBuildIndex(buildIndex);
    engine.open(std::move(scene));
}

rt::Button* findButton(rt::Engine& engine, std::string_view path) {
    rt::SceneObject* o = engine.activeScene() ? engine.activeScene()->findPath(path) : nullptr;
    if (!o)
        o = engine.persistentScene().findPath(path);
    return o && !o->destroyed() ? o->getComponent<rt::Button>() : nullptr;
}

}  // namespace game
