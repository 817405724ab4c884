/*
 * Stores the points of a curve and flattens it into line pieces. Edits check their arguments
 * before touching a point, so a call that throws leaves the spline as it was, and they call
 * `Changed` after the edit. `Sample` goes through the segments, where `Segment` builds four cubic
 * Bézier control points from two neighbouring points and their effective tangents. Those depend on
 * the tangent mode and are worked out on demand, so moving a point can also bend the curve at its
 * neighbours.
 */
#include "engine/render/spline.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Limits the output for a tiny tolerance or a huge curve; past it the tolerance is no longer met.
constexpr int kMaxPiecesPerSegment = 256;

// Applied to tangents as well as positions, since both feed the control points.
bool Usable(Vec2 point) {
    return point.IsFinite() && std::fabs(point.x) <= Spline::kFarthest && std::fabs(point.y) <= Spline::kFarthest;
}

}  // namespace

void Spline::SetOpenEnded(bool open) {
    if (_openEnded != open) {
        _openEnded = open;
        Changed();
    }
}

void Spline::Clear() {
    _points.clear();
    Changed();
}

void Spline::Check(int index) const {
    if (index < 0 || index >= Count()) {
        throw Error("Spline point index out of range");
    }
}

void Spline::CheckPlace(int index, Vec2 position, bool inserting) const {
    if (!Usable(position)) {
        throw SplinePointError("Spline point is not a finite position");
    }
    int count = Count();
    // The first point, or a lone point being moved, has no neighbour to be too close to.
    if (count == 0 || (!inserting && count == 1)) {
        return;
    }
    bool closed = !_openEnded;
    // The neighbours the point has, or will have once inserted before `index`.
    int previous = index - 1;
    // While inserting, the point now at `index` becomes the next neighbour. In a closed spline of
    // three points, inserting at 3 lies between points 2 and 0, and so does inserting at 0.
    int next = inserting ? index : index + 1;
    if (previous < 0) {
        previous = closed ? count - 1 : -1;
    }
    if (next >= count) {
        next = closed ? 0 : -1;
    }
    for (int neighbour : {previous, next}) {
        if (neighbour < 0 || (!inserting && neighbour == index)) {
            continue;
        }
        if (Distance(_points[static_cast<size_t>(neighbour)].position, position) < kMinPointDistance) {
            throw SplinePointError("Spline point too close to a neighbour");
        }
    }
}

void Spline::InsertPointAt(int index, Vec2 position) {
    if (index < 0 || index > Count()) {
        throw Error("Spline point index out of range");
    }
    CheckPlace(index, position, true);
    // An index equal to the count appends. New points start linear, with no tangents.
    _points.insert(_points.begin() + index, SplinePoint{position, TangentMode::Linear, {}, {}});
    Changed();
}

void Spline::RemovePointAt(int index) {
    Check(index);
    _points.erase(_points.begin() + index);
    Changed();
}

Vec2 Spline::GetPosition(int index) const {
    Check(index);
    return _points[static_cast<size_t>(index)].position;
}

void Spline::SetPosition(int index, Vec2 position) {
    Check(index);
    CheckPlace(index, position, false);
    _points[static_cast<size_t>(index)].position = position;
    Changed();
}

TangentMode Spline::GetTangentMode(int index) const {
    Check(index);
    return _points[static_cast<size_t>(index)].mode;
}

void Spline::SetTangentMode(int index, TangentMode mode) {
    Check(index);
    SplinePoint& point = _points[static_cast<size_t>(index)];
    point.mode = mode;
    // Continuous tangents must be opposite. The right one wins if set, so a right of (2, 0) makes
    // the left (-2, 0); otherwise the left is mirrored. If both are zero they stay so, which
    // selects automatic tangents. The other modes leave the stored tangents alone.
    if (mode == TangentMode::Continuous) {
        if (point.rightTangent != Vec2{}) {
            point.leftTangent = -point.rightTangent;
        } else {
            point.rightTangent = -point.leftTangent;
        }
    }
    Changed();
}

Vec2 Spline::GetLeftTangent(int index) const {
    Check(index);
    return _points[static_cast<size_t>(index)].leftTangent;
}

void Spline::SetLeftTangent(int index, Vec2 tangent) {
    Check(index);
    if (!Usable(tangent)) {
        throw SplinePointError("Spline tangent is not finite");
    }
    SplinePoint& point = _points[static_cast<size_t>(index)];
    point.leftTangent = tangent;
    // In continuous mode the partner follows, so setting a zero tangent clears both and returns
    // the point to automatic tangents.
    if (point.mode == TangentMode::Continuous) {
        point.rightTangent = -tangent;
    }
    Changed();
}

Vec2 Spline::GetRightTangent(int index) const {
    Check(index);
    return _points[static_cast<size_t>(index)].rightTangent;
}

