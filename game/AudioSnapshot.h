#pragma once
// What the page needs to make the game's sound: the changes since the last take, not the
// whole state, so a quiet frame costs nothing. The page keeps one playing sound per source
// id and applies, in order:
//   "listener": the engine's listener volume (sent on the first take and when it changes)
//   "stop":     ids of sources that stopped, were hidden or whose scene ended
//   "play":     sources that (re)started: {id, clip, volume, pitch, loop} and, for a
//               spatial source, "at" (world position) and "range"; a play of a source
//               that is already sounding starts its clip again
//   "set":      playing sources whose volume, pitch or position changed: {id, ...}
// A take with nothing to say is null. Ids are never given twice by one writer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Math.h"

namespace rt {
class Engine;
class Scene;
class SoundSource;
}  // namespace rt

namespace game {

class AudioSnapshot {
  public:
    nlohmann::json take(rt::Engine& engine);

  private:
    // What the page was last told about one source.
    struct Told {
        std::weak_ptr<void> life;
        int64_t id = 0;
        std::string clip;
        bool playing = false;
        int plays = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        rt::Vec3 at{0.0f};
        bool listed = false;  // among the sources of the running scenes
    };

    Told& toldOf(const rt::SoundSource& source);
    void findSources(rt::Engine& engine, nlohmann::json& out);

    std::map<const rt::SoundSource*, Told> told_;
    std::vector<const rt::SoundSource*> sources_;
    std::vector<Told*> toldOf_;  // beside sources_
    std::vector<std::map<const rt::SoundSource*, Told>::iterator> ending_;
    bool found_ = false;
    const rt::Scene* scene_ = nullptr;
    uint64_t version_ = 0, persistentVersion_ = 0;
    int64_t nextId_ = 1;
    float listener_ = -1.0f;  // not sent yet
};

}  // namespace game
