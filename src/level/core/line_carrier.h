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
