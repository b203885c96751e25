#include "level/QzPatients_Handler.h"

#include "progress/ProgressKeys.h"
#include "runtime/ProgressStore.h"
#include "runtime/SceneRefs.h"

namespace keys = progress_keys;

QzPatients_Handler* QzPatients_Handler::instance = nullptr;

void QzPatients_Handler::onCreate() {
    instance = this;
}

void QzPatients_Handler::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void QzPatients_Handler::onFirstFrame() {
    currentLevel1 = store().read(keys::Clevelss);
    currentLevel = store().read(keys::Clevels);
}

void QzPatients_Handler::PickAnimals() {
    rt::refs::setShown(*this, stretcher, true);
    int32_t index = store().read(keys::Mode) != 0 ? currentLevel1 : currentLevel;
    rt::refs::setEntryShown(*this, animalPickByRobot, index, true);
    // The waving animal is indexed by the mode-1 level in both modes.
    rt::refs::setEntryShown(*this, animalPickByWaving, currentLevel1, false);
}

void QzPatients_Handler::onAfterFrame() {
    if (!root1) {
        // Reported once: without it the animal figures are not turned.
        if (!reportedTurnProblem_ && !animalPickByRobot.empty())
            rt::refs::required(*this, root1);
        reportedTurnProblem_ = true;
        return;
    }
    const rt::Quat turn = root1->rotation();
    for (rt::SceneObject* figure : animalPickByRobot)
        if (figure)
            figure->setRotation(turn);
}

void QzPatients_Handler::registerType() {
    rt::TypeRegistry::global()
        .add<QzPatients_Handler>()
        .staticField("instance", &QzPatients_Handler::instance)
        .field("currentLevel", &QzPatients_Handler::currentLevel)
        .field("currentLevel1", &QzPatients_Handler::currentLevel1)
        .field("stretcher", &QzPatients_Handler::stretcher)
        .field("animalPickByRobot", &QzPatients_Handler::animalPickByRobot)
        .field("animalPickByWaving", &QzPatients_Handler::animalPickByWaving)
        .field("root1", &QzPatients_Handler::root1)
        .op("PickAnimals", &QzPatients_Handler::PickAnimals);
}
