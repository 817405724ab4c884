/*
 * Turns outlines and polylines into triangle lists. `TriangulateArea` moves outlines to an integer
 * grid, lets Clipper unite them, cuts the area open at its holes and clips ears off each resulting
 * piece. `AppendArea` then writes that mesh with a soft rim built from the uncut contours, and
 * `TileOverCells` can split a finished triangle list along a texture grid. Lines take another
 * path: `StripNormals` gives the offset directions that a caller puts into the strip points for
 * `AppendStrip`. The functions share no state; both append functions add to the caller's buffers,
 * so their indices start from the current vertex count.
 */
#include "engine/render/shape_mesh.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::PolyNode;

// A coordinate of 2.5 becomes 25000 on the grid. Changing the scale also changes the largest grid
// value, so `kLimit` has to be reconsidered with it.
constexpr double kScale = 10000.0;   // the integer grid: steps of 0.0001
// At the limit a grid coordinate is 1e9, a difference at most 2e9 and a product at most 4e18. The
// two products in `Cross` then differ by at most 8e18, below the 64-bit maximum of about 9.2e18.
constexpr double kLimit = 100000.0;  // keeps products of coordinate differences within 64 bits
// Bounds the recursion depth of `OpenHoles`, not the total number of cuts.
constexpr int kMaxCuts = 64;
constexpr double kMaxCells = 65536;

// Unusable points are skipped, so their neighbours become joined directly. Duplicates are compared
// after rounding, since points that differ as floats can share a grid position. False means that
// fewer than three points are left and the outline encloses nothing.
bool ToPath(const std::vector<Vec2>& outline, Path& path) {
    path.clear();
    for (Vec2 point : outline) {
        double x = static_cast<double>(point.x);
        double y = static_cast<double>(point.y);
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kLimit || std::abs(y) > kLimit) {
            continue;
        }
        IntPoint grid(static_cast<cInt>(std::llround(x * kScale)), static_cast<cInt>(std::llround(y * kScale)));
        if (path.empty() || !(path.back() == grid)) {
            path.push_back(grid);
        }
    }
    return path.size() >= 3;
}

Vec2 ToVec(const IntPoint& point) {
    return {static_cast<float>(static_cast<double>(point.X) / kScale),
            static_cast<float>(static_cast<double>(point.Y) / kScale)};
}

