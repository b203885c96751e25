#include "level/Level_Controller.h"

void Level_Controller::registerType() {
    rt::TypeRegistry::global().add<Level_Controller>();
}
