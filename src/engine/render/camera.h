#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace eng {

class Graphics;

/// An orthographic view of the world. It draws into the game area of the screen, or into a target texture.
/// Its object's position is the centre of the view and its rotation turns the view; scale is ignored.
///
/// Screen positions are in pixels of what it draws into: game-area pixels for a screen camera (origin top-left,
/// y down; the pointer's positions are given so), the texture's pixels for one with a target texture.
class Camera final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Half the view's height in world units.
    [[nodiscard]] float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    [[nodiscard]] Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    /// Lower depths draw first.
    [[nodiscard]] int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    /// Bit n set: objects on layer n are drawn. All by default.
    [[nodiscard]] int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    [[nodiscard]] bool SeesLayer(int layer) const;
    /// Fill the view with the background colour before drawing (off for a camera drawn over another).
    [[nodiscard]] bool ClearsBackground() const { return _clearBackground; }
    void SetClearsBackground(bool clear) { _clearBackground = clear; }

    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }
    [[nodiscard]] const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }

    /// Where it draws, in pixels of its target: the game area within the window's picture, or the whole
    /// target texture.
    [[nodiscard]] Rect PixelRect() const;
    /// Width over height of the view.
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] float PixelsPerUnit() const;
    /// The world rectangle it sees (its bounds when turned).
    [[nodiscard]] Rect VisibleWorldRect() const;

    [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen) const;
    [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const;
    /// Viewport positions: (0, 0) at the view's top-left, (1, 1) at its bottom-right.
    [[nodiscard]] Vec2 ViewportToWorld(Vec2 viewport) const;
    [[nodiscard]] Vec2 WorldToViewport(Vec2 world) const;
    /// World to screen positions as a matrix.
    [[nodiscard]] Matrix2D WorldToScreenMatrix() const;

    /// Draws now into its target (also while disabled): for a one-off picture into a texture.
    void Render();

private:
    [[nodiscard]] Graphics* FindGraphics() const;

    float _orthographicSize = 5;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int _depth = 0;
    int _cullingMask = -1;
    bool _clearBackground = true;
    std::shared_ptr<RenderTexture> _target;
};

}  // namespace eng
