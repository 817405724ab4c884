#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace eng {

class Canvas;
class UiSystem;

/// Where something sits inside a box: text in its rectangle, children in a layout group.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<Alignment> {
    static constexpr std::array values{
        std::pair{Alignment::UpperLeft, "UpperLeft"},       std::pair{Alignment::UpperCenter, "UpperCenter"},
        std::pair{Alignment::UpperRight, "UpperRight"},     std::pair{Alignment::MiddleLeft, "MiddleLeft"},
        std::pair{Alignment::MiddleCenter, "MiddleCenter"}, std::pair{Alignment::MiddleRight, "MiddleRight"},
        std::pair{Alignment::LowerLeft, "LowerLeft"},       std::pair{Alignment::LowerCenter, "LowerCenter"},
        std::pair{Alignment::LowerRight, "LowerRight"}};
};
/// One coordinate of a vector: x for axis 0, y for axis 1.
[[nodiscard]] inline float AxisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
[[nodiscard]] inline float& AxisRef(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
/// The bounds of a rectangle carried through a matrix.
[[nodiscard]] Rect TransformBounds(const Matrix2D& matrix, Rect rect);
/// The overlap of two rectangles (empty, at zero size, when they do not meet).
[[nodiscard]] Rect Intersection(Rect a, Rect b);

/// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 bottom .. 1 top.
[[nodiscard]] Vec2 AlignmentFraction(Alignment alignment);

/// The sizes an element asks for along one axis, in canvas units: at least `min`, `preferred` when there is
/// room, and a share of what is left over in proportion to `flexible`.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

/// The rectangle of an interface element, placed inside its parent's rectangle.
///
/// Canvas units have y up. The anchors are fractions of the parent's rectangle ((0, 0) its bottom-left, (1, 1)
/// its top-right); the element's size is the distance between its anchors plus `sizeDelta`, and its pivot (a
/// fraction of its own rectangle) lies `anchoredPosition` away from the point between the anchors that the pivot
/// picks. So anchors (0.5, 0.5) with a size delta of (200, 80) give a 200 x 80 box around the parent's centre,
/// and anchors (0, 0) and (1, 1) with a size delta of (-20, -20) a box 10 units inside the parent on every side.
///
/// The element's object transform carries the result: the layout pass writes the local position, and a move of
/// the transform by other code (a tween) becomes the new anchored position. Scale and rotation are the
/// transform's own and are drawn, but layout ignores them. An object under a canvas without one gets a default
/// one (100 x 100 at its parent's centre) when first laid out; give it one in the scene file when a field refers
/// to it. Rectangles are computed once a frame by the
/// `UiSystem`, before pointer events and again before drawing; `UiSystem::ForceLayout` computes them now.
class RectTransform final : public Component {
public:
    void Describe(Fields& fields) override;

    [[nodiscard]] Vec2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] Vec2 Pivot() const { return _pivot; }
    [[nodiscard]] Vec2 AnchoredPosition() const { return _anchoredPosition; }
    [[nodiscard]] Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 anchor) { _anchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }
    /// Also moves the transform at once when the element has been laid out.
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size) { _sizeDelta = size; }
    /// Makes the element this wide (axis 0) or high (axis 1) with its current anchors and parent.
    void SetSize(int axis, float size);
    /// Anchors at the parent's corners and a size delta of zero: the element covers its parent.
    void Stretch();

    /// The computed size in canvas units (of the element's own, unscaled space).
    [[nodiscard]] Vec2 Size() const { return _size; }
    /// The rectangle in the element's own space: its pivot is at the origin.
    [[nodiscard]] Rect LocalRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
    /// The bounds of the drawn rectangle in its root canvas's space (canvas units, y up, origin at the canvas's
    /// centre), with scale and rotation applied.
    [[nodiscard]] Rect CanvasRect() const;
    /// The bounds of the drawn rectangle in game-area pixels (origin top-left, y down).
    [[nodiscard]] Rect ScreenRect() const;
    /// From the element's own space to game-area pixels, as drawn.
    [[nodiscard]] Matrix2D LocalToScreen() const;
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const { return LocalRect().Contains(ScreenToLocal(screen)); }

    /// The root canvas it belongs to, when it has been laid out under one.
    [[nodiscard]] Ref<Canvas> GetCanvas() const { return _canvas; }
    /// This frame's layout has reached it.
    [[nodiscard]] bool IsLaidOut() const { return _laidOut; }
    /// The sizes it asked for along an axis in the last layout pass.
    [[nodiscard]] const LayoutSizes& AskedSizes(int axis) const { return _asked[axis]; }

private:
    friend class UiSystem;
    friend class Canvas;
    friend class LayoutGroup;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};

    // Results of the layout pass.
    Vec2 _size{};
    Vec2 _parentSize{};
    Vec2 _reference{};  // the point between the anchors that the pivot picks, in the parent's space
    Vec2 _written{};    // the local position last written to the transform
    bool _laidOut = false;
    bool _fitted[2] = {false, false};  // a content size fitter sets the size along the axis
    bool _ignoreLayout = false;
    LayoutSizes _asked[2];
    Ref<Canvas> _canvas;
};

}  // namespace eng
