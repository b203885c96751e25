#pragma once
// An unlock panel that shows and hides itself and tells the channel package; its action
// button does nothing.
#include "runtime/Script.h"

class UnlockPanel : public rt::Script {
    RT_TYPE(UnlockPanel)
  public:
    static void registerType();

    void ShowPanel();
    void HidePanel();
    void UnLockSkin();
};
