#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace eng {
class LineRenderer;
}

namespace lv {

/// Rides on one end of a line renderer, keeping the offset it had when it started and turning along the line's
/// last segment: a sign on a rope, a leaf at the end of a vine. In mirror mode the side is chosen by `anchor`'s
/// local x, and `view` is flipped upside down on the other end so that it hangs the right way up.
class FollowLineSide final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;
    void LateUpdate() override;

    /// The end it rides on and that end's neighbour, as the line renderer stores them.
    [[nodiscard]] eng::Vec2 P1() const;
    [[nodiscard]] eng::Vec2 P2() const;

private:
    void Place(eng::Vec2 at, eng::Vec2 direction);

    eng::Ref<eng::LineRenderer> _lineRenderer;
    bool _back = false;  // ride on the last end instead of the first
    bool _mirror = false;
    eng::Ref<eng::GameObject> _anchor;
    eng::Ref<eng::GameObject> _view;
    eng::Vec2 _shift;  // from the end point, measured at start
};

/// Keeps the last point of a line renderer on a target, at the offset it had when it started: a rope tied to
/// something that moves. In mirror mode the line is tied from whichever end faces the target, the other end
/// staying at the line's own origin.
class LineFollow final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    /// The target's position carried through the line renderer's axes.
    [[nodiscard]] eng::Vec2 TargetPoint() const;

    eng::Ref<eng::LineRenderer> _lineRenderer;
    eng::Ref<eng::GameObject> _target;
    bool _mirror = false;
    eng::Vec2 _offset;  // measured at start
};

/// Marks a line renderer as one that the game may cut; it holds no state of its own.
class LineBreaker final : public eng::Component {};

}  // namespace lv
