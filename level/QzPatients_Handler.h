#pragma once
// Shows the stretcher and the picked-up animal when the robot picks the animal up, and
// keeps the picked-up animal figures turned like a reference object.
#include <cstdint>
#include <vector>

#include "runtime/Script.h"

class QzPatients_Handler : public rt::Script {
    RT_TYPE(QzPatients_Handler)
  public:
    static QzPatients_Handler* instance;

    int32_t currentLevel = 0;   // "Clevels", read on the first frame in both modes
    int32_t currentLevel1 = 0;  // "Clevelss", likewise
    rt::SceneObject* stretcher = nullptr;
    std::vector<rt::SceneObject*> animalPickByRobot;   // per level of the mode
    std::vector<rt::SceneObject*> animalPickByWaving;  // per mode-1 level
    rt::SceneObject* root1 = nullptr;                  // whose world rotation the figures copy

    static void registerType();

    void PickAnimals();

    void onCreate() override;
    void onFirstFrame() override;
    void onAfterFrame() override;
    void onDestroy() override;

  private:
    bool reportedTurnProblem_ = false;  // the per-frame turn logs a missing root1 once
};
