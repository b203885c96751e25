#pragma once
// An ad icon of a menu: when the channel package's settings come, every ad icon still shown
// follows them (with the defaults, every icon hides).
#include "runtime/ChannelServices.h"
#include "runtime/Script.h"

class AdIconScripts : public rt::Script {
    RT_TYPE(AdIconScripts)
  public:
    rt::SceneObject* ADICON = nullptr;  // not used: the script acts on its own object

    static void registerType();

    void onFirstFrame() override;

    void AdIcon(bool showAdIcon);

  private:
    void applyChannelInfo(const rt::ChannelInfo& info);
};
