#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

/// The area inside closed outlines, cleaned and cut into triangles.
struct AreaMesh {
    /// The cleaned boundary: outer contours counter-clockwise, holes clockwise, the area always on the left.
    std::vector<std::vector<Vec2>> contours;
    std::vector<Vec2> vertices;
    /// Three per triangle, each counter-clockwise.
    std::vector<int> indices;
};

/// Fills the area that closed outlines wind around (an outline that crosses itself counts every part it winds
/// around; one inside another with the opposite winding cuts a hole). Any input is safe: outlines with fewer than
/// three usable points, points that are not finite or lie beyond 100000, and slivers thinner than about 0.0001
/// are left out, and every vertex written is finite.
AreaMesh TriangulateArea(const std::vector<std::vector<Vec2>>& outlines);

/// Appends the area's triangles in one colour, with a soft rim `feather` wide just outside its boundary whose
/// alpha falls to none: smooth edges without multisampling.
void AppendArea(const AreaMesh& area, Color32 color, float feather, std::vector<Vertex>& vertices,
                std::vector<int>& indices);

/// Cuts triangles along a grid of cells `cell` wide and high, aligned to the origin, and gives each piece the
/// texture coordinates of a texture that covers one cell: a texture repeated over the plane, drawn without
/// repeating textures. Colours are carried along. `vertices` and `indices` are replaced.
void TileOverCells(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 cell);

/// Offsets that widen a polyline: for each point, the left-hand normal lengthened at corners (up to twice) so that
/// both sides stay parallel to the pieces. A loop joins its last point to its first.
std::vector<Vec2> StripNormals(std::span<const Vec2> points, bool loop);

/// One point of a strip: its place on the centre line, its offset direction (see `StripNormals`), the texture's
/// u there, and its colour.
struct StripPoint {
    Vec2 position;
    Vec2 normal;
    float u = 0;
    Color32 color;
};

/// Appends a band along the points, from `left` to `right` (distances along the normal; the left side is
/// usually the larger), with soft rims `feather` wide outside both sides. The texture's v is 0 at the left side
/// and 1 at the right; the rims repeat the edge rows at no alpha.
void AppendStrip(std::span<const StripPoint> points, float left, float right, float feather,
                 std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace eng
