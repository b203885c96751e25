#include "scenes/CutSceneController.h"

void CutSceneController::registerType() {
    rt::TypeRegistry::global().add<CutSceneController>().field("animCamera",
                                                               &CutSceneController::animCamera);
}
