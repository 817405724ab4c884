/*
 * Turns a spline into a world-space polyline with running lengths and answers questions about
 * distance from that. Length, PointAt and ClosestDistance go through Refresh, which rebuilds the
 * polyline when the spline or the transform has a new version. The setters therefore leave the
 * cached samples alone; they change the spline and then tell the subscribers. LastVertex reads the
 * control points directly and needs no polyline.
 */
#include "engine/render/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {
namespace {

constexpr float kTolerance = 0.001f;

}  // namespace

void BezierPath::Describe(Fields& fields) {
    std::vector<SplinePoint> points = _spline.Points();
    bool closed = Closed();
    fields.Add("points", points);
    fields.Add("closed", closed);
    // The fields work on copies, so a pass that leaves them as they were raises no change.
    if (points != _spline.Points() || closed != Closed()) {
        _spline.SetPoints(std::move(points));
        _spline.SetOpenEnded(!closed);
        _changed.OnNext();
    }
}

void BezierPath::SetPoints(std::vector<SplinePoint> points) {
    // The open flag is carried over the replacement, so new points do not open a closed path.
    bool open = _spline.IsOpenEnded();
    _spline.SetPoints(std::move(points));
    _spline.SetOpenEnded(open);
    _changed.OnNext();
}

void BezierPath::SetClosed(bool closed) {
    if (closed == Closed()) {
        return;
    }
    _spline.SetOpenEnded(!closed);
    _changed.OnNext();
}

void BezierPath::Refresh() const {
    auto& transform = GetTransform();
    // The emptiness test forces the first build even if both versions still equal the initial 0. A
    // path without samples is sampled again on each call.
    if (!_samples.empty() && _splineVersion == _spline.Version() && _transformVersion == transform.Version()) {
        return;
    }
    _splineVersion = _spline.Version();
    _transformVersion = transform.Version();
    const Matrix2D& toWorld = transform.LocalToWorldMatrix();
    _samples = _spline.Sample(kTolerance, &toWorld);
    if (Closed() && !_samples.empty()) {
        _samples.push_back(_samples.front());  // the sampling leaves out the closing piece's end
    }
    // One entry per sample, never decreasing: samples (0, 0), (3, 4), (3, 10) give 0, 5, 11.
    _lengths.assign(_samples.size(), 0);
    for (size_t i = 1; i < _samples.size(); ++i) {
        _lengths[i] = _lengths[i - 1] + Distance(_samples[i - 1], _samples[i]);
    }
}

float BezierPath::Length() const {
    Refresh();
    return _lengths.empty() ? 0 : _lengths.back();
}

Vec2 BezierPath::PointAt(float distance, PathEndMode mode) const {
    Refresh();
    if (_samples.empty()) {
        return GetTransform().Position();
    }
    float length = _lengths.back();
    // A path of no length has one place to be, and the fmod below would otherwise divide by zero.
    if (length <= 0 || !std::isfinite(distance)) {
        return _samples.front();
    }
    if (mode == PathEndMode::Loop && (distance < 0 || distance > length)) {  // the length itself is the end
        distance = std::fmod(distance, length);
        // fmod keeps the sign of its input: on a length of 10, 23 becomes 3, while -3 stays -3 and
        // is lifted to 7.
        if (distance < 0) {
            distance += length;
        }
    } else if (mode == PathEndMode::Reverse) {
        // On a length of 10, 13 folds back to 7, 23 becomes 3 and -4 becomes 4.
        distance = std::fmod(std::fabs(distance), 2 * length);
        if (distance > length) {
            distance = 2 * length - distance;
        }
    }
    // The first length is 0 and the distance is not negative by now, so the entry found has a
    // predecessor. A distance equal to the length finds none and gives the last sample.
    auto after = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    if (after == _lengths.end()) {
        return _samples.back();
    }
    auto i = static_cast<size_t>(after - _lengths.begin());
    float piece = _lengths[i] - _lengths[i - 1];
    float t = piece > 0 ? (distance - _lengths[i - 1]) / piece : 0;
    return Lerp(_samples[i - 1], _samples[i], t);
}

float BezierPath::ClosestDistance(Vec2 point) const {
    Refresh();
    float best = 0;
    float bestSquared = INFINITY;
    for (size_t i = 1; i < _samples.size(); ++i) {
        Vec2 from = _samples[i - 1];
        Vec2 along = _samples[i] - from;
        float squaredLength = along.Dot(along);
        // Projects the point onto the piece, held between its two ends; a piece without length
        // counts as its start.
        float t = squaredLength > 0 ? std::clamp((point - from).Dot(along) / squaredLength, 0.f, 1.f) : 0;
        Vec2 nearest = from + along * t;
        float squared = (point - nearest).Dot(point - nearest);
        // The strict comparison keeps the earliest of equally near places, so the seam of a closed
        // path gives 0 and not the full length.
        if (squared < bestSquared) {
            bestSquared = squared;
            best = _lengths[i - 1] + std::sqrt(squaredLength) * t;
        }
    }
    return best;
}

Vec2 BezierPath::LastVertex() const {
    if (_spline.Count() == 0) {
        return {};
    }
    int last = Closed() ? 0 : _spline.Count() - 1;
    return GetTransform().TransformPoint(_spline.GetPosition(last));
}

}  // namespace eng
