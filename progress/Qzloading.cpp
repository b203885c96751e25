#include "progress/Qzloading.h"

#include "progress/Counters.h"
#include "progress/ProgressKeys.h"
#include "progress/Typewriter.h"
#include "runtime/ChannelServices.h"
#include "runtime/GameTime.h"

void Qzloading::load_screen(std::string Sean) {
    startRoutine(loadingScreen(std::move(Sean)), "loadingScreen");
}

rt::Routine Qzloading::loadingScreen(std::string scen) {
    // A menu or selection reached from a paused level starts running again.
    time().timeScale = 1.0f;
    if (scen == "MENU") {
        channel().NotifyPlacement(rt::AdPlacement::Home);
    } else if (scen == "LEVEL") {
        channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
    }
    asyn = scenes().loadInBackground(scen);
    co_await rt::nextFrame();
}

void Qzloading::level_screen() {
    scenes().loadInBackground("LEVEL");
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
}

void Qzloading::nextLEVEL() {
    // The level scene reads the mode left by the level selection and this advanced level.
    progress::addToKey(store(), progress_keys::Clevelss, 1);
    scenes().loadInBackground("GamePlay");
}

rt::Routine Qzloading::Chating() {
    return progress::reveal(dailog, rt::utf8ToUnits(sentences), &TypingSpeed);
}

void Qzloading::registerType() {
    rt::TypeRegistry::global()
        .add<Qzloading>()
        .field("load", &Qzloading::load)
        .field("slider", &Qzloading::slider)
        .field("dailog", &Qzloading::dailog)
        .field("sentences", &Qzloading::sentences)
        .field("TypingSpeed", &Qzloading::TypingSpeed)
        .op("load_screen", &Qzloading::load_screen)
        .op("level_screen", &Qzloading::level_screen)
        .op("nextLEVEL", &Qzloading::nextLEVEL)
        .routine("Chating", &Qzloading::Chating);
}
