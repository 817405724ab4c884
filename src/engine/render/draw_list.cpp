/*
 * Gathers meshes from many callers into two shared arrays, with one item per mesh that records its
 * slice, key, texture and clip. AddTriangles and AddQuad both reserve room through Allocate and
 * then fill the spans it returns. Indices stay relative to their own mesh, and items stay in the
 * order of adding; sorting by DrawsBefore and offsetting the indices are left to whoever draws the
 * list.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace eng {
namespace {
uint8_t ToByte(float channel) {
    // Channels that are not finite become 0 before rounding, as lround has no defined result for
    // them. A channel of 0.5 gives 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(Clamp01(std::isfinite(channel) ? channel : 0.f) * 255.f));
}
}  // namespace

Color32 Color32::From(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Color32::ToColor() const {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

bool DrawsBefore(const DrawKey& a, const DrawKey& b) {
    if (a.layer != b.layer) {
        return a.layer < b.layer;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    if (a.z != b.z) {
        return a.z > b.z;
    }
    // Strict to the end, so equal keys give false both ways round. Sorting needs that, and it is
    // how a tie can be recognised.
    return a.sequence < b.sequence;
}

DrawList::Mesh DrawList::Allocate(const DrawKey& key, std::shared_ptr<const Texture> texture, size_t vertexCount,
                                  size_t indexCount, const Rect* clip) {
    Item item;
    item.key = key;
    item.texture = std::move(texture);
    // The offsets are taken before the arrays grow: after one quad, the next mesh starts at vertex
    // 4 and index 6, though its own indices again count from 0.
    item.firstVertex = _vertices.size();
    item.vertexCount = vertexCount;
    item.firstIndex = _indices.size();
    item.indexCount = indexCount;
    if (clip != nullptr) {
        item.clipped = true;
        item.clip = *clip;
    }
    _vertices.resize(_vertices.size() + vertexCount);
    _indices.resize(_indices.size() + indexCount);
    _items.push_back(std::move(item));
    const Item& added = _items.back();
    // The spans point into the shared arrays, which may move when a later call makes them grow.
    return {std::span<Vertex>(_vertices).subspan(added.firstVertex, vertexCount),
            std::span<int>(_indices).subspan(added.firstIndex, indexCount)};
}

void DrawList::AddTriangles(const DrawKey& key, std::shared_ptr<const Texture> texture,
                            std::span<const Vertex> vertices, std::span<const int> indices, const Rect* clip) {
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    // A trailing incomplete triangle is cut off: 8 indices become 6. The index values are not
    // checked here.
    Mesh mesh = Allocate(key, std::move(texture), vertices.size(), indices.size() - indices.size() % 3, clip);
    std::copy(vertices.begin(), vertices.end(), mesh.vertices.begin());
    std::copy(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(mesh.indices.size()),
              mesh.indices.begin());
}

void DrawList::AddQuad(const DrawKey& key, std::shared_ptr<const Texture> texture, const Vec2 (&corners)[4], Rect uv,
                       Color32 color, const Rect* clip) {
    Mesh mesh = Allocate(key, std::move(texture), 4, 6, clip);
    float u0 = uv.x;
    float u1 = uv.x + uv.width;
    float v0 = uv.y;
    float v1 = uv.y + uv.height;
    // The corners start at the bottom left while v grows downwards, so the first two take the
    // larger v.
    mesh.vertices[0] = {corners[0], color, {u0, v1}};
    mesh.vertices[1] = {corners[1], color, {u1, v1}};
    mesh.vertices[2] = {corners[2], color, {u1, v0}};
    mesh.vertices[3] = {corners[3], color, {u0, v0}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(std::begin(quad), std::end(quad), mesh.indices.begin());
}

void DrawList::Clear() {
    // Dropping the items also lets go of the textures they hold.
    _items.clear();
    _vertices.clear();
    _indices.clear();
}

}  // namespace eng
