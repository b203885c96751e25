#include "level/RescueSteps.h"

#include "frontend/QzCharactor_Selection.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzMyGameManager.h"
#include "level/SceneRefs.h"

namespace level {

namespace {
constexpr float kPickUpSeconds = 2.0f;
constexpr float kDeliverySeconds = 1.5f;

QzMyGameManager* registry(const rt::Component& who) {
    return required(who, QzMyGameManager::ins, "QzMyGameManager.ins");
}

rt::SceneObject* stretcherFigure(QzMyGameManager* gm) {
    if (!gm)
        return nullptr;
    return entryOf(*gm, gm->playerStrature, "playerStrature", QzCharactor_Selection::c_no);
}
}  // namespace

bool isPlayer(const rt::SceneObject& other) {
    return other.compareTag("Player");
}

rt::Routine pickUp(rt::Script& volume, rt::SceneObject* const* waving, const char* wavingField) {
    if (QzMyGameManager* gm = registry(volume))
        setShown(required(*gm, gm->fadePnnel, "fadePnnel"), true);
    co_await rt::waitSeconds(kPickUpSeconds);
    setShown(stretcherFigure(registry(volume)), true);
    rt::SceneObject* group = volume.gameObject()->parent();
    if (!group)
        reportConfigError(volume, "the pick-up volume has no parent group");
    rt::SceneObject* onBoard =
        group ? childOf(volume, group->parent(), 2, "the pick-up group's parent") : nullptr;
    if (group && !group->parent())
        reportConfigError(volume, "the pick-up group has no parent");
    setShown(onBoard, true);
    setShown(required(volume, *waving, wavingField), false);
    setShown(group, false);
}

rt::Routine deliver(rt::Script& volume, bool& delivered) {
    if (delivered)
        co_return;
    delivered = true;
    setShown(stretcherFigure(registry(volume)), false);
    co_await rt::waitSeconds(kDeliverySeconds);
    volume.engine().log().write("Above GameComplete");
    if (QzGAME_MANAGER* outcome =
            required(volume, QzGAME_MANAGER::instance, "QzGAME_MANAGER.instance"))
        outcome->GameCompletee();
    volume.gameObject()->setActive(false);
}

}  // namespace level
