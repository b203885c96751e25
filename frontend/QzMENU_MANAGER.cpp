#include "frontend/QzMENU_MANAGER.h"

#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

void QzMENU_MANAGER::onFirstFrame() {
    engine().platform().keepDisplayAwake();
    // The setting holds for the rest of the run; before the menu first opens the game plays
    // at full volume.
    engine().setListenerVolume(store().read(progress_keys::Sound) != 0 ? 0.0f : 1.0f);
}

void QzMENU_MANAGER::OnButtunClick(const std::string& ButtonName) {
    // "SOUNDON" is the button shown while the sound is on: pressing it mutes.
    if (ButtonName == "SOUNDON") {
        store().write(progress_keys::Sound, 1);
        engine().setListenerVolume(0.0f);
    } else if (ButtonName == "SOUNDOFF") {
        engine().setListenerVolume(1.0f);
        store().write(progress_keys::Sound, 0);
    } else if (ButtonName == "EXIT") {
        rt::refs::setShown(*this, exitPanal, true);
    } else if (ButtonName == "YES") {
        // The channel package takes over leaving the game.
        channel().NotifyPlacement(rt::AdPlacement::Quit);
    } else if (ButtonName == "NO") {
        rt::refs::setShown(*this, exitPanal, false);
        rt::refs::setShown(*this, logoutPanal, false);
        channel().NotifyPlacement(rt::AdPlacement::Home);
    } else if (ButtonName == "RATE") {
        engine().openUrl(engine().settings().get("rating_link"));
    } else if (ButtonName == "MORE") {
        engine().openUrl(engine().settings().get("more_games_link"));
    }
    // "PRIVACY" and every other name: nothing.
}

void QzMENU_MANAGER::registerType() {
    rt::TypeRegistry::global()
        .add<QzMENU_MANAGER>()
        .field("exitPanal", &QzMENU_MANAGER::exitPanal)
        .field("logoutPanal", &QzMENU_MANAGER::logoutPanal)
        .op("OnButtunClick", &QzMENU_MANAGER::OnButtunClick);
}
