/*
 * Turns a sprite and its object's transform into a textured mesh: one quad in Simple mode, a grid
 * of three by three quads in Sliced mode. Render asks the sprite for a texture that suits the
 * on-screen scale, takes the unmirrored rectangle from LocalBounds, then mirrors and transforms
 * the grid's corners itself and writes them into space reserved in the context's draw list.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace eng {

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("sprite", _sprite);
    fields.Add("color", _color);
    fields.Add("flipX", _flipX);
    fields.Add("flipY", _flipY);
    fields.Add("drawMode", _drawMode);
    fields.Add("size", _size);
}

// With no sprite the rectangle is empty. A size of 2 by 1 with pivot (0.5, 0.5) gives x -1, y
// -0.5, so the pivot lies at the local origin.
Rect SpriteRenderer::LocalBounds() const {
    if (_sprite == nullptr) {
        return {};
    }
    Vec2 size = _drawMode == SpriteDrawMode::Sliced ? _size : _sprite->Size();
    Vec2 pivot = _sprite->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Render(RenderContext& context) {
    if (_sprite == nullptr || _color.a <= 0) {
        return;
    }
    const Matrix2D& toWorld = GetTransform().LocalToWorldMatrix();
    // The longer transformed axis decides, so a scale of (2, 3) asks for a texture sharp enough
    // for 3.
    float objectScale = std::max(Vec2{toWorld.a, toWorld.b}.Length(), Vec2{toWorld.c, toWorld.d}.Length());
    float rasterScale = context.pixelsPerUnit * objectScale / _sprite->PixelsPerUnit();
    std::shared_ptr<const Texture> texture = _sprite->TextureFor(rasterScale);
    if (texture == nullptr || !std::isfinite(rasterScale) || rasterScale <= 0) {
        return;
    }
    Rect bounds = LocalBounds();
    Vec2 mirror{_flipX ? -1.f : 1.f, _flipY ? -1.f : 1.f};
    // Mirroring comes before the transform and turns about the local origin, so with an off-centre
    // pivot the picture swaps sides.
    auto place = [&](float x, float y) { return toWorld.Apply({x * mirror.x, y * mirror.y}); };
    Color32 color = Color32::From(_color);
    DrawKey key = Key(context.graphics);

    // Edges along each axis, in local units, and the texture coordinates at them (v counts from the top).
    float x0 = bounds.x;
    float x1 = bounds.x + bounds.width;
    float y0 = bounds.y;
    float y1 = bounds.y + bounds.height;
    std::array<float, 4> xs{x0, x1};
    std::array<float, 4> ys{y0, y1};
    std::array<float, 4> us{0, 1};
    std::array<float, 4> vs{1, 0};
    int columns = 1;
    int rows = 1;
    if (_drawMode == SpriteDrawMode::Sliced) {
        const SpriteBorder& border = _sprite->Border();
        Vec2 pixels = _sprite->PixelSize();
        float ppu = _sprite->PixelsPerUnit();
        float left = border.left / ppu;
        float right = border.right / ppu;
        float bottom = border.bottom / ppu;
        float top = border.top / ppu;
        // Borders wider than the drawn size shrink together.
        float fitX = left + right > std::fabs(bounds.width) ? std::fabs(bounds.width) / (left + right) : 1;
        // Each axis has its own factor: borders of 0.6 and 0.6 in a height of 0.9 give 0.75, so
        // both become 0.45 and the middle row has no height.
        float fitY = bottom + top > std::fabs(bounds.height) ? std::fabs(bounds.height) / (bottom + top) : 1;
        xs = {x0, x0 + left * fitX, x1 - right * fitX, x1};
        ys = {y0, y0 + bottom * fitY, y1 - top * fitY, y1};
        // Texture coordinates use the full borders even when the drawn ones shrink.
        us = {0, border.left / pixels.x, 1 - border.right / pixels.x, 1};
        vs = {1, 1 - border.bottom / pixels.y, border.top / pixels.y, 0};
        columns = 3;
        rows = 3;
    }

    DrawList::Mesh mesh = context.list.Allocate(key, texture, static_cast<size_t>((columns + 1) * (rows + 1)),
                                                static_cast<size_t>(columns * rows * 6));
    size_t v = 0;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            auto cx = static_cast<size_t>(column);
            auto cy = static_cast<size_t>(row);
            mesh.vertices[v++] = {place(xs[cx], ys[cy]), color, {us[cx], vs[cy]}};
        }
    }
    size_t i = 0;
    int stride = columns + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int a = row * stride + column;
            // Two triangles sharing a diagonal; the middle quad of a sliced sprite has a = 5 and
            // stride 4, giving 5, 6, 10 and 5, 10, 9.
            int quad[6] = {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride};
            for (int corner : quad) {
                mesh.indices[i++] = corner;
            }
        }
    }
}

}  // namespace eng