/// Twice the signed area of the triangle; exact on the grid.
int64_t Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    // Positive when a, b, c turn counter-clockwise: (0,0), (10000,0), (0,10000) gives 1e8.
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching an
// ear's diagonal blocks that ear.
bool InsideOrOn(const IntPoint& p, const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Ear clipping of a simple counter-clockwise outline; triangles go to `indices`, offset by `base`.
void EarClip(const Path& outline, int base, std::vector<int>& indices) {
    // The outline is kept as a ring of indices linked both ways, so cutting a corner off is two
    // writes and the vertex positions never move. An outline of n corners gives n - 2 triangles,
    // or fewer if corners had to be given up.
    int count = static_cast<int>(outline.size());
    std::vector<int> previous(static_cast<size_t>(count));
    std::vector<int> next(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        previous[static_cast<size_t>(i)] = (i + count - 1) % count;
        next[static_cast<size_t>(i)] = (i + 1) % count;
    }
    auto at = [&](int i) -> const IntPoint& { return outline[static_cast<size_t>(i)]; };
    auto prev = [&](int i) { return previous[static_cast<size_t>(i)]; };
    auto succ = [&](int i) { return next[static_cast<size_t>(i)]; };
    auto unlink = [&](int i) {
        next[static_cast<size_t>(prev(i))] = succ(i);
        previous[static_cast<size_t>(succ(i))] = prev(i);
    };
    // A corner is an ear if it is convex and no other remaining vertex lies in its triangle. The
    // convexity test comes first because `InsideOrOn` relies on the winding.
    auto isEar = [&](int b) {
        int a = prev(b);
        int c = succ(b);
        if (Cross(at(a), at(b), at(c)) <= 0) {
            return false;
        }
        for (int p = succ(c); p != a; p = succ(p)) {
            const IntPoint& point = at(p);
            // An outline may touch itself, so another vertex can have the same position as a
            // corner. It would count as lying on the triangle and block the ear.
            if (point == at(a) || point == at(b) || point == at(c)) {
                continue;
            }
            if (InsideOrOn(point, at(a), at(b), at(c))) {
                return false;
            }
        }
        return true;
    };

    int remaining = count;
    int current = 0;
    int tried = 0;
    while (remaining > 3) {
        if (isEar(current)) {
            indices.insert(indices.end(), {base + prev(current), base + current, base + succ(current)});
            // Removing an ear changes the angle at its neighbours, so the search steps back to the
            // previous corner and starts a new round of tries.
            int back = prev(current);
            unlink(current);
            --remaining;
            current = back;
            tried = 0;
            continue;
        }
        current = succ(current);
        if (++tried <= remaining) {
            continue;
        }
        // No ear in a whole round: rounding left the outline not quite simple. Give up its flattest corner.
        int flattest = current;
        int64_t least = INT64_MAX;
        int p = current;
        // The smallest absolute cross product marks the corner whose removal changes the area
        // least. No triangle is written for it, but `remaining` still falls by one, which
        // guarantees that the outer loop ends.
        for (int k = 0; k < remaining; ++k, p = succ(p)) {
            int64_t cross = Cross(at(prev(p)), at(p), at(succ(p)));
            int64_t size = cross < 0 ? -cross : cross;
            if (size < least) {
                least = size;
                flattest = p;
            }
        }
        current = prev(flattest);
        unlink(flattest);
        --remaining;
        tried = 0;
    }
    // The last three corners can be collinear or turned the wrong way after corners were given up;
    // such a triangle is left out.
    if (remaining == 3 && Cross(at(prev(current)), at(current), at(succ(current))) > 0) {
        indices.insert(indices.end(), {base + prev(current), base + current, base + succ(current)});
    }
}

struct Bounds {
    cInt minX, minY, maxX, maxY;
};

// The path must not be empty, as the first point seeds the bounds.
Bounds BoundsOf(const Path& path) {
    Bounds bounds{path[0].X, path[0].Y, path[0].X, path[0].Y};
    for (const auto& point : path) {
        bounds.minX = std::min(bounds.minX, point.X);
        bounds.minY = std::min(bounds.minY, point.Y);
        bounds.maxX = std::max(bounds.maxX, point.X);
        bounds.maxY = std::max(bounds.maxY, point.Y);
    }
    return bounds;
}

/// Gathers hole-free outlines covering an outer contour (`area[0]`) less its holes (the rest): each hole is cut
/// open by a vertical line through its middle, which splits the area in two.
void OpenHoles(const Paths& area, Paths& simple, int depth) {
    const Path* hole = nullptr;
    for (size_t i = 1; i < area.size() && hole == nullptr; ++i) {
        Bounds bounds = BoundsOf(area[i]);
        // A hole two steps wide is the narrowest with a grid column strictly inside it. With a
        // width of 1 the cut would fall on the hole's own left edge and not open it.
        if (bounds.maxX - bounds.minX >= 2) {
            hole = &area[i];
        }
    }
    if (hole == nullptr || depth >= kMaxCuts) {
        simple.push_back(area[0]);  // holes too thin to matter are filled
        return;
    }
    Bounds holeBounds = BoundsOf(*hole);
    Bounds all = BoundsOf(area[0]);
    // A hole from 10000 to 30000 is cut at 20000. The line passes through it, so on either side
    // what is left of the hole becomes part of the outer boundary.
    cInt cut = holeBounds.minX + (holeBounds.maxX - holeBounds.minX) / 2;
    // Both halves use the same `cut` value and so meet exactly. The rectangles reach one step past
    // the outer contour, which keeps their other edges off the area's own edges.
    for (auto [left, right] : {std::pair{all.minX - 1, cut}, std::pair{cut, all.maxX + 1}}) {
        Path rect{{left, all.minY - 1}, {right, all.minY - 1}, {right, all.maxY + 1}, {left, all.maxY + 1}};
        ClipperLib::Clipper clipper;
        clipper.StrictlySimple(true);
        clipper.AddPaths(area, ClipperLib::ptSubject, true);
        clipper.AddPath(rect, ClipperLib::ptClip, true);
        ClipperLib::PolyTree side;
        clipper.Execute(ClipperLib::ctIntersection, side, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        for (const PolyNode* piece : side.Childs) {
            // Children of an outer contour in the tree are its holes. A piece may still contain
            // other holes, so it goes through the same steps again, one level deeper.
            Paths next{piece->Contour};
            for (const PolyNode* child : piece->Childs) {
                next.push_back(child->Contour);
            }
            OpenHoles(next, simple, depth + 1);
        }
    }
}

std::vector<Vec2> ToContour(const Path& path, bool counterClockwise) {
    std::vector<Vec2> contour;
    contour.reserve(path.size());
    for (const IntPoint& point : path) {
        contour.push_back(ToVec(point));
    }
    // Clipper's `Orientation` is true for counter-clockwise with y up. `AppendArea` depends on the
    // direction set here to find the outer side.
    if (ClipperLib::Orientation(path) != counterClockwise) {
        std::reverse(contour.begin(), contour.end());
    }
    return contour;
}

/// A vertex's attributes that clipping interpolates.
struct ClipVertex {
    Vec2 position;
    float r, g, b, a;
};

// Channels stay floats through up to four cuts in a row and are rounded once, in `ToByte`, so
// rounding errors do not add up.
ClipVertex FromVertex(const Vertex& vertex) {
    return {vertex.position, static_cast<float>(vertex.color.r), static_cast<float>(vertex.color.g),
            static_cast<float>(vertex.color.b), static_cast<float>(vertex.color.a)};
}

ClipVertex Mix(const ClipVertex& p, const ClipVertex& q, float t) {
    return {Lerp(p.position, q.position, t), Lerp(p.r, q.r, t), Lerp(p.g, q.g, t), Lerp(p.b, q.b, t),
            Lerp(p.a, q.a, t)};
}

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Clamp(channel, 0, 255)));
}

