#pragma once
// Scripts without behaviour that scene content attaches: Tag carries a label for the
// scene, csAnimationPlay does nothing at all.
#include <string>

#include "runtime/Script.h"

class Tag : public rt::Script {
    RT_TYPE(Tag)
  public:
    std::string tag;

    static void registerType();
};

class csAnimationPlay : public rt::Script {
    RT_TYPE(csAnimationPlay)
  public:
    static void registerType();
};
