#pragma once
// The playable area of a level: a box on the ground, `size` wide in x and z and centred on
// its object, that the level's own walls, fences, cliffs and shores close. It is the safety
// net behind them. Every frame it remembers where each watched object last stood safely
// inside (on or above the ground, within the box) and puts back any that has left the box
// or fallen below `floorY`, with its body's velocity cleared, so nothing is lost to the
// void under the world. The flying ambulance's flight model reads the area of the level in
// play to stay inside it and above the ground (FlightSystem).
#include <vector>

#include "runtime/Math.h"
#include "runtime/Script.h"

class PlayArea final : public rt::Script {
    RT_TYPE(PlayArea)
  public:
    rt::Vec2 size{200.0f, 200.0f};  // x and z extent of the playable ground
    float groundY = 0.0f;           // height of the ground
    float floorY = -5.0f;           // an object below this has fallen out of the world
    std::vector<rt::SceneObject*> watch;

    // The area of the level in play (the first active one), or null.
    static PlayArea* current(rt::Engine& engine);

    // Whether the point lies within the box shrunk by `margin` on each side (x and z).
    bool contains(const rt::Vec3& p, float margin = 0.0f) const;
    rt::Vec3 minCorner() const;
    rt::Vec3 maxCorner() const;

    void onAfterFrame() override;
    static void registerType();

  private:
    struct Safe {
        rt::SceneObject* object;
        rt::Vec3 position;  // where it last stood safely
        float lastY;        // its height in the frame before
        bool known;         // it has stood safely inside at all
    };
    void keep(rt::SceneObject& o);
    std::vector<Safe> safe_;
};