/// Keeps the part of the polygon where `side(p)` >= 0 for an axis-aligned line.
void ClipAgainst(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, int axis, float at,
                 bool keepAbove) {
    // Walks the edges of a convex polygon, keeping corners on the wanted side and adding a point
    // where an edge crosses the line. Order and convexity are preserved. A polygon wholly outside
    // becomes empty, and an empty one stays empty, so calls can be chained without checks.
    scratch.clear();
    size_t count = polygon.size();
    auto side = [&](const ClipVertex& v) {
        float coordinate = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? coordinate - at : at - coordinate;
    };
    for (size_t i = 0; i < count; ++i) {
        const ClipVertex& p = polygon[i];
        const ClipVertex& q = polygon[(i + 1) % count];
        float sp = side(p);
        float sq = side(q);
        if (sp >= 0) {
            scratch.push_back(p);
        }
        if ((sp >= 0) != (sq >= 0)) {
            // The signs differ here, so the divisor is not zero. With sp = 1 and sq = -3 the
            // crossing lies at t = 0.25.
            ClipVertex crossing = Mix(p, q, sp / (sp - sq));
            // Exactly on the line, so that neighbouring cells meet without a crack.
            (axis == 0 ? crossing.position.x : crossing.position.y) = at;
            scratch.push_back(crossing);
        }
    }
    polygon.swap(scratch);
}

}  // namespace

AreaMesh TriangulateArea(const std::vector<std::vector<Vec2>>& outlines) {
    AreaMesh mesh;
    Paths subject;
    Path path;
    for (const auto& outline : outlines) {
        if (ToPath(outline, path)) {
            subject.push_back(path);
        }
    }
    if (subject.empty()) {
        return mesh;
    }
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    // Non-zero filling merges overlapping outlines of the same winding, while an opposite winding
    // inside another cancels to zero and leaves a hole.
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

    Paths simple;
    // `GetNext` visits the whole tree, so an island inside a hole turns up later as an outer
    // contour of its own and need not be handled with the hole.
    for (const PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
        if (node->Contour.size() < 3) {
            continue;
        }
        // Taken before the holes are cut open: the cut lines are inside the area and must not get
        // a rim.
        mesh.contours.push_back(ToContour(node->Contour, !node->IsHole()));
        if (node->IsHole()) {
            continue;
        }
        Paths area{node->Contour};
        for (const PolyNode* hole : node->Childs) {
            area.push_back(hole->Contour);
        }
        if (area.size() == 1) {
            simple.push_back(node->Contour);
        } else {
            OpenHoles(area, simple, 0);
        }
    }
    for (Path& piece : simple) {
        if (piece.size() < 3) {
            continue;
        }
        // `EarClip` accepts only left turns as ears, so a clockwise piece would yield no
        // triangles.
        if (!ClipperLib::Orientation(piece)) {
            ClipperLib::ReversePath(piece);
        }
        // Pieces do not share vertices, even along a common cut, so indices are shifted by the
        // vertices already written.
        int base = static_cast<int>(mesh.vertices.size());
        for (const IntPoint& point : piece) {
            mesh.vertices.push_back(ToVec(point));
        }
        EarClip(piece, base, mesh.indices);
    }
    return mesh;
}

