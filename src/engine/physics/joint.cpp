/*
 * Keeps the settings of the joint kinds and passes changes on to the physics world. `OnEnable`
 * registers the joint and `OnDisable` removes it through `_record`. Each setter stores its value
 * and calls `JointChanged`, which tells the world only while there is a record. The kinds differ
 * in their own fields and in `FillSetup`, which writes the kind and those fields into a setup
 * structure.
 */
#include "engine/physics/joint.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Returns true when the value may be stored. NaN, infinity and negative numbers are logged and
// refused, so the setter leaves the old value and does not notify the world; 0 passes.
bool Usable(const Component& component, float value, const char* what) {
    if (std::isfinite(value) && value >= 0) {
        return true;
    }
    LogWarning("Joint on '{}': {} {} refused, it must be 0 or more",
               component.IsDestroyed() ? std::string("?") : component.Object().Path(), what, value);
    return false;
}

}  // namespace

void Joint::Describe(Fields& fields) {
    // The body is given as an object, and the callback looks up the `Rigidbody` on it. An object
    // without one leaves `_connectedBody` empty and returns false. The callback captures `this`,
    // so it must not run after the joint is gone.
    fields.Reference("connectedBody", RefSlot{[this](GameObject& object) {
                                                  _connectedBody = object.GetComponent<Rigidbody>();
                                                  return static_cast<bool>(_connectedBody);
                                              },
                                              "Rigidbody"});
    fields.Add("anchor", _anchor);
    fields.Add("connectedAnchor", _connectedAnchor);
    fields.Add("autoConfigureConnectedAnchor", _autoConfigureConnectedAnchor);
    fields.Add("enableCollision", _enableCollision);
}

void Joint::OnEnable() {
    GetEngine().GetModule<Physics>().Internal().AddJoint(*this);
}

// The null check covers a joint that has no record, for which there is nothing to remove.
void Joint::OnDisable() {
    if (_record != nullptr) {
        _record->world->RemoveJoint(*this);
    }
}

// Hands the record to the world at once, where a collider only sets a flag. Without a record the
// new setting simply stays in the member.
void Joint::JointChanged() {
    if (_record != nullptr) {
        _record->world->JointChanged(*_record);
    }
}

bool Joint::IsConnected() const {
    // Being registered is not enough: an enabled joint can have a record while `made` is still
    // null, and then it does not count as connected.
    return _record != nullptr && _record->made != nullptr;
}

void Joint::SetConnectedBody(Ref<Rigidbody> body) {
    _connectedBody = std::move(body);
    JointChanged();
}

void Joint::SetAnchor(Vec2 anchor) {
    _anchor = anchor;
    JointChanged();
}

void Joint::SetConnectedAnchor(Vec2 anchor) {
    // Leaves `_autoConfigureConnectedAnchor` as it is, so a caller who wants a fixed anchor has to
    // set that flag separately.
    _connectedAnchor = anchor;
    JointChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigureConnectedAnchor = automatic;
    JointChanged();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    JointChanged();
}

void FixedJoint::Describe(Fields& fields) {
    // The shared fields are described first, then the kind's own; leaving this call out would drop
    // the connected body and the anchors.
    Joint::Describe(fields);
    fields.Add("frequency", _frequency);
    fields.Add("dampingRatio", _dampingRatio);
}

void FixedJoint::SetFrequency(float hertz) {
    if (Usable(*this, hertz, "frequency")) {
        _frequency = hertz;
        JointChanged();
    }
}

void FixedJoint::SetDampingRatio(float ratio) {
    if (Usable(*this, ratio, "damping ratio")) {
        _dampingRatio = ratio;
        JointChanged();
    }
}

// Writes only what belongs to this kind. The anchors, the connected body and the collision flag
// are not set here.
void FixedJoint::FillSetup(detail::JointSetup& setup) const {
    setup.kind = detail::JointSetup::Kind::Fixed;
    setup.frequency = _frequency;
    setup.dampingRatio = _dampingRatio;
}

void HingeJoint::Describe(Fields& fields) {
    Joint::Describe(fields);
    fields.Add("useLimits", _useLimits);
    fields.Add("lowerAngle", _lowerAngle);
    fields.Add("upperAngle", _upperAngle);
}

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    JointChanged();
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // `Usable` does not fit here because negative angles are valid, as in -45 to 45. Both limits
    // are checked before either is stored, so a bad one never leaves a half-changed pair.
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        LogWarning("Joint on '{}': limits that are not finite refused", Object().Path());
        return;
    }
    _lowerAngle = lowerDegrees;
    _upperAngle = upperDegrees;
    JointChanged();
}

void HingeJoint::FillSetup(detail::JointSetup& setup) const {
    setup.kind = detail::JointSetup::Kind::Hinge;
    // The angles are passed even when limits are off, so switching `_useLimits` off and on again
    // keeps them. They go over in degrees, as stored.
    setup.useLimits = _useLimits;
    setup.lowerAngle = _lowerAngle;
    setup.upperAngle = _upperAngle;
}

void DistanceJoint::Describe(Fields& fields) {
    Joint::Describe(fields);
    fields.Add("distance", _distance);
    fields.Add("autoConfigureDistance", _autoConfigureDistance);
    fields.Add("frequency", _frequency);
    fields.Add("dampingRatio", _dampingRatio);
}

// Does not turn `_autoConfigureDistance` off. While that flag is on, the value is kept but
// `FillSetup` does not pass it.
void DistanceJoint::SetDistance(float distance) {
    if (Usable(*this, distance, "distance")) {
        _distance = distance;
        JointChanged();
    }
}

void DistanceJoint::SetAutoConfigureDistance(bool automatic) {
    _autoConfigureDistance = automatic;
    JointChanged();
}

void DistanceJoint::SetFrequency(float hertz) {
    if (Usable(*this, hertz, "frequency")) {
        _frequency = hertz;
        JointChanged();
    }
}

void DistanceJoint::SetDampingRatio(float ratio) {
    if (Usable(*this, ratio, "damping ratio")) {
        _dampingRatio = ratio;
        JointChanged();
    }
}

void DistanceJoint::FillSetup(detail::JointSetup& setup) const {
    setup.kind = detail::JointSetup::Kind::Distance;
    // With a stored distance of 3, the setup gets 0 while automatic configuration is on and 3 once
    // it is off. The stored value is not overwritten, so it comes back when the flag is cleared. A
    // manual distance of 0 yields the same setup value as the automatic case.
    setup.distance = _autoConfigureDistance ? 0 : _distance;
    setup.frequency = _frequency;
    setup.dampingRatio = _dampingRatio;
}

}  // namespace eng