void Spline::SetRightTangent(int index, Vec2 tangent) {
    Check(index);
    if (!Usable(tangent)) {
        throw SplinePointError("Spline tangent is not finite");
    }
    SplinePoint& point = _points[static_cast<size_t>(index)];
    point.rightTangent = tangent;
    if (point.mode == TangentMode::Continuous) {
        point.leftTangent = -tangent;
    }
    Changed();
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    // Unusable points are dropped here instead of throwing, which shifts the indices of those
    // after them. Distances between neighbours are not checked.
    std::erase_if(points, [](const SplinePoint& point) {
        return !Usable(point.position) || !Usable(point.leftTangent) || !Usable(point.rightTangent);
    });
    _points = std::move(points);
    Changed();
}

Vec2 Spline::EffectiveTangent(int i, bool right) const {
    const SplinePoint& point = _points[static_cast<size_t>(i)];
    switch (point.mode) {
        case TangentMode::Linear:
            return {};
        case TangentMode::Broken:
            return right ? point.rightTangent : point.leftTangent;
        case TangentMode::Continuous:
            break;
    }
    if (point.rightTangent != Vec2{} || point.leftTangent != Vec2{}) {
        return right ? point.rightTangent : point.leftTangent;
    }
    // Automatic: along the line from the previous neighbour to the next, a third of the way to the neighbour on this
    // side.
    int count = Count();
    bool closed = !_openEnded;
    // At an end of an open spline the point stands in for its missing neighbour: the direction
    // then follows the one piece there is, and the reach on the open side is zero.
    int previous = i > 0 ? i - 1 : (closed ? count - 1 : i);
    int next = i + 1 < count ? i + 1 : (closed ? 0 : i);
    Vec2 direction =
        (_points[static_cast<size_t>(next)].position - _points[static_cast<size_t>(previous)].position).Normalized();
    int neighbour = right ? next : previous;
    float reach = Distance(_points[static_cast<size_t>(neighbour)].position, point.position) / 3;
    // For points at x = 0, 3 and 9 on a line, the middle one gets a right tangent of (2, 0) and a
    // left one of (-1, 0).
    return direction * (right ? reach : -reach);
}

Vec2 Spline::EffectiveRight(int i) const {
    return EffectiveTangent(i, true);
}

Vec2 Spline::EffectiveLeft(int i) const {
    return EffectiveTangent(i, false);
}

std::array<Vec2, 4> Spline::Segment(int i) const {
    // Wraps to point 0 for the closing segment. There must be at least one point, or this divides
    // by zero.
    int j = (i + 1) % Count();
    Vec2 from = _points[static_cast<size_t>(i)].position;
    Vec2 to = _points[static_cast<size_t>(j)].position;
    return {from, from + EffectiveRight(i), to + EffectiveLeft(j), to};
}

std::vector<Vec2> Spline::Sample(float tolerance, const Matrix2D* transform) const {
    std::vector<Vec2> samples;
    int count = Count();
    if (count == 0) {
        return samples;
    }
    auto place = [transform](Vec2 p) { return transform != nullptr ? transform->Apply(p) : p; };
    if (count == 1) {
        samples.push_back(place(_points[0].position));
        return samples;
    }
    // The floor also replaces NaN, zero and negative tolerances, and keeps the division below
    // finite for ordinary curves.
    float tol = std::isfinite(tolerance) && tolerance > 1e-6f ? tolerance : 1e-6f;
    int segments = _openEnded ? count - 1 : count;
    samples.push_back(place(_points[0].position));
    for (int i = 0; i < segments; ++i) {
        std::array<Vec2, 4> c = Segment(i);
        // The control points are transformed before the pieces are counted, so the tolerance
        // applies to the curve as placed, whatever the scale.
        for (Vec2& p : c) {
            p = place(p);
        }
        // A curve whose inner control points lie on its chord is straight. Otherwise the largest second
        // difference of the control points bounds how far chords stray from the curve.
        Vec2 chord = (c[3] - c[0]).Normalized();
        float offChord = chord == Vec2{}
                             ? std::max(Distance(c[1], c[0]), Distance(c[2], c[0]))
                             : std::max(std::fabs(chord.Cross(c[1] - c[0])), std::fabs(chord.Cross(c[2] - c[0])));
        float bend = std::max((c[0] - c[1] * 2 + c[2]).Length(), (c[1] - c[2] * 2 + c[3]).Length());
        // A bend of 1 with a tolerance of 0.01 gives sqrt(75), about 8.66, so 9 pieces. The
        // straight case needs its own test: with zero tangents the control points sit on the ends
        // and `bend` is as large as the chord.
        float wanted = offChord <= tol * 1e-3f ? 1.f : std::ceil(std::sqrt(0.75f * bend / tol));
        int pieces = std::isfinite(wanted) ? std::clamp(static_cast<int>(wanted), 1, kMaxPiecesPerSegment) : 1;
        // Starts at 1 because the segment's first point is already in the list, as the start or as
        // the end of the previous segment.
        for (int k = 1; k <= pieces; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(pieces);
            float u = 1 - t;
            samples.push_back(c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) +
                              c[3] * (t * t * t));
        }
    }
    if (!_openEnded) {
        samples.pop_back();  // the first point again
    }
    return samples;
}

}  // namespace eng
