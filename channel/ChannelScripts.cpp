#include "channel/ChannelScripts.h"

#include "channel/AdIconScripts.h"
#include "channel/AdShowNotBtnView.h"
#include "channel/AdsManager.h"
#include "channel/COINSscript.h"
#include "channel/GetCoinsPanel.h"
#include "channel/InFoScript.h"
#include "channel/LanguageImageComponent.h"
#include "channel/UnlockPanel.h"

namespace channel {

void registerChannelScripts() {
    InFoScript::registerType();
    AdIconScripts::registerType();
    AdShowNotBtnView::registerType();
    LanguageImageComponent::registerType();
    COINSscript::registerType();
    GetCoinsPanel::registerType();
    UnlockPanel::registerType();
    AdsManager::registerType();
}

}  // namespace channel
