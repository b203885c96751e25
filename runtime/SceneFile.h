#pragma once
// Scenes as data: the JSON scene files under content/ (format: docs/SCENE_FORMAT.md),
// read into a Scene through the reflection layer. Every problem found is reported with
// the file, the line, the object path and the field; a bad file never crashes the game.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/SceneLoader.h"

namespace rt {

class Scene;
class SceneObject;

struct SceneFileProblem {
    std::string file;
    int line = 0;  // 0 when unknown
    std::string objectPath;
    std::string field;  // "Component.field", or empty
    std::string message;

    // "content/GamePlay.json:42: /Level/Cube1: ZMtrigger.waving1: no object at /Level/Wave"
    std::string format() const;
};

class SceneLoadError : public std::runtime_error {
  public:
    explicit SceneLoadError(std::vector<SceneFileProblem> problems);
    const std::vector<SceneFileProblem>& problems() const { return problems_; }

  private:
    std::vector<SceneFileProblem> problems_;
};

// Collects problems while a scene is read or checked.
class SceneProblems {
  public:
    void add(SceneFileProblem p) { list_.push_back(std::move(p)); }
    bool empty() const { return list_.empty(); }
    const std::vector<SceneFileProblem>& list() const { return list_; }
    std::vector<SceneFileProblem> take() { return std::move(list_); }

  private:
    std::vector<SceneFileProblem> list_;
};

// A check the game runs on every loaded scene (for example: arrays long enough for every
// level). It adds problems; the file and line are filled in where the loader knows them.
using SceneValidator = std::function<void(Scene&, SceneProblems&)>;

// The objects of a scene just read whose waiting content (an object marked "lazy") the load
// builds with the scene: the part the player is about to see. Asked once per load, after
// every field is set and before the validators run.
using SceneAheadChoice = std::function<std::vector<SceneObject*>(Scene&)>;

// Hundreds of times the largest file of the game's own content (under 40 kB).
constexpr size_t kDefaultMaxSceneFileBytes = 16u << 20;

struct SceneFileOptions {
    std::vector<SceneValidator> validators;
    SceneAheadChoice buildAhead;
    // Builds the content of every "lazy" object with the scene too, so the validators and
    // the caller see all of it (the content checks).
    bool buildEverything = false;
    // The largest scene file read, the top one and every include: a bigger file is refused
    // before it is read.
    size_t maxFileBytes = kDefaultMaxSceneFileBytes;
};

// Reads the scene file at `path` (and the files it includes, relative to it).
// Throws SceneLoadError listing every problem.
std::unique_ptr<Scene> loadSceneFile(const std::string& path, const SceneFileOptions& options = {});
// The same from text in memory; `fileName` is used in messages and to resolve includes.
std::unique_ptr<Scene> loadSceneText(std::string_view text, const std::string& fileName,
                                     const SceneFileOptions& options = {});
// A build-list source that reads the file each time the scene loads.
SceneSource sceneFileSource(std::string path, SceneFileOptions options = {});
// The same, built in slices (an object, a field set, a button bound: a piece each).
SceneBuildSource sceneFileBuild(std::string path, SceneFileOptions options = {});
// Its preparer: each call reads and parses one more of the scene's files (the scene file,
// then the files it includes, found as they are read) into the run's cache, so the load
// itself finds them parsed.
ScenePreparer sceneFilePreparer(std::string path);

}  // namespace rt
