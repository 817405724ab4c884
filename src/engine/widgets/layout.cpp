/*
 * Measures and places the children of row, column and grid groups, one axis at a time.
 * GetLayoutSizes adds up what the children need, and Arrange then divides the size the group
 * really has among them; both start from LayoutChildren, so they see the same children in the same
 * order. Arrange writes its results through SetChildAlongAxis, which turns distances from the left
 * or top edge into size deltas and anchored positions. Width must be settled before height, since
 * a flexible grid's row count depends on its current width.
 */
#include "engine/widgets/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {

void LayoutElement::Describe(Fields& fields) {
    fields.Add("ignoreLayout", _ignoreLayout);
    fields.Add("minWidth", _minWidth);
    fields.Add("minHeight", _minHeight);
    fields.Add("preferredWidth", _preferredWidth);
    fields.Add("preferredHeight", _preferredHeight);
    fields.Add("flexibleWidth", _flexibleWidth);
    fields.Add("flexibleHeight", _flexibleHeight);
}

// Zero is a real override; only negative values are skipped. The values are replaced
// independently, so a min of 80 over a preferred of 50 leaves preferred below min, which
// LinearLayoutGroup::ChildSizes evens out.
LayoutSizes LayoutElement::Override(int axis, LayoutSizes sizes) const {
    float min = axis == 0 ? _minWidth : _minHeight;
    float preferred = axis == 0 ? _preferredWidth : _preferredHeight;
    float flexible = axis == 0 ? _flexibleWidth : _flexibleHeight;
    if (min >= 0) {
        sizes.min = min;
    }
    if (preferred >= 0) {
        sizes.preferred = preferred;
    }
    if (flexible >= 0) {
        sizes.flexible = flexible;
    }
    return sizes;
}

void ContentSizeFitter::Describe(Fields& fields) {
    fields.Add("horizontalFit", _horizontalFit);
    fields.Add("verticalFit", _verticalFit);
}

void Padding::Describe(Fields& fields) {
    fields.Add("left", left);
    fields.Add("right", right);
    fields.Add("top", top);
    fields.Add("bottom", bottom);
}

void LayoutGroup::Describe(Fields& fields) {
    fields.Add("padding", _padding);
    fields.Add("childAlignment", _childAlignment);
}

// The first live RectTransform of a child decides for it: the search stops there even when that
// one ignores layout. Children without one take no room.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (auto& child : Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) {
            continue;
        }
        for (auto& component : child->Components()) {
            auto* rect = dynamic_cast<RectTransform*>(component.get());
            if (rect != nullptr && !rect->IsDestroyed()) {
                if (!rect->_ignoreLayout) {
                    children.push_back(rect);
                }
                break;
            }
        }
    }
    return children;
}

RectTransform& LayoutGroup::Own() const {
    auto rect = GetComponent<RectTransform>();
    return *rect.Get();
}

// AlignmentFraction counts y upwards while layout positions run down from the top edge, hence the
// flip.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    Vec2 fraction = AlignmentFraction(_childAlignment);
    return axis == 0 ? fraction.x : 1 - fraction.y;
}

// With size 200, padding 10 at both ends and centred content of 100, the start is 10 + (180 - 100)
// * 0.5 = 50. Content that is too long makes the difference negative, so the alignment also
// decides where it sticks out.
float LayoutGroup::StartOffset(int axis, float required) const {
    float available = AxisOf(Own().Size(), axis) - _padding.Along(axis);
    return _padding.Start(axis) + (available - required) * AlignmentOnAxis(axis);
}

