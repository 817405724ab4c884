#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace eng {

class Rigidbody;

namespace detail {
struct ShapeRecord;
class PhysicsWorld;

/// Receives a collider's geometry in its object's local space; the physics layer carries it into the body,
/// scales it with the transform and checks every number before the simulation sees it.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void Circle(Vec2 center, float radius) = 0;
    /// A convex polygon of at most 8 vertices, in either winding.
    virtual void Polygon(std::span<const Vec2> vertices) = 0;
    /// An open polyline of the given thickness on each side.
    virtual void Line(std::span<const Vec2> points, float radius) = 0;
};
}  // namespace detail

/// The shape of an object for physics. It belongs to the nearest rigidbody on its object or a parent; without one
/// it is a static body of its own that follows its object's transform. The transform's scale applies to the shape.
///
/// A trigger does not collide: it reports what enters and leaves it (`OnTriggerEnter`/`OnTriggerExit` to the
/// components of both sides) and is not seen by queries unless they ask. Collisions report their beginning
/// (`OnCollisionEnter`). Messages are delivered after the step to every component of the collider's object and of
/// its rigidbody's object. A collider that is disabled or destroyed sends no further messages, and none says it
/// left: an exit is reported only for a pair that both still exist and still take part in the world.
///
/// Geometry that cannot be simulated (non-finite numbers, degenerate polygons, zero sizes) is left out with a
/// logged warning.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    /// Moves the shape in the object's local space.
    [[nodiscard]] Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    [[nodiscard]] float Friction() const { return _friction; }
    void SetFriction(float friction);
    /// 0: no bounce, 1: elastic.
    [[nodiscard]] float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);
    /// How the body's mass is shared among its colliders; the mass itself is the rigidbody's.
    [[nodiscard]] float Density() const { return _density; }
    void SetDensity(float density);

    /// The rigidbody the collider belongs to; null when it is a static body of its own or not in the world.
    [[nodiscard]] Ref<Rigidbody> AttachedRigidbody() const;
    /// Whether it is in the world now (enabled, on an active object, and with at least one valid part).
    [[nodiscard]] bool IsInWorld() const;

    /// The component's class name, for messages.
    [[nodiscard]] virtual const char* ShapeName() const = 0;

protected:
    /// Hands the geometry over in local space, offset included.
    virtual void BuildShape(detail::ShapeSink& sink) const = 0;
    /// Call after a change of geometry: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;

    bool _isTrigger = false;
    Vec2 _offset{};
    float _friction = 0.4f;
    float _bounciness = 0;
    float _density = 1;
    detail::ShapeRecord* _record = nullptr;
};

class CircleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] float Radius() const { return _radius; }
    void SetRadius(float radius);
    [[nodiscard]] const char* ShapeName() const override { return "CircleCollider"; }

protected:
    void BuildShape(detail::ShapeSink& sink) const override;

private:
    float _radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    /// Full width and height.
    [[nodiscard]] Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    [[nodiscard]] const char* ShapeName() const override { return "BoxCollider"; }

protected:
    void BuildShape(detail::ShapeSink& sink) const override;

private:
    Vec2 _size{1, 1};
};

/// An area bounded by one or more closed outlines in local space. Outlines may be concave and may cross
/// themselves; an outline inside another cuts a hole. The area is split into convex pieces for the simulation.
class PolygonCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] const std::vector<std::vector<Vec2>>& Paths() const { return _paths; }
    void SetPaths(std::vector<std::vector<Vec2>> paths);
    /// One outline.
    void SetPoints(std::vector<Vec2> points);
    /// The convex pieces the area was split into, in local space without the offset.
    [[nodiscard]] const std::vector<std::vector<Vec2>>& Pieces() const;
    [[nodiscard]] const char* ShapeName() const override { return "PolygonCollider"; }

protected:
    void BuildShape(detail::ShapeSink& sink) const override;

private:
    std::vector<std::vector<Vec2>> _paths;
    mutable std::vector<std::vector<Vec2>> _pieces;
    mutable bool _piecesValid = false;
};

/// An open line through points in local space, `edgeRadius` thick on each side. On a body that has a rigidbody
/// (which may be or become dynamic) the line is solid, with real area and mass: a box along each segment and a
/// disc at each point, at least 0.005 thick on each side. Alone and without thickness it is a bare two-sided
/// edge, which other bare edges pass through.
class EdgeCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    [[nodiscard]] float EdgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);
    [[nodiscard]] const char* ShapeName() const override { return "EdgeCollider"; }

protected:
    void BuildShape(detail::ShapeSink& sink) const override;

private:
    std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
    float _edgeRadius = 0;
};

}  // namespace eng
