#pragma once
// A coins panel that shows and hides itself and tells the channel package; its action
// button does nothing.
#include "runtime/Script.h"

class GetCoinsPanel : public rt::Script {
    RT_TYPE(GetCoinsPanel)
  public:
    static void registerType();

    void ShowPanel();
    void HidePanel();
    void GetCoins();
};
