/*
 * Moves a content rectangle inside a viewport by changing its anchored position, in answer to
 * drags, wheel steps and a glide that runs each frame. The limits come from GetBounds, which puts
 * both rectangles into the viewport's space, and CalculateOffset, which turns them into the
 * correction that brings the content back to an edge. Drag events place the content themselves and
 * soften that correction. LateUpdate measures the drag's speed, spends it on gliding or springing
 * back after release, and compares positions between frames to tell listeners of a move, whoever
 * made it.
 */
#include "engine/widgets/scroll_area.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"

namespace eng {

namespace {

/// A critically damped spring towards `target`, as far as `dt` takes it; `velocity` carries over.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has passed the target from either side; pinning the output there also
    // makes the velocity zero, so the spring does not swing through.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

/// How far content pulled `overStretch` past an edge is drawn past it: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // Approaches viewSize without reaching it and keeps the sign of the pull: 100 units past the
    // edge of a 200 unit view give (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

}  // namespace

void ScrollArea::Describe(Fields& fields) {
    fields.Add("content", _content);
    fields.Add("viewport", _viewport);
    fields.Add("horizontal", _horizontal);
    fields.Add("vertical", _vertical);
    fields.Add("elasticity", _elasticity);
    fields.Add("inertia", _inertia);
    fields.Add("decelerationRate", _decelerationRate);
    fields.Add("scrollSensitivity", _scrollSensitivity);
}

void ScrollArea::Awake() {
    EnsureMask();
}

void ScrollArea::EnsureMask() {
    GameObject& viewport = Viewport().Object();
    if (!viewport.GetComponent<Mask>()) {
        viewport.AddComponent<Mask>();
    }
}

void ScrollArea::SetViewport(Ref<RectTransform> viewport) {
    _viewport = std::move(viewport);
    EnsureMask();
}

// Although const, this adds a RectTransform to the object when there is neither a set viewport nor
// one of its own.
RectTransform& ScrollArea::Viewport() const {
    if (auto* viewport = _viewport.Get()) {
        return *viewport;
    }
    auto own = GetComponent<RectTransform>();
    if (!own) {
        own = Object().AddComponent<RectTransform>();
    }
    return *own.Get();
}

// Without content both results are the view, so callers find nothing to correct and nothing
// hidden.
void ScrollArea::GetBounds(Bounds& view, Bounds& content) const {
    RectTransform& viewport = Viewport();
    Rect viewRect = viewport.LocalRect();
    view = {viewRect.Min(), viewRect.Max()};
    RectTransform* moved = _content.Get();
    if (moved == nullptr) {
        content = view;
        return;
    }
    // Read right to left: content space to world, then world to viewport, so the content's own
    // scale and rotation count towards its bounds.
    Matrix2D toView = viewport.GetTransform().WorldToLocalMatrix() * moved->GetTransform().LocalToWorldMatrix();
    Rect contentRect = TransformBounds(toView, moved->LocalRect());
    content = {contentRect.Min(), contentRect.Max()};
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = AxisOf(view.Size(), axis) - AxisOf(content.Size(), axis);
        // A view 200 high and content 120 high leave an excess of 80: with pivot y 1 it all goes
        // below, so the content rests at the top, and with 0.5 it is split 40 and 40.
        if (excess > 0) {
            float pivot = AxisOf(moved->Pivot(), axis);
            AxisRef(content.min, axis) -= excess * pivot;
            AxisRef(content.max, axis) += excess * (1 - pivot);
        }
    }
}

// One correction per axis is enough, since GetBounds makes the content at least as large as the
// view. With a view of 0 to 200 and content of -300 to 200, a delta of 350 puts the lower edge at
// 50 and gives an offset of -50. Disabled axes stay at zero.
Vec2 ScrollArea::CalculateOffset(Vec2 delta) const {
    Bounds view;
    Bounds content;
    GetBounds(view, content);
    Vec2 offset{};
    bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        float min = AxisOf(content.min, axis) + AxisOf(delta, axis);
        float max = AxisOf(content.max, axis) + AxisOf(delta, axis);
        if (min > AxisOf(view.min, axis)) {
            AxisRef(offset, axis) = AxisOf(view.min, axis) - min;
        } else if (max < AxisOf(view.max, axis)) {
            AxisRef(offset, axis) = AxisOf(view.max, axis) - max;
        }
    }
    return offset;
}

void ScrollArea::SetContentPosition(Vec2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    Vec2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

void ScrollArea::OnPotentialDrag(const PointerEventData& event) {
    // Stops a glide; content past an edge still springs back until the drag begins.
    _velocity = {};
}

void ScrollArea::OnBeginDrag(const PointerEventData& event) {
    if (!_content) {
        return;
    }
    _dragging = true;
    _pointerStart = Viewport().ScreenToLocal(event.pressPosition);  // the content keeps to the finger
    _contentStart = _content->AnchoredPosition();
}

void ScrollArea::OnDrag(const PointerEventData& event) {
    if (!_dragging || !_content) {
        return;
    }
    // Worked out from the start of the drag rather than added up per event, so softening at an
    // edge does not build up and pulling back retraces the same path.
    Vec2 position = _contentStart + (Viewport().ScreenToLocal(event.position) - _pointerStart);
    Vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    Bounds view;
    Bounds content;
    GetBounds(view, content);
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisOf(offset, axis) != 0) {
            // The position is now at the edge and the offset points inwards, so subtracting puts a
            // reduced part of the pull back outside: an offset of -100 in a 200 unit view leaves
            // the content about 43 past the edge.
            AxisRef(position, axis) -= RubberDelta(AxisOf(offset, axis), AxisOf(view.Size(), axis));
        }
    }
    SetContentPosition(position);
}

