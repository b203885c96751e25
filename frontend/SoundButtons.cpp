#include "frontend/SoundButtons.h"

#include "progress/ProgressKeys.h"
#include "runtime/ProgressStore.h"
#include "runtime/SceneRefs.h"

void SoundButtons::onFirstFrame() {
    // Any value other than 0 is muted, as the menu applies it to the volume.
    const bool muted = store().read(progress_keys::Sound) != 0;
    rt::refs::setShown(*this, muteButton, !muted);
    rt::refs::setShown(*this, unmuteButton, muted);
}

void SoundButtons::registerType() {
    rt::TypeRegistry::global()
        .add<SoundButtons>()
        .field("muteButton", &SoundButtons::muteButton)
        .field("unmuteButton", &SoundButtons::unmuteButton);
}
