#pragma once

#include "engine/scene/component.h"

namespace lv {

/// The level's solution line, hidden until the hint shows it. Its object carries the line's edge collider, from
/// which the level context measures the ink allowance.
class SolutionHint final : public eng::Component {
public:
    /// Switches the line's object on.
    void Show();
    /// Switches the line's object off.
    void Hide();
};

}  // namespace lv
