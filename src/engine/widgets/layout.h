#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/widgets/rect_transform.h"

namespace eng {

/// A component that asks for a size: texts, images and layout groups. Where an object has several, each value
/// is the largest any of them asks; a `LayoutElement` overrides them.
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    /// Axis 0 is the width, 1 the height. When the height is asked, the element's width is already set.
    virtual LayoutSizes GetLayoutSizes(int axis) = 0;
};

/// Overrides the sizes an element asks for (a negative value leaves that one alone), or takes it out of its
/// parent's layout group altogether.
class LayoutElement final : public Component {
public:
    void Describe(Fields& fields) override;

    [[nodiscard]] bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    void SetMin(int axis, float value) { (axis == 0 ? _minWidth : _minHeight) = value; }
    void SetPreferred(int axis, float value) { (axis == 0 ? _preferredWidth : _preferredHeight) = value; }
    void SetFlexible(int axis, float value) { (axis == 0 ? _flexibleWidth : _flexibleHeight) = value; }
    /// Applies the overrides to sizes found on the object.
    [[nodiscard]] LayoutSizes Override(int axis, LayoutSizes sizes) const;

private:
    bool _ignoreLayout = false;
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
template <>
struct EnumNames<FitMode> {
    static constexpr std::array values{std::pair{FitMode::Unconstrained, "Unconstrained"},
                                       std::pair{FitMode::MinSize, "MinSize"},
                                       std::pair{FitMode::PreferredSize, "PreferredSize"}};
};

/// Sizes its own element to what its content asks for (its layout group's children, its text), per axis.
class ContentSizeFitter final : public Component {
public:
    void Describe(Fields& fields) override;
    [[nodiscard]] FitMode Fit(int axis) const { return axis == 0 ? _horizontalFit : _verticalFit; }
    void SetFit(int axis, FitMode mode) { (axis == 0 ? _horizontalFit : _verticalFit) = mode; }

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

/// Space kept free inside a layout group's rectangle, in canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    void Describe(Fields& fields);
    [[nodiscard]] float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    [[nodiscard]] float Start(int axis) const { return axis == 0 ? left : top; }
};

/// Places the active children of its element (those not ignoring layout), in sibling order, and asks for the
/// size they need. Positions along an axis are measured from the rectangle's left or top edge.
class LayoutGroup : public Component, public ILayoutSource {
public:
    void Describe(Fields& fields) override;

    /// Sets the children's sizes and positions along one axis; the group's own size on that axis is known.
    virtual void Arrange(int axis) = 0;
    /// Whether it sets its children's size along the axis (else they keep their own).
    [[nodiscard]] virtual bool ControlsChildSize(int axis) const = 0;

    [[nodiscard]] const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    [[nodiscard]] Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment) { _childAlignment = alignment; }

protected:
    [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;
    [[nodiscard]] RectTransform& Own() const;
    /// Where content of `required` length starts along the axis when aligned within the padded rectangle.
    [[nodiscard]] float StartOffset(int axis, float required) const;
    /// The fraction of free space before the content along the axis, counted from the left or top.
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    /// Places a child: `position` from the group's left or top edge, `size` along the axis.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
    /// The child's own size along the axis, as its anchors and size delta give it within this group.
    [[nodiscard]] float ChildOwnSize(const RectTransform& child, int axis) const;

    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
};

/// Children in a row or a column, with spacing between them.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    LayoutSizes GetLayoutSizes(int axis) override;
    void Arrange(int axis) override;
    [[nodiscard]] bool ControlsChildSize(int axis) const override {
        return axis == 0 ? _controlChildWidth : _controlChildHeight;
    }

    [[nodiscard]] float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    /// The group sets the children's width or height from their layout sizes; otherwise it keeps their own.
    void SetControlChildSize(int axis, bool control) {
        (axis == 0 ? _controlChildWidth : _controlChildHeight) = control;
    }
    /// Children share the free space as if each were at least 1 flexible.
    void SetExpandChildSize(int axis, bool expand) { (axis == 0 ? _expandChildWidth : _expandChildHeight) = expand; }

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool _vertical;
    float _spacing = 0;
    bool _controlChildWidth = true;
    bool _controlChildHeight = true;
    bool _expandChildWidth = true;
    bool _expandChildHeight = true;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumNames<GridConstraint> {
    static constexpr std::array values{std::pair{GridConstraint::Flexible, "Flexible"},
                                       std::pair{GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                       std::pair{GridConstraint::FixedRowCount, "FixedRowCount"}};
};

/// Children in cells of one size, filling rows from the top-left; as many columns as fit, or a fixed number
/// of columns or rows.
class GridLayoutGroup final : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    LayoutSizes GetLayoutSizes(int axis) override;
    void Arrange(int axis) override;
    [[nodiscard]] bool ControlsChildSize(int axis) const override { return true; }

    void SetCellSize(Vec2 size) { _cellSize = size; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    void SetConstraint(GridConstraint constraint, int count) {
        _constraint = constraint;
        _constraintCount = count;
    }

private:
    [[nodiscard]] float Extent(int axis, int cells) const;
    /// Columns and rows of cells for `count` children in the group's current size.
    void CellCounts(int count, int& columns, int& rows) const;

    Vec2 _cellSize{100, 100};
    Vec2 _spacing{};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace eng
