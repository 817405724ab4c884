#pragma once

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace eng {

namespace detail {
struct JointRecord;
class PhysicsWorld;

/// What a joint asks of the simulation; the physics layer builds it.
struct JointSetup {
    enum class Kind { Fixed, Hinge, Distance };
    Kind kind = Kind::Fixed;
    float frequency = 0;  // Hz; 0 is rigid
    float dampingRatio = 0;
    bool useLimits = false;
    float lowerAngle = 0;  // degrees
    float upperAngle = 0;
    float distance = 0;  // 0 or less: the distance at the moment the joint is made
};
}  // namespace detail

/// Ties the rigidbody on its own object to the connected body, or to a fixed point of the world when there is
/// none. The joint is in the world while it is enabled and both bodies are; disabling it lets go, enabling it
/// again ties anew from the poses of that moment. A connected body that is destroyed or disabled breaks the joint
/// until another is connected.
///
/// `anchor` is in the own object's local space. `connectedAnchor` is in the connected object's local space, or in
/// world space without a connected body; with `autoConfigureConnectedAnchor` it is taken, whenever the joint is
/// made, as the point that lies under the own anchor then.
class Joint : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] const Ref<Rigidbody>& ConnectedBody() const { return _connectedBody; }
    void SetConnectedBody(Ref<Rigidbody> body);
    [[nodiscard]] Vec2 Anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor);
    [[nodiscard]] Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    [[nodiscard]] bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two joined bodies still collide with each other.
    [[nodiscard]] bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    /// Whether the joint holds right now.
    [[nodiscard]] bool IsConnected() const;

protected:
    virtual void FillSetup(detail::JointSetup& setup) const = 0;
    /// Call after a change of settings: the joint is made again before the next step.
    void JointChanged();

private:
    friend class detail::PhysicsWorld;

    Ref<Rigidbody> _connectedBody;
    Vec2 _anchor{};
    Vec2 _connectedAnchor{};
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;
    detail::JointRecord* _record = nullptr;
};

/// Holds the two bodies in their relative pose; with a frequency above 0 it gives like a spring.
class FixedJoint final : public Joint {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] float Frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    [[nodiscard]] float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    void FillSetup(detail::JointSetup& setup) const override;

private:
    float _frequency = 0;
    float _dampingRatio = 0;
};

/// Lets the bodies turn about the anchor, optionally within limits (degrees, relative to the angle at the time
/// the joint is made).
class HingeJoint final : public Joint {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    [[nodiscard]] float LowerAngle() const { return _lowerAngle; }
    [[nodiscard]] float UpperAngle() const { return _upperAngle; }
    void SetLimits(float lowerDegrees, float upperDegrees);

protected:
    void FillSetup(detail::JointSetup& setup) const override;

private:
    bool _useLimits = false;
    float _lowerAngle = 0;
    float _upperAngle = 0;
};

/// Keeps the anchors at a distance: a rod with frequency 0, a spring above. With `autoConfigureDistance` the
/// distance is the one between the anchors whenever the joint is made. The connected anchor is not configured
/// automatically here (that would make the distance 0): it is the connected body's origin unless set.
class DistanceJoint final : public Joint {
public:
    DistanceJoint() { SetAutoConfigureConnectedAnchor(false); }
    void Describe(Fields& fields) override;
    [[nodiscard]] float Distance() const { return _distance; }
    void SetDistance(float distance);
    [[nodiscard]] bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool automatic);
    [[nodiscard]] float Frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    [[nodiscard]] float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    void FillSetup(detail::JointSetup& setup) const override;

private:
    friend class detail::PhysicsWorld;
    float _distance = 1;
    bool _autoConfigureDistance = true;
    float _frequency = 0;
    float _dampingRatio = 0;
};

}  // namespace eng
