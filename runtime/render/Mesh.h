#pragma once
// What the renderer draws for an object: a named model of the front end's model library
// (docs/MODELS.md), fitted into `size`, or else a simple shape with a colour (boxes,
// spheres, capsules, cylinders and planes). It has no behaviour and does not collide.
//
// The view is sent only what changed, so a change of the look after the Mesh was first
// drawn is told with lookChanged(): the fields set by name (scene data, scripts) do it
// themselves; code that writes a field directly calls it.
#include <cstdint>
#include <string>

#include "runtime/Component.h"
#include "runtime/LookVersion.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class Mesh final : public Component {
    RT_TYPE(Mesh)
  public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, plane
    std::string model;          // a model name such as "robot.scout"; empty: the shape
    Vec3 size{1.0f};            // in the object's local units, before its scale
    Vec3 color{0.8f};           // red, green, blue from 0 to 1
    float opacity = 1.0f;
    bool castShadows = true;

    // Rises with each change of the look (the fields above).
    uint32_t lookVersion() const { return look_.value(); }
    void lookChanged() { look_.raise(gameObject()); }

  private:
    LookVersion look_;
};

}  // namespace rt
