#include "scenes/Enemy.h"

#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {
constexpr float kGravity = -90.0f;
constexpr float kTurnRate = 5.0f;
constexpr float kPoseFade = 0.3f;
}  // namespace

void Enemy::onFirstFrame() {
    if (!Myself)
        Myself = gameObject();
    characterController = gameObject()->getComponent<rt::CharacterController>();
    if (auto* clips = rt::refs::partOf<rt::ClipPlayer>(*this, Myself))
        clips->playQueued(IdlePose);
}

void Enemy::decide() {
    rt::Random& random = engine().random();
    const int32_t tx = random.range(-200, 200);
    const int32_t tz = random.range(-200, 200);
    targetPosition = rt::Vec3(static_cast<float>(tx), 0.0f, static_cast<float>(tz));
    timethink = random.range(100, 500);
    state = random.range(0, 2);
}

void Enemy::onFrame() {
    // The timer counts frames, not seconds.
    if (timethink > 0)
        --timethink;
    else
        decide();
    isGrounded = GroundChecking();

    rt::SceneObject& self = *gameObject();
    const float dt = deltaTime();
    const rt::Vec3 position = self.position();
    targetPosition.y = position.y;
    const rt::Vec3 towardsTarget = rt::normalizedOrZero(targetPosition - position);
    self.setRotation(rt::nlerp(self.rotation(), rt::lookRotation(towardsTarget), kTurnRate * dt));

    steer(dt, towardsTarget);
    moveDirection.y = fallvelocity;
    if (auto* controller = rt::refs::fetched(*this, characterController))
        controller->move(rt::Vec3(moveDirection.x, fallvelocity, moveDirection.z) * Speed * dt);
    if (!isGrounded)
        fallvelocity += GravityMult * kGravity * dt;
}

void Enemy::steer(float dt, const rt::Vec3& towardsTarget) {
    rt::ClipPlayer* clips = rt::refs::partOf<rt::ClipPlayer>(*this, Myself);
    if (state == 0) {
        if (clips)
            clips->crossFade(RunPose, kPoseFade);
        moveDirection = rt::lerp(moveDirection, towardsTarget, dt * Slip);
    } else {
        if (clips)
            clips->crossFade(IdlePose, kPoseFade);
        moveDirection = rt::Vec3(0.0f);
    }
}

bool Enemy::GroundChecking() {
    const rt::Collider* collider = gameObject()->getComponent<rt::Collider>();
    if (!collider)
        return false;
    const rt::CharacterController* controller = rt::refs::fetched(*this, characterController);
    if (controller && controller->isGrounded())
        return true;
    // The hit itself does not matter, only that the ground is close below.
    return rt::physics(engine()).raycast(collider->bounds().center, -rt::kUp,
                                         DistanceToGround + 0.1f, nullptr,
                                         rt::kDefaultRaycastLayers);
}

void Enemy::registerType() {
    rt::TypeRegistry::global()
        .add<Enemy>()
        .field("GravityMult", &Enemy::GravityMult)
        .field("Slip", &Enemy::Slip)
        .field("Myself", &Enemy::Myself)
        .field("Speed", &Enemy::Speed)
        .field("footstepSound", &Enemy::footstepSound)
        .field("targetPosition", &Enemy::targetPosition)
        .field("timethink", &Enemy::timethink)
        .field("RunPose", &Enemy::RunPose)
        .field("IdlePose", &Enemy::IdlePose)
        .field("DistanceToGround", &Enemy::DistanceToGround);
}
