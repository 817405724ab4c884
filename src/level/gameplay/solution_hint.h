#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace lv {

/// The level's solution line, hidden until the hint shows it: a spline shape with an edge collider, from which the
/// level context measures the ink allowance.
class SolutionHint final : public eng::Component {
public:
    /// Switches the line's object on.
    void Show();
    /// Switches the line's object off.
    void Hide();
    /// Rebuilds the line's spline from `points`, each inserted at the front, so that the spline holds them in
    /// reverse order; nothing happens when the object has no spline shape.
    void SetPoints(const std::vector<eng::Vec2>& points);
    /// The line in world points, as its edge collider holds it; empty when that has fewer than two.
    [[nodiscard]] std::vector<eng::Vec2> WorldPoints() const;
};

}  // namespace lv
