#pragma once

#include <vector>

#include "core/helpers/layer_mask.h"
#include "drawing/mouse_drawing.h"
#include "engine/content/asset.h"
#include "engine/reactive/callback_list.h"
#include "engine/scene/component.h"

namespace eng {
class EdgeCollider;
class LineRenderer;
class Rigidbody;
}  // namespace eng

namespace lv {

/// The drawn line as one physics body: a rigid body and an edge collider on its own object. It is passive: the
/// level context freezes it before play, switches it on at play start and clears it on restart.
class PhysicalLine final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

    /// Moves the object to the centroid of `points`, simplifies them (a dropped point lies within `maxDelta` of the
    /// line from the last kept point) and stores the result, in local space, as the collider's points.
    void SetPointsOptimized(const std::vector<eng::Vec2>& points, bool isWorldPosition);
    /// Empties the collider; the object stays where it is.
    void Clear();
    /// A circle cast from `start` to `end` with the collider's edge radius times the check multiplier.
    [[nodiscard]] bool HasCollisions(eng::Vec2 start, eng::Vec2 end) const;

    [[nodiscard]] eng::Ref<eng::EdgeCollider> Collider() const;
    [[nodiscard]] eng::Ref<eng::Rigidbody> Rigidbody() const;

    /// Raised with the collider's new points after every change; listeners add and remove themselves by hand.
    eng::CallbackList<const std::vector<eng::Vec2>&> OnPointsSet;

    /// The simplification on its own: the first point, each anchor in order, and the last point.
    static std::vector<eng::Vec2> Simplify(const std::vector<eng::Vec2>& points, float maxDelta);

private:
    eng::Asset<ScriptableLayerMask> _mask;
    float _maxDelta = 0.3f;
    float _collisionCheckRadiusMultiplier = 1.1f;
};

/// Hands each finished stroke of more than 3 points, without its live tail, to the physical line.
class MouseDrawingToPhysicalLine final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<PhysicalLine> _physicalLine;
};

/// Mirrors the physical line's points into the line renderer on its own object, which draws in the line's local
/// space so that it moves and turns with the body.
class PhysicalLineVisualizer final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::vector<eng::Vec2>& points);

    eng::Ref<PhysicalLine> _line;
    eng::Ref<eng::LineRenderer> _renderer;
    eng::CallbackList<const std::vector<eng::Vec2>&>::Token _token = 0;
};

}  // namespace lv
