#pragma once
// A label that can type its text like a typewriter. Nothing in the game starts the
// reveal of this script; it carries the label, the text and the speed.
#include <string>

#include "runtime/Script.h"
#include "runtime/ui/Label.h"

class textAnimation : public rt::Script {
    RT_TYPE(textAnimation)
  public:
    rt::Label* dailog = nullptr;
    std::string sentences;
    float TypingSpeed = 0.05f;

    static void registerType();

    rt::Routine Chating();
};
