#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/scene/color_target.h"
#include "engine/scene/component.h"

namespace eng {

/// The base of everything drawn in the world by a component: sprites, lines, and the like of spline shapes
/// and particles. While active and enabled it is drawn by every camera whose culling mask holds its object's
/// layer, in the order of `DrawKey`: sorting layer, order in the layer, the transform's z, creation order.
///
/// A derived component adds its triangles, in world units, in `Render`; the key from `Key()` places them.
/// One that overrides `Describe`, `Awake`, `OnEnable` or `OnDisable` calls the base's first.
class Renderer : public Component, public IColorTarget {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Adds this renderer's triangles for the camera that draws now.
    virtual void Render(RenderContext& context) = 0;

    [[nodiscard]] const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string name) { _sortingLayer = std::move(name); }
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Where this renderer's triangles go in the drawing order.
    [[nodiscard]] DrawKey Key(const Graphics& graphics) const;

private:
    friend class Graphics;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    uint64_t _sequence = 0;
    bool _reportedFailure = false;
};

}  // namespace eng
