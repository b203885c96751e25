#pragma once
// Keeps its object turned exactly like a tyre (world rotation only; position and scale
// stay its own).
#include "runtime/Script.h"

class TyreRotations : public rt::Script {
    RT_TYPE(TyreRotations)
  public:
    rt::SceneObject* Tyre = nullptr;

    void onFrame() override;
    static void registerType();
};
