#include "frontend/QzCars_Selection.h"

int32_t QzCars_Selection::c_no = 0;

void QzCars_Selection::registerType() {
    rt::TypeRegistry::global().add<QzCars_Selection>().staticField("c_no", &QzCars_Selection::c_no);
}
