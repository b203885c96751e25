#pragma once
// The vehicle showroom: browse the three vehicles, buy the locked ones with coins.
#include <cstdint>

#include "runtime/Script.h"

class QzCars_Selection : public rt::Script {
    RT_TYPE(QzCars_Selection)
  public:
    // The vehicle chosen for the next level; a new run starts with vehicle 0.
    static int32_t c_no;

    static void registerType();
};
