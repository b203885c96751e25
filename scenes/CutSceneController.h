#pragma once
// Marks the animated camera of a cutscene in the scene; it has no behaviour and no script
// reads its camera.
#include "runtime/Script.h"

class CutSceneController : public rt::Script {
    RT_TYPE(CutSceneController)
  public:
    rt::SceneObject* animCamera = nullptr;

    static void registerType();
};
