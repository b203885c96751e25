#pragma once
// The passengers' cutscene: StartGame() halts the cutscene's own mover for good, the
// billboard and then the passenger change state, and five seconds after StartGame() the
// level is handed over.
#include "runtime/Script.h"

class cutscene3 : public rt::Script {
    RT_TYPE(cutscene3)
  public:
    rt::SceneObject* passanger = nullptr;
    rt::SceneObject* passanger1 = nullptr;  // part of the scene, not of the sequence
    rt::SceneObject* billboard = nullptr;

    void StartGame();
    rt::Routine waiting();

    static void registerType();
};
