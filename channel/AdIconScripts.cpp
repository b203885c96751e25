#include "channel/AdIconScripts.h"

#include "runtime/Engine.h"

void AdIconScripts::onFirstFrame() {
    channel().RequestChannelInfo(
        whileAlive([this](const rt::ChannelInfo& info) { applyChannelInfo(info); }));
}

void AdIconScripts::applyChannelInfo(const rt::ChannelInfo& info) {
    // Each answer reaches every icon that is shown at that moment, this one included; an
    // icon already hidden is not found and keeps its state.
    for (AdIconScripts* icon : engine().componentsOfType<AdIconScripts>(/*activeOnly=*/true))
        icon->gameObject()->setActive(info.showAdIcon);
}

void AdIconScripts::AdIcon(bool /*showAdIcon*/) {}

void AdIconScripts::registerType() {
    rt::TypeRegistry::global()
        .add<AdIconScripts>()
        .field("ADICON", &AdIconScripts::ADICON)
        .op("AdIcon", &AdIconScripts::AdIcon);
}
