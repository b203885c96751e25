#pragma once
// What a front end needs to draw one frame: the shapes of the objects active in the
// hierarchy with their world transform, the active camera, the lights, the sky, the
// visible user interface under the root "Canvas" in scene order, and the text of the GUI
// pass (the browser page reads it once a frame; docs/WEB_BRIDGE.md describes the fields).
//
// Each shape keeps its id for as long as its Mesh lives, so a front end can keep what it
// built for it from one frame to the next; ids are never given twice by one writer.
#include <cstdint>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

namespace rt {
class Engine;
class Mesh;
}  // namespace rt

namespace game {

class ViewSnapshot {
  public:
    nlohmann::json take(rt::Engine& engine);

  private:
    int64_t idOf(const rt::Mesh& mesh);

    struct Known {
        std::weak_ptr<void> life;
        int64_t id;
    };
    std::map<const rt::Mesh*, Known> ids_;
    int64_t nextId_ = 1;
};

}  // namespace game
