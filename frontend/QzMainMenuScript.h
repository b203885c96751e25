#pragma once
// The main menu's own buttons: play, the more-apps and rate-us panels, the five-star
// rating widget and quitting.
#include <cstdint>
#include <vector>

#include "runtime/Script.h"
#include "runtime/audio/SoundSource.h"

class QzMainMenuScript : public rt::Script {
    RT_TYPE(QzMainMenuScript)
  public:
    rt::SceneObject* MoreAppsPanel = nullptr;
    rt::SceneObject* RateUsPanel = nullptr;
    // Flags kept for the scene; nothing reads them.
    bool isExit = false;
    bool isPrivacyPolicy = false;
    bool isLevelSelection = false;
    bool isSettingsPanel = false;
    static bool PPolicy;
    rt::SoundSource* Gamesounds = nullptr;
    std::vector<rt::SceneObject*> EmptyStars;
    std::vector<rt::SceneObject*> FilledStars;
    rt::SceneObject* submitButton = nullptr;

    static void registerType();

    void onFirstFrame() override;

    void Play();
    void MoreApps();
    void OnCancel();
    void RateUs();
    void MoreAppsLink();
    void RateUsLink();
    void PrivacyPolicy();
    void YesExit();
    void EnableMenu(rt::SceneObject* menu);
    void ActivateStars(int32_t i);
    void OnReset();
    void No() {}
    void OnMoreAppsPanel() {}
    void OnSubmit() {}
};
