#pragma once
// Carried by the level roots; it has no behaviour.
#include "runtime/Script.h"

class Level_Controller : public rt::Script {
    RT_TYPE(Level_Controller)
  public:
    static void registerType();
};
