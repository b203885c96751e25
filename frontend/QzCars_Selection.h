#pragma once
// The vehicle showroom: browse the three ambulance models, buy the locked ones with coins.
// The number of the model on show is the vehicle the levels use.
#include <cstdint>
#include <vector>

#include "frontend/ShowroomControls.h"
#include "runtime/Script.h"
#include "runtime/ui/Label.h"

class QzCars_Selection : public rt::Script {
    RT_TYPE(QzCars_Selection)
  public:
    rt::SceneObject* CarsPrefebs = nullptr;  // holder of the models
    rt::SceneObject* CarsBuy = nullptr;
    std::vector<rt::SceneObject*> Cars_Model;  // index = vehicle number
    // The vehicle on show and chosen for the next level; a new run starts with vehicle 0.
    static int32_t c_no;
    rt::SceneObject* Selectbtn = nullptr;
    rt::SceneObject* PurchasedText = nullptr;
    rt::SceneObject* LowCashText = nullptr;
    rt::SceneObject* LockImage = nullptr;
    rt::Label* cash = nullptr;
    rt::Label* CashRequired = nullptr;

    static void registerType();

    void onEnable() override;
    void onFirstFrame() override;
    void onDisable() override;

    void Cars_Selected();
    void NextModleBtn();
    void PreviousModleBtn();
    void Select_Car(int32_t Car);
    void buy_Cars();

  private:
    void textoff();
    rt::Routine NextCar();
    rt::Routine PreviousCar();
    void CarCheck();
    bool owned(int32_t car);
    frontend::ShowroomControls controls() const;
    void showCash();
    // Hides every model, shows `car` and makes it the one on show.
    void wrapTo(int32_t car);
};
