/*
 * Ties objects to line renderers in both directions. FollowLineSide reads the line's points in
 * LateUpdate and places its own object by them, while LineFollow writes the line's end points in
 * Update from the position of a target. Both measure an offset once in Start, so the authored
 * arrangement holds when following begins, and both do nothing while their line is unset or has
 * too few points.
 */
#include "level/objects/line_ties.h"

#include <cmath>

#include "core/helpers/math_help.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/transform.h"

namespace lv {

using eng::Vec2;

void FollowLineSide::Describe(eng::Fields& fields) {
    fields.Add("lineRenderer", _lineRenderer);
    fields.Add("back", _back);
    fields.Add("mirror", _mirror);
    fields.Add("anchor", _anchor);
    fields.Add("view", _view);
}

// P1 and P2 index without checking, so callers first make sure that the line exists and has two
// points. With five points they read 0 and 1, or 4 and 3 when _back is set.
Vec2 FollowLineSide::P1() const {
    int count = _lineRenderer->PositionCount();
    return _lineRenderer->GetPosition(_back ? count - 1 : 0);
}

Vec2 FollowLineSide::P2() const {
    int count = _lineRenderer->PositionCount();
    return _lineRenderer->GetPosition(_back ? count - 2 : 1);
}

void FollowLineSide::Start() {
    if (_lineRenderer && _lineRenderer->PositionCount() >= 2) {
        // Measured from P1 even in mirror mode, and the same shift is later used on either side.
        _shift = GetTransform().Position() - P1();
    }
}

void FollowLineSide::LateUpdate() {
    if (!_lineRenderer || _lineRenderer->PositionCount() < 2) {
        return;
    }
    Vec2 p1 = P1();
    Vec2 p2 = P2();
    bool otherSide = _mirror && _anchor && _anchor->GetTransform().LocalPosition().x > 0;
    if (otherSide) {
        // The direction points out of the line, past the point being ridden. With p1 at (0, 0) and
        // p2 at (3, 0), riding p1 faces (-3, 0) and riding p2 faces (3, 0).
        Place(p2, p2 - p1);
    } else {
        Place(p1, p1 - p2);
    }
    if (_mirror && _view) {
        // Upside down on the other end, so that what hangs there still hangs down.
        auto& view = _view->GetTransform();
        Vec2 scale = view.LocalScale();
        view.SetLocalRotation(0);
        // The absolute value makes this repeatable each frame: a y scale of 1 becomes -1 and stays
        // there, where plain negation would flicker.
        view.SetLocalScale({scale.x, otherSide ? -std::abs(scale.y) : std::abs(scale.y)});
    }
}

void FollowLineSide::Place(Vec2 at, Vec2 direction) {
    auto& transform = GetTransform();
    // The shift is added as measured and does not turn with the line.
    transform.SetPosition(at + _shift);
    transform.SetZ(0);
    transform.SetRotation(MathHelp::RotationTo2D(direction));
}

void LineFollow::Describe(eng::Fields& fields) {
    fields.Add("lineRenderer", _lineRenderer);
    fields.Add("target", _target);
    fields.Add("mirror", _mirror);
}

Vec2 LineFollow::TargetPoint() const {
    Vec2 target = _target->GetTransform().Position();
    return _lineRenderer->GetTransform().LocalToWorldMatrix().ApplyVector(target);
}

void LineFollow::Start() {
    if (_lineRenderer && _target && _lineRenderer->PositionCount() > 0) {
        // Chosen so that TargetPoint plus the offset gives the last point back: with that point at
        // (2, 1) and TargetPoint at (2, 3), the offset is (0, -2) and the line does not jump on
        // the first Update.
        _offset = _lineRenderer->GetPosition(_lineRenderer->PositionCount() - 1) - TargetPoint();
    }
}

void LineFollow::Update() {
    if (!_lineRenderer || !_target || _lineRenderer->PositionCount() == 0) {
        return;
    }
    int last = _lineRenderer->PositionCount() - 1;
    Vec2 tied = TargetPoint() + _offset;
    if (!_mirror) {
        _lineRenderer->SetPosition(last, tied);
        return;
    }
    bool targetOnTheLeft = _lineRenderer->GetTransform().Position().x > _target->GetTransform().Position().x;
    // With the line at x = 0 and the target at x = -1, the last point is tied and point 0 goes to
    // the origin; at x = 1 they swap. Points in between are left alone.
    _lineRenderer->SetPosition(targetOnTheLeft ? last : 0, tied);
    _lineRenderer->SetPosition(targetOnTheLeft ? 0 : last, {});
}

}  // namespace lv
