#pragma once

#include <array>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

enum class SpriteDrawMode {
    /// The sprite at its own size, scaled by the transform.
    Simple,
    /// Nine-slice: drawn at `size`, with the sprite's borders kept at their own size and the rest stretched.
    Sliced,
};
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::array values{std::pair{SpriteDrawMode::Simple, "Simple"},
                                       std::pair{SpriteDrawMode::Sliced, "Sliced"}};
};

/// Draws a sprite at its object, tinted, optionally mirrored about the object's origin.
class SpriteRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Render(RenderContext& context) override;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    [[nodiscard]] Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    [[nodiscard]] bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    [[nodiscard]] bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    [[nodiscard]] SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    /// The drawn size in local units when sliced.
    [[nodiscard]] Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }

    /// The drawn rectangle in the object's local space (before mirroring).
    [[nodiscard]] Rect LocalBounds() const;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color;
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vec2 _size{1, 1};
};

}  // namespace eng
