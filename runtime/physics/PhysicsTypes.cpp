#include "runtime/physics/PhysicsTypes.h"

#include "runtime/Reflection.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/GroundVehicle.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/physics/SphereCollider.h"

namespace rt {

namespace {
// The fields every collider has.
template <typename T>
TypeBuilder<T>& colliderFields(TypeBuilder<T>& b) {
    // The members live in Collider; seen as members of T they bind like T's own.
    return b.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .field("center", static_cast<Vec3 T::*>(&Collider::center))
        .field("layer", static_cast<int32_t T::*>(&Collider::layer));
}
}  // namespace

void registerPhysicsTypes() {
    auto& r = TypeRegistry::global();
    {
        auto b = r.add<BoxCollider>(false);
        colliderFields(b).field("size", &BoxCollider::size);
    }
    {
        auto b = r.add<SphereCollider>(false);
        colliderFields(b).field("radius", &SphereCollider::radius);
    }
    {
        auto b = r.add<CapsuleCollider>(false);
        colliderFields(b)
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
    {
        auto b = r.add<CharacterController>(false);
        colliderFields(b)
            .field("radius", &CharacterController::radius)
            .field("height", &CharacterController::height)
            .field("slopeLimit", &CharacterController::slopeLimit);
    }
    r.add<RigidBody>(false)
        .field("mass", &RigidBody::mass)
        .field("velocity", &RigidBody::velocity)
        .field("angularVelocity", &RigidBody::angularVelocity)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("freezeRotation", &RigidBody::freezeRotation);
    r.add<GroundVehicle>(false)
        .field("maxSpeed", &GroundVehicle::maxSpeed)
        .field("maxReverseSpeed", &GroundVehicle::maxReverseSpeed)
        .field("acceleration", &GroundVehicle::acceleration)
        .field("brakeDeceleration", &GroundVehicle::brakeDeceleration)
        .field("rollingDeceleration", &GroundVehicle::rollingDeceleration)
        .field("turnRate", &GroundVehicle::turnRate)
        .field("fullTurnSpeed", &GroundVehicle::fullTurnSpeed)
        .field("useInputAxes", &GroundVehicle::useInputAxes)
        .field("throttleAxis", &GroundVehicle::throttleAxis)
        .field("steeringAxis", &GroundVehicle::steeringAxis)
        .field("brakeAxis", &GroundVehicle::brakeAxis)
        .op("Accelerate", &GroundVehicle::Accelerate)
        .op("Reverse", &GroundVehicle::Reverse)
        .op("Brake", &GroundVehicle::Brake)
        .op("SteerLeft", &GroundVehicle::SteerLeft)
        .op("SteerRight", &GroundVehicle::SteerRight);
}

}  // namespace rt
