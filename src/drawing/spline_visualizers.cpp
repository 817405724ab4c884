/*
 * Draws a stroke as a spline in the local space of the component's own object. The first component
 * binds to a capture: it copies the points already there, receives further ones through a
 * subscription, and lets Update move the spline's end to the touch position. The second component
 * has no binding and rebuilds the shape from the list given in each call.
 */
#include "drawing/spline_visualizers.h"

#include "engine/render/spline.h"
#include "engine/render/spline_shape.h"

namespace lv {

using eng::Vec2;

namespace {
// In the spline's local units, as both distances are measured after the inverse transform.
constexpr float kMinStep = 0.05f;
}

void MouseDrawingSplineShapeVisualizer::Describe(eng::Fields& fields) {
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("splineShapeController", _splineShapeController);
}

void MouseDrawingSplineShapeVisualizer::Awake() {
    if (!_splineShapeController) {
        _splineShapeController = GetComponent<eng::SplineShape>();
    }
}

void MouseDrawingSplineShapeVisualizer::Start() {
    SetMouseDrawing(_mouseDrawing);
}

// Binding to none returns before the spline is cleared, so the shape drawn last stays, and without
// a capture Update leaves it alone too.
void MouseDrawingSplineShapeVisualizer::SetMouseDrawing(eng::Ref<MouseDrawing> mouseDrawing) {
    _disposable.clear();
    _mouseDrawing = std::move(mouseDrawing);
    if (!_mouseDrawing) {
        return;
    }
    _splineShapeController->Clear();
    for (Vec2 point : _mouseDrawing->Points()) {
        int index = _splineShapeController->PointCount();
        try {
            _splineShapeController->InsertPointAt(index, GetTransform().InverseTransformPoint(point));
            _splineShapeController->SetTangentMode(index, eng::TangentMode::Continuous);
        } catch (const eng::SplinePointError&) {
            // A point on top of its neighbour adds nothing to the shape.
        }
    }
    _disposable.push_back(_mouseDrawing->OnLineStarted().Subscribe([this] { _splineShapeController->Clear(); }));
    _disposable.push_back(_mouseDrawing->OnPointAdded().Subscribe(
        [this](const Vec2& point) { Append(GetTransform().InverseTransformPoint(point)); }));
}

void MouseDrawingSplineShapeVisualizer::Append(Vec2 local) {
    auto& spline = *_splineShapeController;
    int count = spline.PointCount();
    if (count > 0 && Distance(spline.GetPosition(count - 1), local) <= kMinStep) {
        return;
    }
    try {
        spline.InsertPointAt(count, local);
        if (count > 0) {
            spline.SetTangentMode(count - 1, eng::TangentMode::Continuous);
        }
        spline.SetTangentMode(count, eng::TangentMode::Continuous);
    } catch (const eng::SplinePointError&) {
    }
}

void MouseDrawingSplineShapeVisualizer::Update() {
    if (!_mouseDrawing || !_splineShapeController) {
        return;
    }
    auto& spline = *_splineShapeController;
    int count = spline.PointCount();
    if (count < 2) {
        return;
    }
    Vec2 finger = GetTransform().InverseTransformPoint(_mouseDrawing->TouchPosition());
    // The end is compared with the point before it, since the end itself is being moved. With 5
    // points, index 4 moves only while the finger is more than 0.05 from index 3; fewer than 2
    // points would leave no such neighbour.
    if (Distance(finger, spline.GetPosition(count - 2)) > kMinStep) {
        try {
            spline.SetPosition(count - 1, finger);
        } catch (const eng::SplinePointError&) {
            // Too close to a neighbour: the end stays where it was.
        }
    }
}

void MouseDrawingSplineShapeVisualizerPositionSetup::Describe(eng::Fields& fields) {
    fields.Add("splineShapeController", _splineShapeController);
}

void MouseDrawingSplineShapeVisualizerPositionSetup::SetupPositions(const std::vector<Vec2>& positions) {
    if (!_splineShapeController) {
        _splineShapeController = GetComponent<eng::SplineShape>();
    }
    auto& spline = *_splineShapeController;
    spline.Clear();
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. Five
    // positions give at most 4 spline points, and one gives none.
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        try {
            spline.InsertPointAt(spline.PointCount(), GetTransform().InverseTransformPoint(positions[i]));
        } catch (const eng::SplinePointError&) {
        }
    }
}

}  // namespace lv
