#pragma once

#include <array>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/color_target.h"
#include "engine/scene/component.h"

namespace eng {

class UiSystem;

enum class CanvasMode {
    /// Drawn over every camera's picture, in game-area pixels.
    Overlay,
    /// Drawn by a camera, filling its view, sorted among the world's renderers by sorting layer and order.
    Camera,
};
template <>
struct EnumNames<CanvasMode> {
    static constexpr std::array values{std::pair{CanvasMode::Overlay, "Overlay"},
                                       std::pair{CanvasMode::Camera, "Camera"}};
};

/// The root of a tree of interface elements. Its rectangle is the whole game area, measured in canvas units:
/// the reference resolution (540 x 960) scaled to the game area, so layouts look the same at any window size
/// while the picture is drawn at the real pixel size. When the game area has another shape than the reference,
/// the shorter side keeps its reference length and the other grows.
///
/// Overlay canvases are drawn over the world by sorting order, lower first (equal orders in creation order);
/// camera canvases are drawn by their camera (the main camera when none is set). A canvas inside another
/// canvas's tree is an ordinary element of that tree. The canvas's own object transform is managed by it.
class Canvas final : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode) { _mode = mode; }
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// For camera canvases: the sorting layer among the world's renderers.
    [[nodiscard]] const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
    [[nodiscard]] Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { _referenceResolution = resolution; }
    void SetCamera(Ref<Camera> camera) { _camera = std::move(camera); }
    /// The camera that draws a camera canvas: the one set, else the main camera; empty for an overlay.
    [[nodiscard]] Ref<Camera> DrawingCamera() const;

    /// Game-area pixels per canvas unit.
    [[nodiscard]] float ScaleFactor() const { return _scaleFactor; }
    /// The canvas's size in canvas units.
    [[nodiscard]] Vec2 Size() const { return _size; }
    /// From world positions of its elements to game-area pixels (origin top-left, y down).
    [[nodiscard]] const Matrix2D& WorldToScreen() const { return _worldToScreen; }
    /// From world positions of its elements to its own space (canvas units, y up, origin at its centre).
    [[nodiscard]] const Matrix2D& WorldToCanvas() const { return _worldToCanvas; }

    /// Anchors that cover the display's safe area within this canvas: (0, 0) and (1, 1) on a desktop.
    struct Anchors {
        Vec2 min;
        Vec2 max;
    };
    [[nodiscard]] Anchors SafeAreaAnchors() const;

    /// Order among canvases of the same sorting order: creation order.
    [[nodiscard]] uint64_t Sequence() const { return _sequence; }

private:
    friend class UiSystem;

    CanvasMode _mode = CanvasMode::Overlay;
    int _sortingOrder = 0;
    std::string _sortingLayer = "Default";
    Vec2 _referenceResolution{540, 960};
    Ref<Camera> _camera;

    // Set by the layout pass.
    float _scaleFactor = 1;
    Vec2 _size{540, 960};
    Matrix2D _worldToScreen{};
    Matrix2D _worldToCanvas{};
    uint64_t _sequence = 0;
};

/// Fades, and switches the interaction of, a whole subtree: its alpha multiplies every element under it; with
/// `interactable` off no control under it reacts; with `blocksRaycasts` off pointer hits pass through every
/// element under it to what lies behind. Groups nest: alphas multiply and the flags must hold at every level.
class CanvasGroup final : public Component, public IColorTarget {
public:
    void Describe(Fields& fields) override;

    [[nodiscard]] float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    [[nodiscard]] bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    /// Only the alpha is a group's colour: white with its alpha.
    [[nodiscard]] Color GetColor() const override { return {1, 1, 1, _alpha}; }
    void SetColor(Color color) override { SetAlpha(color.a); }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace eng
