#pragma once
// The character showroom: browse the characters, buy the locked ones with coins.
#include <cstdint>

#include "runtime/Script.h"

class QzCharactor_Selection : public rt::Script {
    RT_TYPE(QzCharactor_Selection)
  public:
    // The character chosen for the next level; a new run starts with character 0.
    static int32_t c_no;

    static void registerType();
};
