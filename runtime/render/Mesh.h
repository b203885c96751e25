#pragma once
// A simple shape with a colour, for the renderer: the levels are built from boxes,
// spheres, capsules, cylinders and planes. It has no behaviour.
#include <string>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class Mesh final : public Component {
    RT_TYPE(Mesh)
  public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, plane
    Vec3 size{1.0f};            // in the object's local units, before its scale
    Vec3 color{0.8f};           // red, green, blue from 0 to 1
    float opacity = 1.0f;
    bool castShadows = true;
};

}  // namespace rt