void ScrollArea::OnEndDrag(const PointerEventData& event) {
    // The velocity is kept, and LateUpdate carries on from it.
    _dragging = false;
}

void ScrollArea::OnScroll(const PointerEventData& event) {
    if (!_content) {
        return;
    }
    Vec2 steps = event.scrollDelta;
    Vec2 position = _content->AnchoredPosition();
    if (_vertical) {
        position.y -= steps.y * _scrollSensitivity;  // turning the wheel away shows what lies above
    }
    if (_horizontal) {
        // When only horizontal scrolling is on, a mostly vertical wheel step moves the content
        // sideways, so a plain wheel works there too.
        float across = _vertical || std::fabs(steps.x) >= std::fabs(steps.y) ? -steps.x : steps.y;
        position.x += across * _scrollSensitivity;
    }
    // Wheel steps stop hard at the edge, with no stretch.
    position += CalculateOffset(position - _content->AnchoredPosition());
    _velocity = {};
    SetContentPosition(position);
}

void ScrollArea::LateUpdate() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    float dt = GetEngine().GetTime().UnscaledDeltaTime();
    // A zero step would divide by zero in the speed measurement below.
    if (dt > 0) {
        Vec2 offset = CalculateOffset({});
        Vec2 position = content->AnchoredPosition();
        bool moving = offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0;
        if (!_dragging && moving) {
            bool enabled[2] = {_horizontal, _vertical};
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = AxisRef(_velocity, axis);
                if (!enabled[axis]) {
                    speed = 0;
                } else if (AxisOf(offset, axis) != 0) {
                    float& at = AxisRef(position, axis);
                    // The target is found afresh each frame from the remaining offset, and the
                    // glide's speed carries over into the spring.
                    at = SmoothDamp(at, at + AxisOf(offset, axis), speed, _elasticity, dt);
                    if (std::fabs(speed) < 1) {
                        speed = 0;
                    }
                } else if (_inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, a speed of 1000 falls to 135 after one second, however many frames
                    // that took.
                    speed *= std::pow(_decelerationRate, dt);
                    if (std::fabs(speed) < 1) {
                        speed = 0;
                    }
                    AxisRef(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            SetContentPosition(position);
        }
        // Blending over frames evens out jerky input, with a weight of 0.2 at a dt of 0.02.
        // Holding still lets the speed fade, so a late release does not fling the content. The
        // first frame has no earlier position to measure from.
        if (_dragging && _inertia && _hasPrevious) {
            Vec2 now = (content->AnchoredPosition() - _previousPosition) / dt;
            _velocity = Lerp(_velocity, now, std::min(1.f, dt * 10));
        }
    }
    Vec2 current = content->AnchoredPosition();
    if (_hasPrevious && current != _previousPosition) {
        _changed.OnNext(NormalizedPosition());
    }
    // Stores the position read before the listeners ran, so a move made by a listener is reported
    // next frame.
    _previousPosition = current;
    _hasPrevious = true;
}

Vec2 ScrollArea::NormalizedPosition() const {
    Bounds view;
    Bounds content;
    GetBounds(view, content);
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
        float before = AxisOf(view.min, axis) - AxisOf(content.min, axis);
        // View 0 to 200 and content -150 to 350 hide 300 with 150 below, giving 0.5. Stretched
        // content can give values outside 0 to 1; with nothing to scroll the result is just 0 or
        // 1, which avoids dividing by almost zero.
        AxisRef(result, axis) = hidden <= 0.001f ? (before > 0 ? 1.f : 0.f) : before / hidden;
    }
    return result;
}

// The inverse of NormalizedPosition for one axis. It bypasses SetContentPosition, so it also works
// on an axis the user cannot scroll, and the value is not clamped.
void ScrollArea::SetNormalized(int axis, float value) {
    RectTransform* moved = _content.Get();
    if (moved == nullptr) {
        return;
    }
    Bounds view;
    Bounds content;
    GetBounds(view, content);
    float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
    float wantedMin = AxisOf(view.min, axis) - value * hidden;
    Vec2 position = moved->AnchoredPosition();
    // In that same example a value of 0.25 wants the lower edge at -75, so the content moves up by
    // 75.
    AxisRef(position, axis) += wantedMin - AxisOf(content.min, axis);
    AxisRef(_velocity, axis) = 0;
    if (position != moved->AnchoredPosition()) {
        moved->SetAnchoredPosition(position);
    }
}

void ScrollArea::SetNormalizedPosition(Vec2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollArea::SetVerticalNormalizedPosition(float position) {
    SetNormalized(1, position);
}

void ScrollArea::SetHorizontalNormalizedPosition(float position) {
    SetNormalized(0, position);
}

}  // namespace eng
