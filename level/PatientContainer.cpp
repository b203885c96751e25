#include "level/PatientContainer.h"

void PatientContainer::registerType() {
    rt::TypeRegistry::global().add<PatientContainer>();
}
