#include "frontend/QzCharactor_Selection.h"

int32_t QzCharactor_Selection::c_no = 0;

void QzCharactor_Selection::registerType() {
    rt::TypeRegistry::global().add<QzCharactor_Selection>().staticField(
        "c_no", &QzCharactor_Selection::c_no);
}
