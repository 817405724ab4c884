/*
 * Converts between anchor-based rectangles and the transform, canvas and screen spaces. Positions
 * and sizes are stored relative to the parent's anchors, and the setters keep the values derived
 * from them in step. The rectangle queries push the local corners through a matrix and return an
 * upright box around them.
 */
#include "engine/widgets/rect_transform.h"

#include <algorithm>

#include "engine/widgets/canvas.h"

namespace eng {

// Reads the enum as a 3 by 3 table, row by row from the top: value 5 is column 2, row 1, giving
// {1, 0.5}. Reordering the enum would break this.
Vec2 AlignmentFraction(Alignment alignment) {
    int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.f - static_cast<float>(index / 3) * 0.5f};
}

// All four corners are needed, since under rotation any of them can be the extreme one.
Rect TransformBounds(const Matrix2D& matrix, Rect rect) {
    Vec2 corners[4] = {matrix.Apply(rect.Min()), matrix.Apply({rect.x + rect.width, rect.y}), matrix.Apply(rect.Max()),
                       matrix.Apply({rect.x, rect.y + rect.height})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Rectangles that do not meet give a size of 0, never a negative one.
Rect Intersection(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void RectTransform::Describe(Fields& fields) {
    fields.Add("anchorMin", _anchorMin);
    fields.Add("anchorMax", _anchorMax);
    fields.Add("pivot", _pivot);
    fields.Add("anchoredPosition", _anchoredPosition);
    fields.Add("sizeDelta", _sizeDelta);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    // Until the first layout there is no valid _reference, so the position is only stored.
    if (_laidOut) {
        _written = _reference + position;
        GetTransform().SetLocalPosition(_written);
    }
}

// With a parent of 200, anchors 0 and 1 and size 150, the delta is 150 - 200 = -50. It relies on
// _parentSize being current.
void RectTransform::SetSize(int axis, float size) {
    float anchored = AxisOf(_anchorMax, axis) - AxisOf(_anchorMin, axis);
    AxisRef(_sizeDelta, axis) = size - anchored * AxisOf(_parentSize, axis);
    AxisRef(_size, axis) = size;
}

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
}

Matrix2D RectTransform::LocalToScreen() const {
    const Matrix2D& world = GetTransform().LocalToWorldMatrix();
    if (auto* canvas = _canvas.Get()) {
        // The right-hand matrix applies first: local to world, then world to screen. Without a
        // canvas the result stays in world space.
        return canvas->WorldToScreen() * world;
    }
    return world;
}

Rect RectTransform::CanvasRect() const {
    const Matrix2D& world = GetTransform().LocalToWorldMatrix();
    if (auto* canvas = _canvas.Get()) {
        return TransformBounds(canvas->WorldToCanvas() * world, LocalRect());
    }
    return TransformBounds(world, LocalRect());
}

Rect RectTransform::ScreenRect() const {
    return TransformBounds(LocalToScreen(), LocalRect());
}

}  // namespace eng
