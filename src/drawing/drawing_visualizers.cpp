/*
 * Turns the captured stroke into line renderer positions and an edge collider. One component grows
 * its line from point events, while another checks every frame whether a blocked segment has to be
 * shown. The collider builder acts when the line finishes: it moves its object first, then
 * converts the points and passes the world points to the position setups beside it. Those convert
 * with the same transform, so the move has to come before them.
 */
#include "drawing/drawing_visualizers.h"

#include "drawing/spline_visualizers.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"

namespace lv {

using eng::Vec2;

namespace {
Vec2 ToLocal(const eng::Transform& transform, Vec2 world) {
    return transform.InverseTransformPoint(world);
}
}  // namespace

void MouseDrawingLineVisualizer::Describe(eng::Fields& fields) {
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("lineRenderer", _lineRenderer);
}

void MouseDrawingLineVisualizer::Start() {
    if (!_lineRenderer) {
        _lineRenderer = GetComponent<eng::LineRenderer>();
    }
    // Emptying the renderer here is what lets the next handler use its position count as the write
    // index.
    _mouseDrawing->OnLineStarted().Subscribe([this] { _lineRenderer->SetPositionCount(0); }).AddTo(*this);
    _mouseDrawing->OnPointAdded()
        .Subscribe([this](const Vec2& point) {
            // With 4 positions present the count becomes 5 and the new point goes to index 4.
            int count = _lineRenderer->PositionCount();
            _lineRenderer->SetPositionCount(count + 1);
            _lineRenderer->SetPosition(count, ToLocal(GetTransform(), point));
        })
        .AddTo(*this);
}

void MouseDrawingBlockVisualizer::Describe(eng::Fields& fields) {
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("lineRenderer", _lineRenderer);
}

void MouseDrawingBlockVisualizer::Start() {
    if (!_lineRenderer) {
        _lineRenderer = GetComponent<eng::LineRenderer>();
    }
    _mouseDrawing->OnLineStarted().Subscribe([this] { _lineStarted = true; }).AddTo(*this);
    _mouseDrawing->OnLineFinished().Subscribe([this] { _lineStarted = false; }).AddTo(*this);
}

void MouseDrawingBlockVisualizer::Update() {
    const auto& points = _mouseDrawing->Points();
    // The blocked flag keeps its last value after a release, so the started flag is needed to hide
    // the segment once the line has ended. Two points are needed because the index below is size -
    // 2.
    if (_lineStarted && _mouseDrawing->IsBlocked().Value() && points.size() > 1) {
        _points[0] = ToLocal(GetTransform(), points[points.size() - 2]);
        // The pointer is read directly because the last list entry does not follow the finger
        // while it is inside an obstacle.
        _points[1] = ToLocal(GetTransform(), _mouseDrawing->TouchPosition());
        _lineRenderer->SetPositions(_points);
    } else {
        _lineRenderer->SetPositionCount(0);
    }
}

void MouseDrawingLineVisualizerPositionSetup::Describe(eng::Fields& fields) {
    fields.Add("lineRenderer", _lineRenderer);
}

void MouseDrawingLineVisualizerPositionSetup::SetupPositions(const std::vector<Vec2>& positions) {
    if (!_lineRenderer) {
        _lineRenderer = GetComponent<eng::LineRenderer>();
    }
    if (positions.empty()) {
        _lineRenderer->SetPositionCount(0);
        return;
    }
    std::vector<Vec2> local;
    // The last entry is left out: 5 points give 4 positions, and a single point gives none.
    // Writing the bound as i + 1 keeps the unsigned size from wrapping below zero.
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        local.push_back(ToLocal(GetTransform(), positions[i]));
    }
    _lineRenderer->SetPositions(local);
}

void MouseDrawingColliderBuilder::Describe(eng::Fields& fields) {
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("edgeCollider", _edgeCollider);
}

void MouseDrawingColliderBuilder::Start() {
    if (!_edgeCollider) {
        _edgeCollider = GetComponent<eng::EdgeCollider>();
    }
    _mouseDrawing->OnReset()
        .Subscribe([this] {
            // The capture empties its points before it raises the reset, so the setups receive an
            // empty list and blank their renderers too.
            _edgeCollider->SetPoints({});
            TellPositionSetups(_mouseDrawing->Points());
        })
        .AddTo(*this);
    _mouseDrawing->OnLineFinished()
        .Subscribe([this] {
            const auto& points = _mouseDrawing->Points();
            // Deactivating the capture can finish a line that has no points, and the centroid
            // would then divide by zero.
            if (points.empty()) {
                return;
            }
            Vec2 centroid{};
            for (Vec2 p : points) {
                centroid += p;
            }
            // The object moves before any point is converted. With no rotation and unit scale,
            // points at x = 0, 2, 4 and 6 put it at x = 3, and the kept indexes 0 and 3 become -3
            // and 3.
            GetTransform().SetPosition(centroid / static_cast<float>(points.size()));
            std::vector<Vec2> local;
            for (size_t i = 0; i < points.size(); i += 3) {
                local.push_back(GetTransform().InverseTransformPoint(points[i]));
            }
            _edgeCollider->SetPoints(local);
            TellPositionSetups(points);
        })
        .AddTo(*this);
}

void MouseDrawingColliderBuilder::TellPositionSetups(const std::vector<Vec2>& points) {
    for (auto& setup : Object().GetComponents<MouseDrawingLineVisualizerPositionSetup>()) {
        setup->SetupPositions(points);
    }
    for (auto& setup : Object().GetComponents<MouseDrawingSplineShapeVisualizerPositionSetup>()) {
        setup->SetupPositions(points);
    }
}

}  // namespace lv
