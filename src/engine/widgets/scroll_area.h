#pragma once

#include "engine/reactive/observable.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/rect_transform.h"

namespace eng {

/// Scrolls its `content` (a child of its `viewport`, which is its own element unless set) by dragging
/// and by the mouse wheel, vertically and/or horizontally. Let go, the content glides on and slows down
/// (`inertia`, `decelerationRate` per second), and pulled past an edge it stretches and springs back
/// (`elasticity`: the time in seconds it takes). The viewport clips the content: it gets a `Mask` when it
/// has none. The viewport (or something in it) needs a raycast target graphic to catch drags on empty space.
/// It moves in real time, unaffected by the time scale.
class ScrollArea final : public Component, public IDragHandler, public IScrollHandler {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void LateUpdate() override;

    void OnPotentialDrag(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

    /// 0 to 1 along each axis: x 0 shows the content's left edge, y 0 its bottom edge (1 its top).
    [[nodiscard]] Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetVerticalNormalizedPosition(float position);
    void SetHorizontalNormalizedPosition(float position);
    [[nodiscard]] Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }
    /// The normalised position whenever the content moved.
    [[nodiscard]] const IObservable<Vec2>& OnValueChanged() const { return _changed; }

    [[nodiscard]] Ref<RectTransform> Content() const { return _content; }
    void SetContent(Ref<RectTransform> content) { _content = std::move(content); }
    [[nodiscard]] RectTransform& Viewport() const;
    void SetViewport(Ref<RectTransform> viewport);
    void SetDirections(bool horizontal, bool vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    [[nodiscard]] bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        [[nodiscard]] Vec2 Size() const { return max - min; }
    };
    /// The viewport's rectangle and the content's (grown to the viewport's size where it is smaller), in the
    /// viewport's space.
    void GetBounds(Bounds& view, Bounds& content) const;
    /// How far the content must move, after moving by `delta`, to lie within the viewport.
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void EnsureMask();
    void SetNormalized(int axis, float value);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 40;

    bool _dragging = false;
    Vec2 _pointerStart{};
    Vec2 _contentStart{};
    Vec2 _velocity{};
    Vec2 _previousPosition{};
    bool _hasPrevious = false;
    Subject<Vec2> _changed;
};

}  // namespace eng
