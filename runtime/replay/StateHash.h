#pragma once
// A 64-bit hash of where a run stands, the same bits in every build for the same state: the
// end state of a replay, to tell whether it ended where its run ended. FNV-1a over the bits.
#include <cstdint>
#include <string_view>

#include "runtime/Math.h"

namespace rt {

class Engine;

class StateHash {
  public:
    void add(std::string_view bytes);
    void add(uint64_t v);
    void add(int32_t v) { add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void add(float v);
    void add(const Vec3& v);
    void add(const Quat& q);
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

// The world position and rotation of every object active in the hierarchy of the running
// scene, in scene order, each after its name. (The objects kept across loads come from the
// scenes before the level, which a replay does not run.)
void addObjectPoses(StateHash& hash, Engine& engine);

}  // namespace rt
