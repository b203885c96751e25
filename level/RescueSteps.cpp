#include "level/RescueSteps.h"

#include "frontend/QzCharactor_Selection.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzMyGameManager.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

namespace level {

namespace {
constexpr float kPickUpSeconds = 2.0f;
constexpr float kDeliverySeconds = 1.5f;

QzMyGameManager* registry(const rt::Component& who) {
    return rt::refs::required(who, QzMyGameManager::ins);
}

rt::SceneObject* stretcherFigure(QzMyGameManager* gm) {
    if (!gm)
        return nullptr;
    return rt::refs::entry(*gm, gm->playerStrature, QzCharactor_Selection::c_no);
}
}  // namespace

bool isPlayer(const rt::SceneObject& other) {
    return other.compareTag("Player");
}

rt::Routine pickUp(rt::Script& volume, rt::SceneObject* const* waving) {
    if (QzMyGameManager* gm = registry(volume))
        rt::refs::setShown(*gm, gm->fadePnnel, true);
    co_await rt::waitSeconds(kPickUpSeconds);
    rt::refs::setShown(volume, stretcherFigure(registry(volume)), true);
    rt::SceneObject* group = volume.gameObject()->parent();
    if (!group)
        rt::refs::configurationError(volume, "the pick-up volume has no parent group");
    rt::SceneObject* onBoard = group ? rt::refs::child(volume, group->parent(), 2) : nullptr;
    if (group && !group->parent())
        rt::refs::configurationError(volume, "the pick-up group has no parent");
    rt::refs::setShown(volume, onBoard, true);
    rt::refs::setShown(volume, *waving, false);
    rt::refs::setShown(volume, group, false);
}

rt::Routine deliver(rt::Script& volume, bool& delivered) {
    if (delivered)
        co_return;
    delivered = true;
    rt::refs::setShown(volume, stretcherFigure(registry(volume)), false);
    co_await rt::waitSeconds(kDeliverySeconds);
    volume.engine().log().write("Above GameComplete");
    if (QzGAME_MANAGER* outcome = rt::refs::required(volume, QzGAME_MANAGER::instance))
        outcome->GameCompletee();
    volume.gameObject()->setActive(false);
}

}  // namespace level
