#pragma once
// The character showroom: browse the robot characters, buy the locked ones with coins.
// The number of the character on show is the robot the levels use.
#include <cstdint>
#include <vector>

#include "frontend/ShowroomControls.h"
#include "runtime/Script.h"
#include "runtime/ui/Label.h"

class QzCharactor_Selection : public rt::Script {
    RT_TYPE(QzCharactor_Selection)
  public:
    rt::SceneObject* CharactorsPrefebs = nullptr;  // holder of the models
    rt::SceneObject* CharactorsBuy = nullptr;
    std::vector<rt::SceneObject*> Charactors_Model;  // index = character number
    // The character on show and chosen for the next level; a new run starts with 0.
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
    void onFrame() override;
    void onDisable() override;

    void Charactors_Selected();
    void NextModleBtn();
    void PreviousModleBtn();
    void Select_Charactor(int32_t Charactor);
    void buy_Charactors();

  private:
    void textoff();
    rt::Routine NextCharactor();
    rt::Routine PreviousCharactor();

    void CharactorCheck();
    bool owned(int32_t charactor);
    frontend::ShowroomControls controls() const;
    void showCash();
    // Hides every model, shows `charactor` and makes it the one on show.
    void wrapTo(int32_t charactor);

    bool cashMissingReported_ = false;
};
