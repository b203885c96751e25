#pragma once
// Where the animals of a level take fright: the player (tagged "Player") entering this
// volume raises `isDangerAround` on each of its animals, which then flee.
#include <vector>

#include "runtime/Script.h"

class Controller;

class DangerZone : public rt::Script {
    RT_TYPE(DangerZone)
  public:
    std::vector<Controller*> animals;

    void onTriggerEnter(rt::SceneObject& other) override;
    static void registerType();
};
