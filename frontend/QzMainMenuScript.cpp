#include "frontend/QzMainMenuScript.h"

#include "frontend/SceneContent.h"

bool QzMainMenuScript::PPolicy = true;

namespace {
// Four stars or more (index 3 on) may be submitted.
constexpr int32_t kFirstSubmittableStar = 3;
}  // namespace

void QzMainMenuScript::onFirstFrame() {
    isExit = false;
    isLevelSelection = false;
    isSettingsPanel = false;
}

void QzMainMenuScript::Play() {
    if (Gamesounds) {
        Gamesounds->volume = 0.0f;
    } else {
        frontend::configurationError(*this, "Gamesounds is not set");
    }
    scenes().load("vehicleSelection");
}

void QzMainMenuScript::MoreApps() {
    frontend::setShown(*this, MoreAppsPanel, "MoreAppsPanel", true);
}

void QzMainMenuScript::OnCancel() {
    frontend::setShown(*this, MoreAppsPanel, "MoreAppsPanel", false);
}

void QzMainMenuScript::RateUs() {
    frontend::setShown(*this, RateUsPanel, "RateUsPanel", true);
}

void QzMainMenuScript::MoreAppsLink() {
    engine().openUrl(engine().settings().get("more_games_link"));
}

void QzMainMenuScript::RateUsLink() {
    engine().openUrl(engine().settings().get("rating_link"));
}

void QzMainMenuScript::PrivacyPolicy() {
    isPrivacyPolicy = false;
}

void QzMainMenuScript::YesExit() {
    engine().quit();
}

void QzMainMenuScript::EnableMenu(rt::SceneObject* menu) {
    if (!menu) {
        frontend::configurationError(*this, "EnableMenu was given no object");
        return;
    }
    menu->setActive(!menu->activeSelf());
}

void QzMainMenuScript::ActivateStars(int32_t i) {
    frontend::setShown(*this, submitButton, "submitButton", false);
    frontend::setAllShown(*this, FilledStars, "FilledStars", false);
    if (i < 0)
        return;
    for (int32_t k = 0; k <= i; ++k) {
        rt::SceneObject* star = frontend::entry(*this, FilledStars, "FilledStars", k);
        if (!star) {
            // A star button beyond the widget: one error, not one per missing star.
            if (static_cast<size_t>(k) >= FilledStars.size())
                break;
            continue;
        }
        star->setActive(true);
    }
    if (i >= kFirstSubmittableStar)
        frontend::setShown(*this, submitButton, "submitButton", true);
}

void QzMainMenuScript::OnReset() {
    frontend::setAllShown(*this, EmptyStars, "EmptyStars", true);
    frontend::setAllShown(*this, FilledStars, "FilledStars", false);
    frontend::setShown(*this, submitButton, "submitButton", false);
}

void QzMainMenuScript::registerType() {
    rt::TypeRegistry::global()
        .add<QzMainMenuScript>()
        .field("MoreAppsPanel", &QzMainMenuScript::MoreAppsPanel)
        .field("RateUsPanel", &QzMainMenuScript::RateUsPanel)
        .field("isExit", &QzMainMenuScript::isExit)
        .field("isPrivacyPolicy", &QzMainMenuScript::isPrivacyPolicy)
        .field("isLevelSelection", &QzMainMenuScript::isLevelSelection)
        .field("isSettingsPanel", &QzMainMenuScript::isSettingsPanel)
        .staticField("PPolicy", &QzMainMenuScript::PPolicy)
        .field("Gamesounds", &QzMainMenuScript::Gamesounds)
        .field("EmptyStars", &QzMainMenuScript::EmptyStars)
        .field("FilledStars", &QzMainMenuScript::FilledStars)
        .field("submitButton", &QzMainMenuScript::submitButton)
        .op("Play", &QzMainMenuScript::Play)
        .op("MoreApps", &QzMainMenuScript::MoreApps)
        .op("OnCancel", &QzMainMenuScript::OnCancel)
        .op("RateUs", &QzMainMenuScript::RateUs)
        .op("MoreAppsLink", &QzMainMenuScript::MoreAppsLink)
        .op("RateUsLink", &QzMainMenuScript::RateUsLink)
        .op("PrivacyPolicy", &QzMainMenuScript::PrivacyPolicy)
        .op("YesExit", &QzMainMenuScript::YesExit)
        .op("EnableMenu", &QzMainMenuScript::EnableMenu)
        .op("ActivateStars", &QzMainMenuScript::ActivateStars)
        .op("OnReset", &QzMainMenuScript::OnReset)
        .op("No", &QzMainMenuScript::No)
        .op("OnMoreAppsPanel", &QzMainMenuScript::OnMoreAppsPanel)
        .op("OnSubmit", &QzMainMenuScript::OnSubmit);
}
