#pragma once
// Asks the channel package for its small icon advertisement when its screen opens.
#include "runtime/Script.h"

class AdShowNotBtnView : public rt::Script {
    RT_TYPE(AdShowNotBtnView)
  public:
    // The camera object of the icon; nothing uses it.
    rt::SceneObject* iconCamera = nullptr;

    static void registerType();

    void onFirstFrame() override;
};
