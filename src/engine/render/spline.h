#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/scene/fields.h"

namespace eng {

/// How the curve passes through a control point.
enum class TangentMode {
    /// A corner: the curve runs straight towards the neighbours.
    Linear,
    /// Smooth: the left tangent mirrors the right one. A point whose tangents are both zero is smoothed
    /// automatically from its neighbours, which is what a drawn stroke wants.
    Continuous,
    /// A corner with two tangents of their own.
    Broken,
};
template <>
struct EnumNames<TangentMode> {
    static constexpr std::array values{std::pair{TangentMode::Linear, "Linear"},
                                       std::pair{TangentMode::Continuous, "Continuous"},
                                       std::pair{TangentMode::Broken, "Broken"}};
};

/// One control point: its position and the tangents towards its previous and next neighbours, relative to it.
struct SplinePoint {
    Vec2 position;
    TangentMode mode = TangentMode::Linear;
    Vec2 leftTangent;
    Vec2 rightTangent;

    void Describe(Fields& fields) {
        fields.Add("position", position);
        fields.Add("mode", mode);
        fields.Add("leftTangent", leftTangent);
        fields.Add("rightTangent", rightTangent);
    }
    bool operator==(const SplinePoint&) const = default;
};

/// A change that would put a point on top of a neighbour, or at a position that is not a finite number. The
/// spline is left as it was; callers that follow a finger may ignore it and keep the old point.
class SplinePointError : public Error {
public:
    using Error::Error;
};

/// An ordered list of control points joined by cubic curves, open or closed (the last point joined back to the
/// first). Indices outside the list raise `Error`.
class Spline {
public:
    /// Neighbouring points must lie at least this far apart.
    static constexpr float kMinPointDistance = 0.01f;
    /// Coordinates beyond this are refused.
    static constexpr float kFarthest = 100000.f;

    [[nodiscard]] int Count() const { return static_cast<int>(_points.size()); }
    [[nodiscard]] bool IsOpenEnded() const { return _openEnded; }
    void SetOpenEnded(bool open);

    void Clear();
    /// Inserts a point before `index` (`Count()` appends), with linear tangents.
    void InsertPointAt(int index, Vec2 position);
    void RemovePointAt(int index);
    [[nodiscard]] Vec2 GetPosition(int index) const;
    void SetPosition(int index, Vec2 position);
    [[nodiscard]] TangentMode GetTangentMode(int index) const;
    void SetTangentMode(int index, TangentMode mode);
    [[nodiscard]] Vec2 GetLeftTangent(int index) const;
    /// In continuous mode this sets the right tangent to its mirror image too.
    void SetLeftTangent(int index, Vec2 tangent);
    [[nodiscard]] Vec2 GetRightTangent(int index) const;
    void SetRightTangent(int index, Vec2 tangent);

    [[nodiscard]] const std::vector<SplinePoint>& Points() const { return _points; }
    /// Replaces every point as given (authored shapes); positions that are not finite are dropped.
    void SetPoints(std::vector<SplinePoint> points);

    /// The curve as a polyline through `transform` (the points' own space when null), each straight piece within
    /// `tolerance` of the true curve in the output's units. A closed spline does not repeat its first point.
    [[nodiscard]] std::vector<Vec2> Sample(float tolerance, const Matrix2D* transform = nullptr) const;

    /// Bumped by every change.
    [[nodiscard]] uint64_t Version() const { return _version; }

private:
    void Check(int index) const;
    void CheckPlace(int index, Vec2 position, bool inserting) const;
    /// The control points of the curve from point `i` to the next one.
    [[nodiscard]] std::array<Vec2, 4> Segment(int i) const;
    [[nodiscard]] Vec2 EffectiveLeft(int i) const;
    [[nodiscard]] Vec2 EffectiveRight(int i) const;
    /// The tangent actually used on one side: the stored one, none for a corner, or the automatic smoothing.
    [[nodiscard]] Vec2 EffectiveTangent(int i, bool right) const;
    void Changed() { ++_version; }

    std::vector<SplinePoint> _points;
    bool _openEnded = false;
    uint64_t _version = 1;
};

}  // namespace eng