// Solves the anchor formula backwards, keeping the child's anchors and pivot. In a group spanning
// -100 to 100, a child with anchors 0 and 1, pivot 0.5, position 10 and size 50 gets low = -90,
// reference = 0, size delta 50 - 200 = -150 and anchored position -90 + 25 = -65. The fields are
// written directly, so the transform itself does not move here.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    RectTransform& own = Own();
    float groupSize = AxisOf(own.Size(), axis);
    Rect local = own.LocalRect();
    // The child's lower edge in the group's space: from the left edge, or down from the top edge.
    float low = axis == 0 ? local.x + position : local.y + local.height - position - size;
    float anchorMin = AxisOf(child._anchorMin, axis);
    float anchorMax = AxisOf(child._anchorMax, axis);
    float pivot = AxisOf(child._pivot, axis);
    float reference = (axis == 0 ? local.x : local.y) + Lerp(anchorMin, anchorMax, pivot) * groupSize;
    AxisRef(child._sizeDelta, axis) = size - (anchorMax - anchorMin) * groupSize;
    AxisRef(child._anchoredPosition, axis) = low + pivot * size - reference;
}

// On a fitted axis the size comes from _asked, which must be filled in before this call; the size
// delta is not consulted there.
float LayoutGroup::ChildOwnSize(const RectTransform& child, int axis) const {
    if (child._fitted[axis]) {
        return child._asked[axis].preferred;
    }
    float groupSize = AxisOf(Own().Size(), axis);
    return (AxisOf(child._anchorMax, axis) - AxisOf(child._anchorMin, axis)) * groupSize +
           AxisOf(child._sizeDelta, axis);
}

void LinearLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Add("spacing", _spacing);
    fields.Add("controlChildWidth", _controlChildWidth);
    fields.Add("controlChildHeight", _controlChildHeight);
    fields.Add("expandChildWidth", _expandChildWidth);
    fields.Add("expandChildHeight", _expandChildHeight);
}

// A child the group does not control is rigid, with min and preferred both its own size. Expansion
// still makes it flexible, which enlarges the slot reserved for it, not the child.
void LinearLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                   float& flexible) const {
    if (!ControlsChildSize(axis)) {
        min = ChildOwnSize(child, axis);
        preferred = min;
        flexible = 0;
    } else {
        const LayoutSizes& asked = child.AskedSizes(axis);
        min = asked.min;
        preferred = std::max(asked.min, asked.preferred);
        flexible = asked.flexible;
    }
    if (axis == 0 ? _expandChildWidth : _expandChildHeight) {
        flexible = std::max(flexible, 1.f);
    }
}

