#include "level/RobotMover.h"

#include "runtime/Engine.h"
#include "runtime/physics/CharacterController.h"

void RobotMover::onFirstFrame() {
    controller_ = gameObject()->getComponent<rt::CharacterController>();
    if (!controller_)
        logError("RobotMover on " + gameObject()->path() + " needs a CharacterController");
}

void RobotMover::onFrame() {
    if (!controller_)
        return;
    const float dt = deltaTime();
    rt::Vec3 input(engine().input().axis(horizontalAxis), 0.0f,
                   engine().input().axis(verticalAxis));
    float length = glm::length(input);
    if (length > 1.0f)
        input /= length;
    fall_ = controller_->isGrounded() ? -1.0f : fall_ - gravity * dt;
    controller_->move(input * speed * dt + rt::Vec3(0.0f, fall_ * dt, 0.0f));
    if (length > 0.05f)
        gameObject()->setRotation(rt::lookRotation(input));
}

void RobotMover::registerType() {
    rt::TypeRegistry::global()
        .add<RobotMover>()
        .field("speed", &RobotMover::speed)
        .field("gravity", &RobotMover::gravity)
        .field("horizontalAxis", &RobotMover::horizontalAxis)
        .field("verticalAxis", &RobotMover::verticalAxis);
}