void AppendArea(const AreaMesh& area, Color32 color, float feather, std::vector<Vertex>& vertices,
                std::vector<int>& indices) {
    int base = static_cast<int>(vertices.size());
    for (Vec2 point : area.vertices) {
        vertices.push_back({point, color, {}});
    }
    for (int index : area.indices) {
        indices.push_back(base + index);
    }
    // Written as a negated comparison so that NaN also ends here, leaving the area with hard
    // edges.
    if (!(feather > 0) || !std::isfinite(feather)) {
        return;
    }
    // Only alpha changes across the rim; keeping the colour channels avoids a tint towards black.
    Color32 clear{color.r, color.g, color.b, 0};
    for (const auto& contour : area.contours) {
        std::vector<Vec2> normals = StripNormals(contour, true);
        int first = static_cast<int>(vertices.size());
        int count = static_cast<int>(contour.size());
        for (size_t i = 0; i < contour.size(); ++i) {
            // The area lies on the left of its contours: outward is against the left-hand normal.
            vertices.push_back({contour[i], color, {}});
            vertices.push_back({contour[i] - normals[i] * feather, clear, {}});
        }
        // Each contour point has two vertices, the edge one first and the faded one after it. For
        // four points the last side has a = first + 6 and b = first, which closes the ring.
        for (int i = 0; i < count; ++i) {
            int a = first + i * 2;
            int b = first + ((i + 1) % count) * 2;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

void TileOverCells(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 cell) {
    // With an unusable cell size the triangles and their texture coordinates are left as they
    // were.
    if (vertices.empty() || !cell.IsFinite() || cell.x <= 0 || cell.y <= 0) {
        return;
    }
    Vec2 low = vertices[0].position;
    Vec2 high = low;
    for (const Vertex& vertex : vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    // A texture far smaller than the area would make too many pieces: it is drawn larger then.
    double cells = std::ceil(static_cast<double>((high.x - low.x) / cell.x) + 1) *
                   std::ceil(static_cast<double>((high.y - low.y) / cell.y) + 1);
    if (cells > kMaxCells) {
        // Both sides grow by the same factor, which keeps the texture's proportions. An estimate
        // of 262144 cells is four times the maximum, so the cell doubles in width and height.
        cell = cell * static_cast<float>(std::sqrt(cells / kMaxCells));
    }

    std::vector<Vertex> outVertices;
    std::vector<int> outIndices;
    std::vector<ClipVertex> polygon;
    std::vector<ClipVertex> scratch;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex* corners[3];
        bool usable = true;
        for (size_t k = 0; k < 3; ++k) {
            int index = indices[t + k];
            // Once one index is out of range `usable` stays false, and the whole triangle is
            // dropped.
            usable = usable && index >= 0 && static_cast<size_t>(index) < vertices.size();
            corners[k] = usable ? &vertices[static_cast<size_t>(index)] : nullptr;
        }
        if (!usable) {
            continue;
        }
        float minX = std::min({corners[0]->position.x, corners[1]->position.x, corners[2]->position.x});
        float maxX = std::max({corners[0]->position.x, corners[1]->position.x, corners[2]->position.x});
        float minY = std::min({corners[0]->position.y, corners[1]->position.y, corners[2]->position.y});
        float maxY = std::max({corners[0]->position.y, corners[1]->position.y, corners[2]->position.y});
        // `floor` and not a plain cast, which would round towards zero: with cells 1 wide, x =
        // -0.5 belongs to column -1. A triangle from 0.2 to 2.5 covers columns 0 to 2.
        auto firstColumn = static_cast<int64_t>(std::floor(minX / cell.x));
        auto lastColumn = static_cast<int64_t>(std::floor(maxX / cell.x));
        auto firstRow = static_cast<int64_t>(std::floor(minY / cell.y));
        auto lastRow = static_cast<int64_t>(std::floor(maxY / cell.y));
        for (int64_t row = firstRow; row <= lastRow; ++row) {
            for (int64_t column = firstColumn; column <= lastColumn; ++column) {
                float x0 = static_cast<float>(column) * cell.x;
                float y0 = static_cast<float>(row) * cell.y;
                // Computed from the column number, so it equals the next column's `x0` bit for
                // bit; adding the width to `x0` could differ by a rounding step and open a crack.
                float x1 = static_cast<float>(column + 1) * cell.x;
                float y1 = static_cast<float>(row + 1) * cell.y;
                // Each cell starts again from the whole triangle. The sides that the triangle does
                // not cross are skipped below.
                polygon = {FromVertex(*corners[0]), FromVertex(*corners[1]), FromVertex(*corners[2])};
                if (minX < x0) {
                    ClipAgainst(polygon, scratch, 0, x0, true);
                }
                if (maxX > x1) {
                    ClipAgainst(polygon, scratch, 0, x1, false);
                }
                if (minY < y0) {
                    ClipAgainst(polygon, scratch, 1, y0, true);
                }
                if (maxY > y1) {
                    ClipAgainst(polygon, scratch, 1, y1, false);
                }
                // A cell within the triangle's bounding box can still miss the triangle, which
                // leaves nothing here.
                if (polygon.size() < 3) {
                    continue;
                }
                int base = static_cast<int>(outVertices.size());
                for (const ClipVertex& v : polygon) {
                    // v runs downwards while y runs upwards. With cells 2 wide and high, the point
                    // (5, 4.5) lies in the cell at (4, 4) and gets u = 0.5, v = 0.75. Clamping
                    // removes rounding overshoot at the cell's edges.
                    Vec2 uv{Clamp01((v.position.x - x0) / cell.x), Clamp01(1 - (v.position.y - y0) / cell.y)};
                    outVertices.push_back({v.position, {ToByte(v.r), ToByte(v.g), ToByte(v.b), ToByte(v.a)}, uv});
                }
                // The clipped piece is convex, so a fan from its first corner covers it: four
                // corners give 0 1 2 and 0 2 3.
                for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
                    outIndices.insert(outIndices.end(), {base, base + k, base + k + 1});
                }
            }
        }
    }
    // Replaced only after the loop, as `corners` points into the old vertices.
    vertices = std::move(outVertices);
    indices = std::move(outIndices);
}

std::vector<Vec2> StripNormals(std::span<const Vec2> points, bool loop) {
    size_t count = points.size();
    std::vector<Vec2> normals(count);
    if (count < 2) {
        return normals;
    }
    auto direction = [&](size_t from, size_t to) { return (points[to] - points[from]).Normalized(); };
    for (size_t i = 0; i < count; ++i) {
        bool hasIn = loop || i > 0;
        bool hasOut = loop || i + 1 < count;
        // The ends of an open line have a piece on one side only; the missing direction stays zero
        // and is filled in from the other one below. The same covers a neighbour at the same
        // position.
        Vec2 in = hasIn ? direction((i + count - 1) % count, i) : Vec2{};
        Vec2 out = hasOut ? direction(i, (i + 1) % count) : Vec2{};
        if (in == Vec2{}) {
            in = out;
        }
        if (out == Vec2{}) {
            out = in;
        }
        Vec2 leftIn{-in.y, in.x};
        Vec2 leftOut{-out.y, out.x};
        Vec2 sum = (leftIn + leftOut).Normalized();
        if (sum == Vec2{}) {
            normals[i] = leftOut;  // the line turns back on itself
            continue;
        }
        // Lengthened so that the offset sides stay parallel to both pieces, at most twice.
        float cosine = sum.Dot(leftOut);
        // For a right-angled turn the cosine is about 0.707 and the normal becomes about 1.414
        // long. From a turn of 120 degrees on, the floor of 0.5 holds the length at 2, so sharp
        // corners do not grow long spikes.
        normals[i] = sum / std::max(cosine, 0.5f);
    }
    return normals;
}

void AppendStrip(std::span<const StripPoint> points, float left, float right, float feather,
                 std::vector<Vertex>& vertices, std::vector<int>& indices) {
    if (points.size() < 2) {
        return;
    }
    // Without a feather the rims are still written with no width, so there are always four
    // vertices per point.
    float soft = std::isfinite(feather) && feather > 0 ? feather : 0.f;
    int first = static_cast<int>(vertices.size());
    for (const StripPoint& point : points) {
        Color32 clear{point.color.r, point.color.g, point.color.b, 0};
        // With left 0.5, right -0.5 and soft 0.1 the four rows lie at 0.6, 0.5, -0.5 and -0.6
        // along the normal.
        vertices.push_back({point.position + point.normal * (left + soft), clear, {point.u, 0}});
        vertices.push_back({point.position + point.normal * left, point.color, {point.u, 0}});
        vertices.push_back({point.position + point.normal * right, point.color, {point.u, 1}});
        vertices.push_back({point.position + point.normal * (right - soft), clear, {point.u, 1}});
    }
    // Only consecutive points are joined; a closed band needs its first point repeated at the end.
    // The three bands are the left rim, the body and the right rim.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        int a = first + static_cast<int>(i) * 4;
        int b = a + 4;
        for (int band = 0; band < 3; ++band) {
            indices.insert(indices.end(), {a + band, b + band, b + band + 1, a + band, b + band + 1, a + band + 1});
        }
    }
}

}  // namespace eng
