#include "level/LevelScripts.h"

#include "level/AlertScript.h"
#include "level/DAILOGUEMANAGER.h"
#include "level/EndPanelFacts.h"
#include "level/Level_Controller.h"
#include "level/PAUSEScript.h"
#include "level/PatientContainer.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzMyGameManager.h"
#include "level/QzPatients_Handler.h"
#include "level/QzTIMER.h"
#include "level/Qzdailogs.h"
#include "level/WaterHit.h"
#include "level/ZMtrigger.h"
#include "level/ZTriggerM.h"

namespace level {

void registerLevelScripts() {
    QzMyGameManager::registerType();
    QzPatients_Handler::registerType();
    QzGAME_MANAGER::registerType();
    PAUSEScript::registerType();
    QzTIMER::registerType();
    Qzdailogs::registerType();
    DAILOGUEMANAGER::registerType();
    ZMtrigger::registerType();
    ZTriggerM::registerType();
    AlertScript::registerType();
    WaterHit::registerType();
    PatientContainer::registerType();
    Level_Controller::registerType();
    EndPanelFacts::registerType();
}

}  // namespace level
