#pragma once
// Switches the ambulance between driving and flying: shows one root at the other's pose with
// the body of the vehicle chosen in the showroom, swaps the on-screen control sets and the
// two switch buttons, and while flying holds the flight model's speed at `flyingspeed` as
// long as the move button is held.
#include <string>
#include <vector>

#include "runtime/Script.h"

class QzFlyingCarController : public rt::Script {
    RT_TYPE(QzFlyingCarController)
  public:
    // This script; set on its first frame.
    static QzFlyingCarController* instance;

    rt::SceneObject* MianGroundAmbulance = nullptr;
    rt::SceneObject* MianFlyingAmbulance = nullptr;
    std::vector<rt::SceneObject*> ambulance;
    std::vector<rt::SceneObject*> GroundControls;
    std::vector<rt::SceneObject*> FlyingAmbulance;
    std::vector<rt::SceneObject*> FlyControls;
    rt::SceneObject* FlyButton = nullptr;
    rt::SceneObject* GroundButton = nullptr;
    float flyingspeed = 0.0f;

  private:
    bool ismoving = false;

  public:
    static void registerType();

    // Scene buttons.
    void FlyControlsHandler();
    void GroundControlsHandler();
    void DisableAllFlyControls();
    void DisableAllControls();
    void move_forward(bool move);

    bool isMoving() const { return ismoving; }

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

  private:
    // Shows the chosen vehicle's body from `bodies`; a vehicle number the array does not
    // hold is a scene configuration error, logged.
    void showChosen(const std::vector<rt::SceneObject*>& bodies, const char* arrayName);

    bool reportedNoFlight_ = false;
};
