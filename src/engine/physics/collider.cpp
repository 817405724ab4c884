/*
 * Keeps the settings and geometry of each collider kind and ties them to the physics world.
 * Enabling a collider registers it, and `_record` is its link to the world; while that is null,
 * setters only store their values. With a record, a setter also marks the shape for rebuilding
 * through `ShapeChanged`. `BuildShape` then describes the current geometry to a sink, with the
 * offset already added.
 */
#include "engine/physics/collider.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// A destroyed component is shown as "?" rather than asked for its object, so the warning can still
// be written.
std::string Where(const Component& component) {
    return component.IsDestroyed() ? std::string("?") : component.Object().Path();
}

// Returns true when the value must not be used, and the calling setter then keeps its old one.
// NaN, infinity and -1 are refused; 0 passes.
bool Refused(const Collider& collider, const char* what, float value) {
    if (std::isfinite(value) && value >= 0) {
        return false;
    }
    LogWarning("{} on '{}': {} {} refused, it must be 0 or more", collider.ShapeName(), Where(collider), what, value);
    return true;
}

}  // namespace

void Collider::Describe(Fields& fields) {
    fields.Add("isTrigger", _isTrigger);
    fields.Add("offset", _offset);
    fields.Add("friction", _friction);
    fields.Add("bounciness", _bounciness);
    fields.Add("density", _density);
}

void Collider::OnEnable() {
    GetEngine().GetModule<Physics>().Internal().AddShape(*this);
}

// Goes through the world held in the record, so no module lookup is needed, and does nothing for a
// collider that has no record.
void Collider::OnDisable() {
    if (_record != nullptr) {
        _record->world->RemoveShape(*this);
    }
}

// Only raises a flag, so several setters called in a row cost one rebuild.
void Collider::ShapeChanged() {
    if (_record != nullptr) {
        _record->rebuild = true;
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger != _isTrigger) {
        _isTrigger = trigger;
        ShapeChanged();
    }
}

void Collider::SetOffset(Vec2 offset) {
    _offset = offset;  // a shape that is not finite is left out when it is built
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (!Refused(*this, "friction", friction)) {
        _friction = friction;
        ShapeChanged();
    }
}

void Collider::SetBounciness(float bounciness) {
    if (!Refused(*this, "bounciness", bounciness)) {
        _bounciness = bounciness;
        ShapeChanged();
    }
}

void Collider::SetDensity(float density) {
    if (!Refused(*this, "density", density)) {
        _density = density;
        ShapeChanged();
    }
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    if (_record == nullptr) {
        return {};
    }
    // The walk starts at the collider's own object and stops at the first hit, so a rigidbody on
    // the object wins over one on its parent.
    for (const GameObject* object = &Object(); object != nullptr; object = object->Parent()) {
        if (Rigidbody* rigidbody = detail::PhysicsWorld::RegisteredRigidbody(*object)) {
            return Ref<Rigidbody>::To(*rigidbody);
        }
    }
    return {};
}

bool Collider::IsInWorld() const {
    // The order guards each pointer before it is followed. An empty fixture list means no part of
    // the shape is in the simulation, even though the collider is registered.
    return _record != nullptr && _record->body != nullptr && !_record->fixtures.empty() &&
           _record->body->body->IsEnabled();
}

void CircleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("radius", _radius);
}

void CircleCollider::SetRadius(float radius) {
    // Stored unchecked, unlike friction: a radius that cannot be simulated is dealt with when the
    // shape is built.
    _radius = radius;
    ShapeChanged();
}

void CircleCollider::BuildShape(detail::ShapeSink& sink) const {
    sink.Circle(Offset(), _radius);
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("size", _size);
}

void BoxCollider::SetSize(Vec2 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(detail::ShapeSink& sink) const {
    // Size (2, 1) at offset (3, 0) gives half (1, 0.5) and corners (2, -0.5), (4, -0.5), (4, 0.5),
    // (2, 0.5). A negative width or height reverses the winding, which the sink accepts.
    Vec2 half = _size * 0.5f;
    Vec2 at = Offset();
    std::array<Vec2, 4> corners{at + Vec2{-half.x, -half.y}, at + Vec2{half.x, -half.y}, at + Vec2{half.x, half.y},
                                at + Vec2{-half.x, half.y}};
    sink.Polygon(corners);
}

void PolygonCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("paths", _paths);
    // `_paths` is handed to `Fields` here, outside `SetPaths`, so the cached pieces are dropped as
    // well.
    _piecesValid = false;
}

void PolygonCollider::SetPaths(std::vector<std::vector<Vec2>> paths) {
    _paths = std::move(paths);
    // Without this the rebuild would reuse the pieces of the old outlines.
    _piecesValid = false;
    ShapeChanged();
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    SetPaths({std::move(points)});
}

// Splits the outlines on first use and keeps the result until they change, so the warnings below
// appear once per change and not on every rebuild. The cache is mutable because `BuildShape`,
// which is const, fills it through this call.
const std::vector<std::vector<Vec2>>& PolygonCollider::Pieces() const {
    if (!_piecesValid) {
        auto decomposition = DecomposeIntoConvex(_paths);
        if (decomposition.rejectedPaths > 0) {
            LogWarning(
                "PolygonCollider on '{}': left out {} outline(s) with fewer than 3 points or numbers that are "
                "not finite or too large",
                Where(*this), decomposition.rejectedPaths);
        }
        // Warns only if some outline was accepted. With two outlines both rejected, 2 > 2 is false
        // and the warning above is enough; with no outlines nothing is logged.
        if (decomposition.pieces.empty() && static_cast<int>(_paths.size()) > decomposition.rejectedPaths) {
            LogWarning("PolygonCollider on '{}': the outlines enclose no area", Where(*this));
        }
        _pieces = std::move(decomposition.pieces);
        _piecesValid = true;
    }
    return _pieces;
}

void PolygonCollider::BuildShape(detail::ShapeSink& sink) const {
    // The offset is added here and not in the cache, so moving the shape does not split the
    // outlines again.
    Vec2 offset = Offset();
    std::vector<Vec2> moved;
    for (const auto& piece : Pieces()) {
        moved.clear();
        for (Vec2 point : piece) {
            moved.push_back(point + offset);
        }
        // `moved` is refilled for the next piece, so the sink may use these vertices only during
        // the call.
        sink.Polygon(moved);
    }
}

void EdgeCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("points", _points);
    fields.Add("edgeRadius", _edgeRadius);
}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    ShapeChanged();
}

void EdgeCollider::SetEdgeRadius(float radius) {
    _edgeRadius = radius;
    ShapeChanged();
}

void EdgeCollider::BuildShape(detail::ShapeSink& sink) const {
    Vec2 offset = Offset();
    std::vector<Vec2> moved;
    moved.reserve(_points.size());
    for (Vec2 point : _points) {
        moved.push_back(point + offset);
    }
    // The points go over as one line in their stored order. The buffer ends with this method, so
    // the sink must copy what it keeps.
    sink.Line(moved, _edgeRadius);
}

}  // namespace eng