LayoutSizes LinearLayoutGroup::GetLayoutSizes(int axis) {
    float padding = _padding.Along(axis);
    LayoutSizes total{padding, padding, 0};
    bool across = _vertical != (axis == 1);  // the axis runs across the row or column
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            total.min = std::max(total.min, min + padding);
            total.preferred = std::max(total.preferred, preferred + padding);
            total.flexible = std::max(total.flexible, flexible);
        } else {
            total.min += min + _spacing;
            total.preferred += preferred + _spacing;
            total.flexible += flexible;
        }
    }
    // The loop added one gap per child, one too many: children of 50 and 70 with spacing 10 and
    // total padding 20 give 20 + 60 + 80 - 10 = 150.
    if (!across && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void LinearLayoutGroup::Arrange(int axis) {
    float size = AxisOf(Own().Size(), axis);
    bool control = ControlsChildSize(axis);
    float alignment = AlignmentOnAxis(axis);
    bool across = _vertical != (axis == 1);
    auto children = LayoutChildren();
    if (across) {
        float inner = size - _padding.Along(axis);
        for (RectTransform* child : children) {
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            ChildSizes(*child, axis, min, preferred, flexible);
            // The upper bound is kept at or above min, as std::clamp requires. With inner 180, min
            // 20 and preferred 60 the slot is 60, or 180 if the child is flexible.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(size, min) : std::max(preferred, min));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = ChildOwnSize(*child, axis);
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    LayoutSizes total = GetLayoutSizes(axis);
    float position = _padding.Start(axis);
    float flexibleShare = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // A surplus of 100 over flexible values 1 and 3 gives a share of 25, so 25 and 75 extra.
        // With nothing flexible the row is aligned as one block, without its padding because
        // StartOffset adds that itself.
        if (total.flexible == 0) {
            position = StartOffset(axis, total.preferred - _padding.Along(axis));
        } else {
            flexibleShare = surplus / total.flexible;
        }
    }
    float towardsPreferred = 0;
    // Children shrink by a common fraction: size 150 between min 100 and preferred 200 puts each
    // halfway. Below min the fraction stays 0 and the content overflows. Equal totals are skipped
    // to avoid dividing by zero.
    if (total.min != total.preferred) {
        towardsPreferred = Clamp01((size - total.min) / (total.preferred - total.min));
    }
    for (RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Lerp(min, preferred, towardsPreferred) + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float own = ChildOwnSize(*child, axis);
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child does not shift
        // those after it.
        position += childSize + _spacing;
    }
}

void GridLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Add("cellSize", _cellSize);
    fields.Add("spacing", _spacing);
    fields.Add("constraint", _constraint);
    fields.Add("constraintCount", _constraintCount);
}

// Three cells of 100 with spacing 10 and total padding 20 take 20 + 110 * 3 - 10 = 340. Zero cells
// return early, as there is no trailing gap to take off.
float GridLayoutGroup::Extent(int axis, int cells) const {
    if (cells <= 0) {
        return _padding.Along(axis);
    }
    return _padding.Along(axis) + (AxisOf(_cellSize, axis) + AxisOf(_spacing, axis)) * static_cast<float>(cells) -
           AxisOf(_spacing, axis);
}

namespace {
int DivideUp(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
// The last cell needs no gap after it, so one spacing is added to the room: 320 with cells of 100
// and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that fits
// exactly.
int CellsThatFit(float size, float padding, float cell, float spacing) {
    return std::max(1, static_cast<int>(std::floor((size - padding + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    int fixed = std::max(1, _constraintCount);
    Vec2 size = Own().Size();
    if (_constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, DivideUp(count, columns));
    } else if (_constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, DivideUp(count, rows));
    } else {
        columns = CellsThatFit(size.x, _padding.Along(0), _cellSize.x, _spacing.x);
        rows = std::max(1, DivideUp(count, columns));
    }
}

LayoutSizes GridLayoutGroup::GetLayoutSizes(int axis) {
    int count = static_cast<int>(LayoutChildren().size());
    int fixed = std::max(1, _constraintCount);
    if (axis == 0) {
        int min = 1;
        int preferred = 1;
        if (_constraint == GridConstraint::FixedColumnCount) {
            min = preferred = fixed;
        } else if (_constraint == GridConstraint::FixedRowCount) {
            min = preferred = DivideUp(count, fixed);
        } else {
            // Prefers a roughly square grid: 10 children ask for 4 columns.
            preferred = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        return {Extent(0, min), Extent(0, preferred), 0};
    }
    int columns = 1;
    int rows = 1;
    CellCounts(count, columns, rows);
    if (_constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
    } else {
        // Recounted without the floor of 1 in CellCounts, so an empty grid asks for its padding
        // alone. Fixed rows are reserved even when unfilled.
        rows = DivideUp(count, columns);
    }
    float extent = Extent(1, rows);
    return {extent, extent, 0};
}

void GridLayoutGroup::Arrange(int axis) {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    int columns = 1;
    int rows = 1;
    CellCounts(count, columns, rows);
    // Only cells in use are aligned: five children with 4 fixed rows get 2 columns and fill 3
    // rows, so 3 rows count. The early return above keeps the clamp's upper bound at 1 or more.
    int usedColumns = std::clamp(columns, 1, count);
    int usedRows = std::max(1, DivideUp(count, columns));
    float required = axis == 0 ? Extent(0, usedColumns) - _padding.Along(0) : Extent(1, usedRows) - _padding.Along(1);
    float start = StartOffset(axis, required);
    float step = AxisOf(_cellSize, axis) + AxisOf(_spacing, axis);
    for (int i = 0; i < count; ++i) {
        int cell = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + step * static_cast<float>(cell),
                          AxisOf(_cellSize, axis));
    }
}

}  // namespace eng
