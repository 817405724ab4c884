/*
 * Each switch sets the same four properties outright and saves nothing, so a body frozen and
 * released doesn't regain its former speed or gravity scale.
 */
#include "core/helpers/physics_helper.h"

#include "engine/physics/rigidbody.h"

namespace lv::PhysicsHelper {

void TurnOff(eng::Rigidbody& body) {
    body.SetGravityScale(0);
    body.SetBodyType(eng::BodyType::Kinematic);
    body.SetVelocity({});
    body.SetAngularVelocity(0);
}

void TurnOn(eng::Rigidbody& body) {
    body.SetGravityScale(1);
    body.SetBodyType(eng::BodyType::Dynamic);
    body.SetVelocity({});
    body.SetAngularVelocity(0);
}

}  // namespace lv::PhysicsHelper
