#include "channel/LanguageImageComponent.h"

#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

void LanguageImageComponent::ChangLanguage(rt::Language language) {
    if (!mImage)
        mImage = gameObject()->getComponent<rt::Image>();
    if (!mImage) {
        rt::refs::configurationError(*this, "its object has no Image to show the picture on");
        return;
    }
    mImage->setSprite(language == rt::Language::Chinese ? ChineseSprite : EnglishSprite);
}

void LanguageImageComponent::tellAll(rt::Engine& engine, rt::Language language) {
    for (LanguageImageComponent* picture : engine.componentsOfType<LanguageImageComponent>()) {
        try {
            picture->ChangLanguage(language);
        } catch (const std::exception& e) {
            engine.log().error("ChangLanguage on " + picture->describe() + " failed: " + e.what());
        }
    }
}

void LanguageImageComponent::registerType() {
    rt::TypeRegistry::global()
        .add<LanguageImageComponent>()
        .field("ChineseSprite", &LanguageImageComponent::ChineseSprite)
        .field("EnglishSprite", &LanguageImageComponent::EnglishSprite)
        .op("ChangLanguage", &LanguageImageComponent::ChangLanguage);
}
