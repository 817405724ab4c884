#pragma once

namespace eng {
class Rigidbody;
}

namespace lv {

/// Switches a 2D rigid body between frozen and simulated.
namespace PhysicsHelper {
/// Gravity scale 0, kinematic, at rest: the body stays where it is.
void TurnOff(eng::Rigidbody& body);
/// Gravity scale 1, dynamic, at rest: the body falls from rest.
void TurnOn(eng::Rigidbody& body);
}  // namespace PhysicsHelper

}  // namespace lv
