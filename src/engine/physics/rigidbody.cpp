/*
 * Holds the settings of a rigidbody and passes changes on to its Box2D body while `_record` is
 * set. Setters check their input first, then store it in the component, then update the body, so
 * the settings also hold without one. Velocity and pose are read from the body when there is one,
 * and otherwise from the stored velocity or the transform. Changes that need the layer's
 * bookkeeping (mass, type, simulated, teleports) go through PhysicsWorld, the others straight to
 * the b2Body. Angles are degrees here and radians in Box2D, so they are converted on the way in
 * and out.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Beyond these the simulation would overflow to infinity; Box2D cannot recover from that.
constexpr float kMaxAmount = 1e9f;  // forces, impulses, velocities, torques
constexpr float kMinMass = 1e-6f;

// A destroyed component is not asked for its object; the warning then shows "?".
std::string Where(const Component& component) {
    return component.IsDestroyed() ? std::string("?") : component.Object().Path();
}

bool Bounded(float value, float limit = kMaxAmount) {
    return std::isfinite(value) && std::abs(value) <= limit;
}

// Limits the axes separately, so a vector can be somewhat longer than the limit: (1e9, 1e9)
// passes.
bool Bounded(Vec2 value, float limit = kMaxAmount) {
    return Bounded(value.x, limit) && Bounded(value.y, limit);
}

}  // namespace

void Rigidbody::Describe(Fields& fields) {
    fields.Add("bodyType", _bodyType);
    fields.Add("mass", _mass);
    fields.Add("gravityScale", _gravityScale);
    fields.Add("freezeRotation", _freezeRotation);
    fields.Add("simulated", _simulated);
    fields.Add("linearDrag", _linearDrag);
    fields.Add("angularDrag", _angularDrag);
}

void Rigidbody::OnEnable() {
    GetEngine().GetModule<Physics>().Internal().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // The record leads to the world it belongs to, so no module lookup is needed here. Without a
    // record there is nothing to remove.
    if (_record != nullptr) {
        _record->world->RemoveBody(*this);
    }
}

bool Rigidbody::HasBody() const {
    return _record != nullptr;
}

void Rigidbody::ApplyMass() {
    if (_record != nullptr) {
        _record->world->ApplyMass(*_record);
    }
}

void Rigidbody::SetBodyType(BodyType type) {
    _bodyType = type;
    if (_record != nullptr) {
        // Box2D recomputes the mass and ends contacts when a type changes. The world handles the
        // change because it remembers the contacts dropped that way.
        _record->world->SetType(*_record, detail::ToB2(type));
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0 and
    // 5e-7 are refused, 1e-6 is accepted.
    if (!(mass >= kMinMass && mass <= kMaxAmount)) {
        LogWarning("Rigidbody on '{}': mass {} refused, it must be above 0 and finite", Where(*this), mass);
        return;
    }
    _mass = mass;
    ApplyMass();
}

void Rigidbody::SetGravityScale(float scale) {
    if (!Bounded(scale)) {
        LogWarning("Rigidbody on '{}': gravity scale {} refused", Where(*this), scale);
        return;
    }
    _gravityScale = scale;
    if (_record != nullptr) {
        _record->body->SetGravityScale(scale);
        // Box2D does not wake a body for a new gravity scale; one that sleeps would stay at rest
        // under the old one.
        _record->body->SetAwake(true);
    }
}

void Rigidbody::SetLinearDrag(float drag) {
    // Box2D scales the velocity by 1 / (1 + dt * drag) in a step: a drag of 2 over 0.02 s leaves 1
    // / 1.04, about 96 %. A negative drag would speed the body up, or make the divisor 0.
    if (!(Bounded(drag) && drag >= 0)) {
        LogWarning("Rigidbody on '{}': linear drag {} refused", Where(*this), drag);
        return;
    }
    _linearDrag = drag;
    if (_record != nullptr) {
        _record->body->SetLinearDamping(drag);
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(Bounded(drag) && drag >= 0)) {
        LogWarning("Rigidbody on '{}': angular drag {} refused", Where(*this), drag);
        return;
    }
    _angularDrag = drag;
    if (_record != nullptr) {
        _record->body->SetAngularDamping(drag);
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    // Without a real change the body is left alone, since SetFixedRotation also sets the angular
    // velocity to 0. The mass must be applied after it, not before.
    if (_record != nullptr && _record->body->IsFixedRotation() != freeze) {
        _record->body->SetFixedRotation(freeze);  // resets the mass to the colliders' density
        ApplyMass();
    }
}

void Rigidbody::SetSimulated(bool simulated) {
    _simulated = simulated;
    if (_record != nullptr) {
        _record->world->SetEnabled(*_record, simulated);
    }
}

Vec2 Rigidbody::Velocity() const {
    // Gravity and contacts change the body's velocity without touching `_velocity`, which holds
    // the last value set here.
    return _record != nullptr ? detail::ToVec(_record->body->GetLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    if (!Bounded(velocity)) {
        LogWarning("Rigidbody on '{}': a velocity that is not finite or too large refused", Where(*this));
        return;
    }
    _velocity = velocity;
    if (_record != nullptr) {
        // Box2D ignores a velocity for a static body, so Velocity() then differs from the stored
        // value.
        _record->body->SetLinearVelocity(detail::ToB2(velocity));
    }
}

float Rigidbody::AngularVelocity() const {
    return _record != nullptr ? _record->body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    // The limit applies to degrees; 1e9 of them are about 1.7e7 radians per second.
    if (!Bounded(degreesPerSecond)) {
        LogWarning("Rigidbody on '{}': an angular velocity that is not finite or too large refused", Where(*this));
        return;
    }
    _angularVelocity = degreesPerSecond;
    if (_record != nullptr) {
        _record->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void Rigidbody::AddForce(Vec2 force) {
    if (!Bounded(force)) {
        LogWarning("Rigidbody on '{}': a force that is not finite or too large refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        // Box2D adds up the forces given before a step; `true` wakes a sleeping body. Without a
        // record the force is dropped, not kept for later.
        _record->body->ApplyForceToCenter(detail::ToB2(force), true);
    }
}

void Rigidbody::AddImpulse(Vec2 impulse) {
    if (!Bounded(impulse)) {
        LogWarning("Rigidbody on '{}': an impulse that is not finite or too large refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        // Changes the velocity by impulse / mass at once: 6 on a mass of 2 adds 3 units per
        // second.
        _record->body->ApplyLinearImpulseToCenter(detail::ToB2(impulse), true);
    }
}

void Rigidbody::AddTorque(float torque) {
    if (!Bounded(torque)) {
        LogWarning("Rigidbody on '{}': a torque that is not finite or too large refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        _record->body->ApplyTorque(torque, true);
    }
}

void Rigidbody::MovePosition(Vec2 position) {
    if (!Bounded(position, detail::kMaxCoordinate)) {
        LogWarning("Rigidbody on '{}': a move to a position that is not finite or too far refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        // Only noted here: Position() still gives the old pose, and a second call before the step
        // replaces the first. The angle is noted separately, so a move and a turn can be asked for
        // together.
        _record->movePosition = detail::ToB2(position);
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        LogWarning("Rigidbody on '{}': a move to a rotation that is not finite refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        // An optional rather than a plain number, because 0 is a valid target angle.
        _record->moveAngle = degrees * kDegToRad;
    } else {
        GetTransform().SetRotation(degrees);
    }
}

Vec2 Rigidbody::Position() const {
    return _record != nullptr ? detail::ToVec(_record->body->GetPosition()) : GetTransform().Position();
}

float Rigidbody::Rotation() const {
    return _record != nullptr ? _record->body->GetAngle() * kRadToDeg : GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vec2 position) {
    if (!Bounded(position, detail::kMaxCoordinate)) {
        LogWarning("Rigidbody on '{}': a position that is not finite or too far refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        // Teleport takes a whole pose, so the current angle is passed back unchanged; SetRotation
        // does the same with the position.
        _record->world->Teleport(*_record, detail::ToB2(position), _record->body->GetAngle());
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        LogWarning("Rigidbody on '{}': a rotation that is not finite refused", Where(*this));
        return;
    }
    if (_record != nullptr) {
        _record->world->Teleport(*_record, _record->body->GetPosition(), degrees * kDegToRad);
    } else {
        GetTransform().SetRotation(degrees);
    }
}

Vec2 Rigidbody::WorldCenterOfMass() const {
    // Colliders placed off the object's origin shift this point away from Position(); without a
    // body the two are the same.
    return _record != nullptr ? detail::ToVec(_record->body->GetWorldCenter()) : Position();
}

}  // namespace eng
