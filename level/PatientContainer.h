#pragma once
// Carried by the level's patient objects; it has no behaviour.
#include "runtime/Script.h"

class PatientContainer : public rt::Script {
    RT_TYPE(PatientContainer)
  public:
    static void registerType();
};
