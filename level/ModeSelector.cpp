#include "level/ModeSelector.h"

#include "progress/ProgressKeys.h"
#include "runtime/ProgressStore.h"

void ModeSelector::onEnable() {
    bool first = store().read(progress_keys::Mode) == 0;
    if (mode0)
        mode0->setActive(first);
    if (mode1)
        mode1->setActive(!first);
}

void ModeSelector::registerType() {
    rt::TypeRegistry::global()
        .add<ModeSelector>()
        .field("mode0", &ModeSelector::mode0)
        .field("mode1", &ModeSelector::mode1);
}
