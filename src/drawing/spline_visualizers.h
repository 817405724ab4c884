#pragma once

#include <vector>

#include "drawing/mouse_drawing.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace eng {
class SplineShape;
}

namespace lv {

/// Grows the spline-shaped sprite on its own object along the stroke of a capture: each new point more than 0.05
/// from the spline's end is appended, and the spline's last point follows the finger. The level editor binds it to
/// a capture while a landscape piece is drawn, and to none afterwards, when the spline keeps its shape.
class MouseDrawingSplineShapeVisualizer final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Binds to another capture, or to none.
    void SetMouseDrawing(eng::Ref<MouseDrawing> mouseDrawing);

private:
    void Append(eng::Vec2 local);

    eng::Ref<MouseDrawing> _mouseDrawing;
    std::vector<eng::Subscription> _disposable;
    eng::Ref<eng::SplineShape> _splineShapeController;
};

/// Rebuilds the spline-shaped sprite on its own object from world points, dropping the live tail.
class MouseDrawingSplineShapeVisualizerPositionSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void SetupPositions(const std::vector<eng::Vec2>& positions);

private:
    eng::Ref<eng::SplineShape> _splineShapeController;
};

}  // namespace lv
