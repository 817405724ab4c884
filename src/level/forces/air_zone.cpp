/*
 * Trigger callbacks track the bodies inside even before the game starts, and FixedUpdate pushes
 * them while the started flag is set.
 */
#include "level/forces/air_zone.h"

#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace lv {

void AirZone::Describe(eng::Fields& fields) {
    fields.Add("force", _force);
}

eng::Vec2 AirZone::WorldDirection() const {
    return GetTransform().TransformDirection(_force).Normalized();
}

void AirZone::FixedUpdate() {
    if (!_started) {
        return;
    }
    // Force times step makes the impulse: 10 newtons over 0.02 s is 0.2 per step, adding up to 10
    // per second at any physics rate.
    eng::Vec2 impulse = WorldDirection() * (_force.Length() * GetEngine().GetTime().FixedDeltaTime());
    for (const auto& body : _rigidbodies.Current()) {
        body->AddImpulse(impulse);
    }
}

void AirZone::OnTriggerEnter(eng::Collider& other) {
    _rigidbodies.Add(other);
}

void AirZone::OnTriggerExit(eng::Collider& other) {
    _rigidbodies.Remove(other);
}

void AirZone::OnGameInitialize() {
    _started = false;
}

void AirZone::OnGameStart() {
    _started = true;
}

void AirZone::OnGameFinish(bool /*victory*/) {
}

void AirZone::OnGameRestart() {
    _started = false;
}

}  // namespace lv
