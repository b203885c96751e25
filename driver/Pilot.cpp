#include "driver/Pilot.h"

#include "level/WaterHit.h"
#include "runtime/SceneObject.h"
#include "runtime/navigation/NavObstacles.h"
#include "runtime/physics/Collider.h"

namespace driver {

std::vector<rt::Bounds> moverObstacles(rt::Engine& engine, rt::SceneObject& mover, float feetY,
                                       float height, float waterMargin) {
    std::vector<rt::Bounds> out = rt::staticObstacles(engine, mover, feetY, height, 0.4f);
    for (WaterHit* w : engine.componentsOfType<WaterHit>(true))
        if (auto* c = w->gameObject()->getComponent<rt::Collider>())
            out.push_back(c->bounds().expanded(waterMargin));
    return out;
}

}  // namespace driver
