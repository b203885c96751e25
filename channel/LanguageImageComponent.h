#pragma once
// A picture in two languages. The channel package tells every one of them, shown or hidden,
// which language is current after each scene load (tellAll, the package's scene-loaded
// hook); the image then shows that picture.
#include <string>

#include "runtime/Language.h"
#include "runtime/Script.h"
#include "runtime/ui/Image.h"

class LanguageImageComponent final : public rt::Script {
    RT_TYPE(LanguageImageComponent)
    rt::Image* mImage = nullptr;  // found on this object the first time it is needed

  public:
    std::string ChineseSprite;  // picture names
    std::string EnglishSprite;

    static void registerType();

    void ChangLanguage(rt::Language language);

    // Every picture of the running scene, shown or hidden; a failing one is logged and the
    // others go on.
    static void tellAll(rt::Engine& engine, rt::Language language);
};
