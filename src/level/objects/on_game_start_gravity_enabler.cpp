/*
 * Keeps a body switched off until the game starts, then switches it on, sets its gravity and gives
 * it one push. OnGameStart saves the pose that OnGameRestart returns the body to; finishing a game
 * leaves the body as it is.
 */
#include "level/objects/on_game_start_gravity_enabler.h"

#include "core/helpers/physics_helper.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace lv {

void OnGameStartGravityEnabler::Describe(eng::Fields& fields) {
    fields.Add("gravityScale", _gravityScale);
    fields.Add("force", _force);
    fields.Add("forceDirection", _forceDirection);
}

void OnGameStartGravityEnabler::OnGameInitialize() {
    _rigidbody = GetComponent<eng::Rigidbody>();
    if (_rigidbody) {
        PhysicsHelper::TurnOff(*_rigidbody);
    }
}

void OnGameStartGravityEnabler::OnGameStart() {
    auto& transform = GetTransform();
    _startPosition = transform.Position();
    _startRotation = transform.Rotation();
    if (!_rigidbody) {
        return;
    }
    PhysicsHelper::TurnOn(*_rigidbody);
    // Set after TurnOn, so that _gravityScale is the value that stands.
    _rigidbody->SetGravityScale(_gravityScale);
    // The direction is not normalised here, so its length multiplies the force: on an unturned,
    // unscaled object, direction (0, 2) with force 3 gives an impulse of (0, 6).
    _rigidbody->AddImpulse(transform.TransformDirection(_forceDirection) * _force);
}

void OnGameStartGravityEnabler::OnGameFinish(bool /*victory*/) {
}

void OnGameStartGravityEnabler::OnGameRestart() {
    if (!_rigidbody) {
        return;
    }
    PhysicsHelper::TurnOff(*_rigidbody);
    _rigidbody->SetPosition(_startPosition);
    _rigidbody->SetRotation(_startRotation);
}

}  // namespace lv
