#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "runtime/Reflection.h"

namespace {

// The names scene content binds to: a misspelt or missing one leaves a button or a scene
// field silently unbound, so every name is checked against the registry.
struct Names {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> statics;
    std::vector<const char*> operations;
    std::vector<const char*> routines;
};

TEST(FrontendRegistration, EveryFieldOperationAndRoutineIsRegisteredUnderItsName) {
    game::registerGameTypes();
    const std::vector<Names> all = {
        {"Loading", {}, {}, {}, {"LoadWait"}},
        {"Qzloading",
         {"load", "slider", "dailog", "sentences", "TypingSpeed"},
         {},
         {"load_screen", "level_screen", "nextLEVEL"},
         {"Chating"}},
        {"QzMENU_MANAGER", {"exitPanal", "logoutPanal"}, {}, {"OnButtunClick"}, {}},
        {"QzMainMenuScript",
         {"MoreAppsPanel", "RateUsPanel", "isExit", "isPrivacyPolicy", "isLevelSelection",
          "isSettingsPanel", "Gamesounds", "EmptyStars", "FilledStars", "submitButton"},
         {"PPolicy"},
         {"Play", "MoreApps", "OnCancel", "RateUs", "MoreAppsLink", "RateUsLink", "PrivacyPolicy",
          "YesExit", "EnableMenu", "ActivateStars", "OnReset", "No", "OnMoreAppsPanel", "OnSubmit"},
         {}},
        {"OnEnalble", {"ExitButton"}, {}, {}, {}},
        {"QzLEVEL_SELECTION",
         {"back", "levels", "levelss", "imagess", "exitPanal", "images", "loading", "load",
          "unLockScreen", "panel1", "panel2"},
         {},
         {"Selected_level", "Selected_level1", "UNLOCK", "Unlocked", "go", "back_fn",
          "OnBackButton", "OnNextButton", "yes", "no"},
         {"goPlus"}},
        {"QzCars_Selection",
         {"CarsPrefebs", "CarsBuy", "Cars_Model", "Selectbtn", "PurchasedText", "LowCashText",
          "LockImage", "cash", "CashRequired"},
         {"c_no"},
         {"Cars_Selected", "NextModleBtn", "PreviousModleBtn", "Select_Car", "buy_Cars", "textoff"},
         {"NextCar", "PreviousCar"}},
        {"QzCharactor_Selection",
         {"CharactorsPrefebs", "CharactorsBuy", "Charactors_Model", "Selectbtn", "PurchasedText",
          "LowCashText", "LockImage", "cash", "CashRequired"},
         {"c_no"},
         {"Charactors_Selected", "NextModleBtn", "PreviousModleBtn", "Select_Charactor",
          "buy_Charactors", "textoff"},
         {"NextCharactor", "PreviousCharactor"}},
    };
    for (const Names& n : all) {
        SCOPED_TRACE(n.type);
        const rt::TypeInfo* info = rt::TypeRegistry::global().find(n.type);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isScript);
        for (const char* f : n.fields) {
            const rt::FieldInfo* fi = info->field(f);
            ASSERT_NE(fi, nullptr) << f;
            EXPECT_FALSE(fi->isStatic) << f;
        }
        for (const char* f : n.statics) {
            const rt::FieldInfo* fi = info->field(f);
            ASSERT_NE(fi, nullptr) << f;
            EXPECT_TRUE(fi->isStatic) << f;
        }
        for (const char* o : n.operations)
            EXPECT_NE(info->operation(o), nullptr) << o;
        for (const char* r : n.routines)
            EXPECT_NE(info->routine(r), nullptr) << r;
    }
}

}  // namespace
