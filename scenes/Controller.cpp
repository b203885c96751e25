#include "scenes/Controller.h"

#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

rt::Vec3 Controller::fleePoint(int32_t r) {
    if (r <= 250)
        return {-140.0f, 0.0f, 0.0f};
    if (r <= 500)
        return {35.0f, 0.0f, 0.0f};
    if (r <= 750)
        return {15.0f, 0.0f, -30.0f};
    return {-100.0f, 0.0f, -30.0f};
}

void Controller::onCreate() {
    agent = gameObject()->getComponent<rt::NavAgent>();
    anim = gameObject()->getComponent<rt::ClipPlayer>();
    anims = gameObject()->getComponent<rt::Animator>();
}

void Controller::onFrame() {
    if (isDangerAround) {
        isDangerAround = false;
        flee();
    }
    if (isDied)
        if (rt::NavAgent* nav = rt::refs::fetched(*this, agent))
            nav->setEnabled(false);
}

void Controller::flee() {
    const rt::Vec3 point = fleePoint(engine().random().range(1, 1000));
    rt::NavAgent* nav = rt::refs::fetched(*this, agent);
    rt::Animator* animator = rt::refs::fetched(*this, anims);
    if (!nav || !animator)
        return;
    nav->setDestination(point);
    gameObject()->lookAt(point);
    nav->resume();
    animator->setBool("idle", false);
    animator->setBool("run", true);
    log("run");
}

void Controller::registerType() {
    // agent and anim are fetched, not configured; the two flags are listed so that scene
    // content and the driver can raise them.
    rt::TypeRegistry::global()
        .add<Controller>()
        .field("rb", &Controller::rb)
        .field("anims", &Controller::anims)
        .field("isDangerAround", &Controller::isDangerAround)
        .field("isDied", &Controller::isDied);
}
