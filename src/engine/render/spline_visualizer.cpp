/*
 * Samples a path at even distances and hands the points to the line renderer on the same object.
 * Awake finds that renderer, and UpdateLine does nothing until it and a path are set. The
 * subscription made in OnEnable calls UpdateLine on each change of the path, and OnDisable drops
 * it.
 */
#include "engine/render/spline_visualizer.h"

#include <cmath>
#include <vector>

#include "engine/render/bezier_path.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// More samples than this make no visible difference and would let a tiny distance exhaust memory.
constexpr float kMaxSamples = 10000;

}  // namespace

void SplineVisualizer::Describe(Fields& fields) {
    fields.Add("path", _path);
    fields.Add("pointDistance", _pointDistance);
}

void SplineVisualizer::Awake() {
    _lineRenderer = GetComponent<LineRenderer>();
}

void SplineVisualizer::OnEnable() {
    if (!_path) {
        return;
    }
    _pathChanged = _path->OnChanged().Subscribe([this] { UpdateLine(); });
    UpdateLine();
}

void SplineVisualizer::OnDisable() {
    _pathChanged = {};
}

void SplineVisualizer::SetPath(Ref<BezierPath> path) {
    _path = std::move(path);
    // Dropped even while disabled, so the old path can no longer trigger a redraw.
    _pathChanged = {};
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void SplineVisualizer::UpdateLine() {
    if (!_path || !_lineRenderer) {
        return;
    }
    float length = _path->Length();
    float step = _pointDistance;
    // A length of 5 with a distance of 0.5 gives 10 steps and 11 samples; a distance of 0.0001
    // would need 50000, so the step becomes 0.0005. Zero, negative and NaN distances take the same
    // way out.
    if (!(step > 0) || length / step > kMaxSamples) {
        step = length / kMaxSamples;
    }
    auto samples = step > 0 ? static_cast<int>(std::floor(length / step)) : 0;
    const Matrix2D toLocal = GetTransform().WorldToLocalMatrix();
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(samples) + 2);
    for (int i = 0; i <= samples; ++i) {
        points.push_back(toLocal.Apply(_path->PointAt(step * static_cast<float>(i), PathEndMode::Loop)));
    }
    points.push_back(toLocal.Apply(_path->LastVertex()));
    _lineRenderer->SetPositions(points);
}

}  // namespace eng
