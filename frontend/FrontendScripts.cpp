#include "frontend/FrontendScripts.h"

#include "frontend/OnEnalble.h"
#include "frontend/QzCars_Selection.h"
#include "frontend/QzCharactor_Selection.h"
#include "frontend/QzLEVEL_SELECTION.h"
#include "frontend/QzMENU_MANAGER.h"
#include "frontend/QzMainMenuScript.h"

namespace frontend {

void registerFrontendScripts() {
    QzMENU_MANAGER::registerType();
    QzMainMenuScript::registerType();
    OnEnalble::registerType();
    QzLEVEL_SELECTION::registerType();
    QzCars_Selection::registerType();
    QzCharactor_Selection::registerType();
}

}  // namespace frontend
