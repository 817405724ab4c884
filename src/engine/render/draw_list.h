#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

/// A colour with 8 bits a channel and straight alpha, as vertices carry it.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    static Color32 From(Color color);
    [[nodiscard]] Color ToColor() const;
    constexpr bool operator==(const Color32&) const = default;
};

/// One corner of a triangle. `position` is in the list's space (see `DrawList`); `uv` is the texture
/// coordinate, (0, 0) at the texture's top-left and (1, 1) at its bottom-right, each within [0, 1] (textures do
/// not repeat). Without a texture `uv` is ignored.
struct Vertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

/// Where an item stands in the drawing order: by sorting layer, then order in the layer, then depth (a larger
/// z lies further back and is drawn first), then `sequence` (lower first: renderers use their creation order).
/// Items with equal keys keep the order in which they were added.
struct DrawKey {
    int layer = 0;
    int order = 0;
    float z = 0;
    uint64_t sequence = 0;
};
[[nodiscard]] bool DrawsBefore(const DrawKey& a, const DrawKey& b);

/// Triangles waiting to be drawn, each item with a texture (or none, for flat colour), a key and an optional
/// clip rectangle. The graphics module sorts the items by key when it draws them and hands runs of items with
/// the same texture and clip to the renderer as one batch, so keep the texture and clip of neighbouring items
/// alike where the order allows.
///
/// Two kinds of list exist. A camera's world list, filled by renderers (`Renderer::Render`) and by world
/// sources (`Graphics::AddWorldSource`) while that camera draws, takes positions in world units (y up). The
/// screen list (`Graphics::Screen()`, `Graphics::AddScreenSource`), drawn over every camera, takes positions in
/// game-area pixels (origin top-left, y down). Clip rectangles are always in game-area pixels (or the target
/// texture's pixels for a camera that draws into one).
///
/// Textures are held until the list is drawn. Fill the list during the frame; it is emptied after drawing.
class DrawList {
public:
    /// Triangles given as `indices` into `vertices`, three per triangle, counted from 0.
    void AddTriangles(const DrawKey& key, std::shared_ptr<const Texture> texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, const Rect* clip = nullptr);
    /// A four-cornered quad: `corners` in order bottom-left, bottom-right, top-right, top-left (as the texture
    /// shows the picture upright); `uv` is the part of the texture mapped onto it, with its `x, y` at the
    /// texture's top-left.
    void AddQuad(const DrawKey& key, std::shared_ptr<const Texture> texture, const Vec2 (&corners)[4], Rect uv,
                 Color32 color, const Rect* clip = nullptr);

    /// Room for a mesh that the caller fills in place: `vertices` and `indices` (counted from 0 within this
    /// mesh). The spans stay valid until the next call that adds to the list.
    struct Mesh {
        std::span<Vertex> vertices;
        std::span<int> indices;
    };
    Mesh Allocate(const DrawKey& key, std::shared_ptr<const Texture> texture, size_t vertexCount, size_t indexCount,
                  const Rect* clip = nullptr);

    void Clear();
    [[nodiscard]] bool Empty() const { return _items.empty(); }
    [[nodiscard]] size_t ItemCount() const { return _items.size(); }
    [[nodiscard]] size_t VertexCount() const { return _vertices.size(); }
    [[nodiscard]] size_t IndexCount() const { return _indices.size(); }

    struct Item {
        DrawKey key;
        std::shared_ptr<const Texture> texture;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        bool clipped = false;
        Rect clip;
    };
    [[nodiscard]] const std::vector<Item>& Items() const { return _items; }
    [[nodiscard]] const std::vector<Vertex>& Vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<int>& Indices() const { return _indices; }

private:
    std::vector<Item> _items;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace eng
