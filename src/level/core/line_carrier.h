#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace lv {

/// What a hazard that lifts the drawn line (the bat, the hook) does to it and to itself. The line is made so heavy,
/// and kept from turning, that nothing in the level can pull it out of the hazard's grip; the next play makes it
/// light and free again.
namespace LineCarrier {

inline constexpr float kCarriedLineMass = 100000;

/// The carrier comes down on its own as a free, solid body falling at `speed`.
inline void Descend(eng::Rigidbody& body, eng::Collider& collider, float speed) {
    collider.SetEnabled(true);
    body.SetSimulated(true);
    body.SetBodyType(eng::BodyType::Dynamic);
    body.SetVelocity({0, -speed});
}

/// The carrier is back in play on a path of its own, standing still until moved, meeting nothing on its way.
inline void Withdraw(eng::Rigidbody& body, eng::Collider& collider) {
    body.SetSimulated(true);
    body.SetBodyType(eng::BodyType::Kinematic);
    collider.SetEnabled(false);
    body.SetVelocity({});
}

/// The carrier rides on the line as a part of its picture: its own body is left out of the simulation.
inline void RideOnLine(eng::GameObject& carrier, eng::Rigidbody& body, eng::Collider& collider, eng::Rigidbody& line) {
    body.SetBodyType(eng::BodyType::Dynamic);
    carrier.SetParent(&line.Object(), true);
    collider.SetEnabled(false);
    body.SetSimulated(false);
}

/// Lifts the line straight up at `speed`.
inline void Lift(eng::Rigidbody& line, float speed) {
    line.SetMass(kCarriedLineMass);
    line.SetFreezeRotation(true);
    line.SetVelocity({0, speed});
}

/// Holds the lifted line still where it is.
inline void Hold(eng::Rigidbody& line) {
    line.SetFreezeRotation(true);
    line.SetBodyType(eng::BodyType::Kinematic);
    line.SetVelocity({});
}

}  // namespace LineCarrier

}  // namespace lv
