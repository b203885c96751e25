#include "frontend/QzMainMenuScript.h"

#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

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
    if (rt::refs::required(*this, Gamesounds))
        Gamesounds->volume = 0.0f;
    scenes().load("vehicleSelection");
}

void QzMainMenuScript::MoreApps() {
    rt::refs::setShown(*this, MoreAppsPanel, true);
}

void QzMainMenuScript::OnCancel() {
    rt::refs::setShown(*this, MoreAppsPanel, false);
}

void QzMainMenuScript::RateUs() {
    rt::refs::setShown(*this, RateUsPanel, true);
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
        rt::refs::configurationError(*this, "EnableMenu was given no object");
        return;
    }
    menu->setActive(!menu->activeSelf());
}

void QzMainMenuScript::ActivateStars(int32_t i) {
    rt::refs::setShown(*this, submitButton, false);
    rt::refs::setAllShown(*this, FilledStars, false);
    if (i < 0)
        return;
    for (int32_t k = 0; k <= i; ++k) {
        rt::SceneObject* star = rt::refs::entry(*this, FilledStars, k);
        if (!star) {
            // A star button beyond the widget: one error, not one per missing star.
            if (static_cast<size_t>(k) >= FilledStars.size())
                break;
            continue;
        }
        star->setActive(true);
    }
    if (i >= kFirstSubmittableStar)
        rt::refs::setShown(*this, submitButton, true);
}

void QzMainMenuScript::OnReset() {
    rt::refs::setAllShown(*this, EmptyStars, true);
    rt::refs::setAllShown(*this, FilledStars, false);
    rt::refs::setShown(*this, submitButton, false);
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
