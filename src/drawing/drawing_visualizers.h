#pragma once

#include <vector>

#include "drawing/mouse_drawing.h"
#include "engine/scene/component.h"

namespace eng {
class EdgeCollider;
class LineRenderer;
}  // namespace eng

namespace lv {

/// Draws the stroke while it is drawn: exactly the point events since the line started, the release point
/// included. It only listens.
class MouseDrawingLineVisualizer final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<eng::LineRenderer> _lineRenderer;
};

/// Shows the segment that cannot be drawn, from the last fixed point to the finger, while the line is blocked.
class MouseDrawingBlockVisualizer final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<eng::LineRenderer> _lineRenderer;
    bool _lineStarted = false;
    std::vector<eng::Vec2> _points{2};
};

/// Rebuilds a line renderer from world points, dropping the live tail.
class MouseDrawingLineVisualizerPositionSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void SetupPositions(const std::vector<eng::Vec2>& positions);

private:
    eng::Ref<eng::LineRenderer> _lineRenderer;
};

/// An alternative stroke-to-collider builder: on a finished line its object moves to the stroke's centroid and its
/// edge collider takes every third point; the position setups on the same object are told the points too.
class MouseDrawingColliderBuilder final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    void TellPositionSetups(const std::vector<eng::Vec2>& points);

    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<eng::EdgeCollider> _edgeCollider;
};

}  // namespace lv
