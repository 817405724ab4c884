/*
 * Trigger callbacks collect the bodies with matching tags at any time, while the activated flag
 * decides whether they are launched and pulled. Launching sets the velocity once; the pull then
 * adds an impulse in each physics step.
 */
#include "level/forces/blackhole.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace lv {

void Blackhole::Describe(eng::Fields& fields) {
    fields.Add("startSpeed", _startSpeed);
    fields.Add("force", _force);
    fields.Add("affectedTags", _affectedTags);
}

eng::Vec2 Blackhole::ToCentre(const eng::Rigidbody& body) const {
    return (GetTransform().Position() - body.Position()).Normalized();
}

void Blackhole::Released(eng::Rigidbody& body) {
    body.SetGravityScale(1);
}

void Blackhole::Launch(eng::Rigidbody& body) const {
    // Replaces the velocity instead of adding to it, so a body's speed on entry is lost.
    body.SetVelocity(ToCentre(body) * _startSpeed);
}

void Blackhole::FixedUpdate() {
    if (!_activated) {
        return;
    }
    for (const auto& body : _affected.Current(Released)) {
        body->AddImpulse(ToCentre(*body) * _force);
        // Repeated at every step, so a body collected before the game start also becomes
        // weightless.
        body->SetGravityScale(0);
    }
}

void Blackhole::OnTriggerEnter(eng::Collider& other) {
    for (const std::string& tag : _affectedTags) {
        if (!other.Object().CompareTag(tag)) {
            continue;
        }
        // Added even when not activated, so that OnGameStart can launch the bodies already inside.
        _affected.Add(other);
        auto body = other.Object().GetComponent<eng::Rigidbody>();
        if (body && _activated) {
            Launch(*body);
            body->SetGravityScale(0);
        }
    }
}

void Blackhole::OnTriggerExit(eng::Collider& other) {
    if (auto body = _affected.Remove(other)) {
        Released(*body);
    }
}

void Blackhole::OnGameInitialize() {
}

void Blackhole::OnGameStart() {
    _activated = true;
    for (const auto& body : _affected.Current(Released)) {
        Launch(*body);
    }
}

void Blackhole::OnGameFinish(bool /*victory*/) {
}

void Blackhole::OnGameRestart() {
    _activated = false;
}

}  // namespace lv
