#pragma once

#include <array>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace eng {

namespace detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace detail

/// How a body moves: under gravity, forces and contacts; only by its own velocity and moves, pushing dynamic
/// bodies aside; or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr std::array values{std::pair{BodyType::Dynamic, "Dynamic"},
                                       std::pair{BodyType::Kinematic, "Kinematic"},
                                       std::pair{BodyType::Static, "Static"}};
};

/// Puts its object under physics. The colliders of the object and of its children without a rigidbody of their
/// own make up the body's shape. Units: world units, seconds, degrees (counter-clockwise), mass in kilograms.
///
/// The mass is the one set here whatever the colliders are, and it survives changes of type, of colliders and of
/// the rotation lock. A body that is not simulated takes no part in the world at all: no contacts, no queries.
/// Setters take effect at once, also on a body that is not enabled yet; non-finite values are refused with a
/// warning.
class Rigidbody final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] BodyType GetBodyType() const { return _bodyType; }
    /// Changes the type; the body keeps its velocity (a static body has none), and contacts that the change ends
    /// and the next step restores are no new collision.
    void SetBodyType(BodyType type);
    [[nodiscard]] bool IsDynamic() const { return _bodyType == BodyType::Dynamic; }
    [[nodiscard]] bool IsKinematic() const { return _bodyType == BodyType::Kinematic; }

    [[nodiscard]] float Mass() const { return _mass; }
    /// Must be above 0.
    void SetMass(float mass);
    [[nodiscard]] float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    [[nodiscard]] float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    [[nodiscard]] float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    [[nodiscard]] bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    /// Units per second.
    [[nodiscard]] Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    [[nodiscard]] float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Forces and torques act over the next step; impulses change the velocity at once. Only dynamic bodies react.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    void AddTorque(float torque);

    /// Moves the body to this pose over the next step through its velocity, so that what rests on it is carried
    /// and what stands in the way is pushed; meant for kinematic bodies. The velocity set before is kept for the
    /// steps after. A static body or one not simulated is placed there instead.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    /// The simulated pose, which the drawn transform may trail by up to one step.
    [[nodiscard]] Vec2 Position() const;
    [[nodiscard]] float Rotation() const;
    /// Teleports the body (and its transform); the velocity stays.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    /// The centre of mass in world space.
    [[nodiscard]] Vec2 WorldCenterOfMass() const;

private:
    friend class detail::PhysicsWorld;
    [[nodiscard]] bool HasBody() const;
    void ApplyMass();

    BodyType _bodyType = BodyType::Dynamic;
    float _mass = 1;
    float _gravityScale = 1;
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _simulated = true;
    Vec2 _velocity{};            // kept while the body is not in the world
    float _angularVelocity = 0;  // degrees per second, likewise
    detail::BodyRecord* _record = nullptr;
};

}  // namespace eng
