#include "runtime/replay/StateHash.h"

#include <cstring>

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"

namespace rt {

void StateHash::add(std::string_view bytes) {
    for (char c : bytes) {
        h_ ^= static_cast<uint8_t>(c);
        h_ *= 0x100000001b3ULL;
    }
    // The length too, so that two texts never run into each other (as 64 bits in every
    // build: size_t is 32 bits in the browser's).
    add(static_cast<uint64_t>(bytes.size()));
}

void StateHash::add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h_ ^= static_cast<uint8_t>(v >> (8 * i));
        h_ *= 0x100000001b3ULL;
    }
}

void StateHash::add(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(static_cast<uint64_t>(bits));
}

void StateHash::add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
}

void StateHash::add(const Quat& q) {
    add(q.x);
    add(q.y);
    add(q.z);
    add(q.w);
}

void addObjectPoses(StateHash& hash, Engine& engine) {
    if (!engine.activeScene())
        return;
    engine.activeScene()->forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyed())
            return;
        hash.add(o.name());
        hash.add(o.position());
        hash.add(o.rotation());
    });
}

}  // namespace rt
