#pragma once
// The workers' cutscene: two workers get up and walk their paths, the third follows, and
// 14.7 seconds after Working() the level is handed over.
#include "runtime/Script.h"

class cutscene1 : public rt::Script {
    RT_TYPE(cutscene1)
  public:
    rt::SceneObject* Worker = nullptr;
    rt::SceneObject* Worker1 = nullptr;
    rt::SceneObject* Worker2 = nullptr;

    // Called by the scene's content when the cutscene begins.
    void Working();
    rt::Routine Waiting();

    static void registerType();
};
