#pragma once

#include <vector>

#include "engine/reactive/observable.h"
#include "engine/render/spline.h"
#include "engine/scene/component.h"

namespace eng {

/// How a distance beyond the ends of a path is brought back onto it.
enum class PathEndMode {
    /// Starts over from the beginning: distance modulo the length (the length itself is the end).
    Loop,
    /// Turns back at each end, like a pendulum: length to 2 × length runs from the end back to the start.
    Reverse,
};

/// An authored curve in its object's space that other components follow or draw: moving platforms, decorations.
/// The points are Bezier control points as in a spline shape; everything it answers is in world space and follows
/// the object's transform. Lengths and distances are measured on a polyline within a thousandth of a unit of the
/// curve.
class BezierPath final : public Component {
public:
    BezierPath() { _spline.SetOpenEnded(true); }
    void Describe(Fields& fields) override;

    /// Replaces the control points (the object's space) and tells the subscribers.
    void SetPoints(std::vector<SplinePoint> points);
    [[nodiscard]] const Spline& GetSpline() const { return _spline; }
    [[nodiscard]] bool Closed() const { return !_spline.IsOpenEnded(); }
    void SetClosed(bool closed);

    /// World units along the curve, 0 without points.
    [[nodiscard]] float Length() const;
    /// The world point at `distance` along the curve from its first point; the first point for an empty path.
    [[nodiscard]] Vec2 PointAt(float distance, PathEndMode mode = PathEndMode::Loop) const;
    /// The distance along the curve of the point nearest to `point` (world); the first such distance on a tie.
    [[nodiscard]] float ClosestDistance(Vec2 point) const;
    /// The last control point in world space (the first one again for a closed path); the origin without points.
    [[nodiscard]] Vec2 LastVertex() const;

    /// Fires after every change of the points or of whether the path is closed.
    [[nodiscard]] const IObservable<>& OnChanged() const { return _changed; }

private:
    void Refresh() const;

    Spline _spline;
    Subject<> _changed;

    // The world polyline and its running lengths, for the versions of the spline and the transform it was made for.
    mutable std::vector<Vec2> _samples;
    mutable std::vector<float> _lengths;
    mutable uint64_t _splineVersion = 0;
    mutable uint64_t _transformVersion = 0;
};

}  // namespace eng
