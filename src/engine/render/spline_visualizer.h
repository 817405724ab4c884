#pragma once

#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class BezierPath;
class LineRenderer;

/// Draws a path with the line renderer on its own object: points every `pointDistance` along it, then its last
/// vertex, in the object's own space (so the line renderer should not use world space). Redrawn whenever the path
/// changes while enabled.
class SplineVisualizer final : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Draws this path from now on (listening to it while enabled).
    void SetPath(Ref<BezierPath> path);
    void UpdateLine();

private:
    Ref<BezierPath> _path;
    float _pointDistance = 0.5f;  // world units between samples
    Ref<LineRenderer> _lineRenderer;
    Subscription _pathChanged;
};

}  // namespace eng
