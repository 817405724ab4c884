/*
 * Turns closed outlines into convex pieces, working on an integer grid so that the turn tests are
 * exact. DecomposeIntoConvex snaps and cleans the outlines one by one, then unites them into a
 * tree of outer contours and holes. CollectOuter and CutAtHole call each other to reduce that tree
 * to outlines without holes, which Triangulate cuts into triangles and MergeConvex joins again.
 * From Triangulate on, a piece is a list of indices into its outline, so the outline must be
 * cleaned and turned counter-clockwise before that and left unchanged until WithoutStraightCorners
 * has converted the piece back to floats.
 */
#include "engine/physics/polygon_decomposition.h"

#include <clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>

namespace eng {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::PolyNode;

constexpr double kScale = 10000.0;   // the integer grid: steps of 0.0001
// A coordinate of 100000 becomes 1e9 on the grid, so two points differ by at most 2e9 and a
// product by at most 4e18, against an int64_t maximum of about 9.2e18. Raising this or kScale uses
// up that margin in Cross.
constexpr double kLimit = 100000.0;  // keeps products of coordinate differences within 64 bits
// In grid units, as CleanPolygon expects: 0.005 * 10000 = 50.
constexpr double kMergeDistance = 0.005 * kScale;
// Bounds how deeply cuts nest, not how many are made: both sides of a cut go on with the same
// depth + 1.
constexpr int kMaxCuts = 64;

// On false, `path` may hold the points read so far, so the caller must drop it.
bool ToClipper(const std::vector<Vec2>& outline, Path& path) {
    if (outline.size() < 3) {
        return false;
    }
    path.clear();
    path.reserve(outline.size());
    for (Vec2 point : outline) {
        double x = static_cast<double>(point.x);
        double y = static_cast<double>(point.y);
        // The range test alone would let NaN through, since comparisons with it are false. Both
        // tests come before the rounding because llround has no defined result for values that do
        // not fit.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kLimit || std::abs(y) > kLimit) {
            return false;
        }
        path.emplace_back(static_cast<cInt>(std::llround(x * kScale)), static_cast<cInt>(std::llround(y * kScale)));
    }
    return true;
}

Vec2 FromClipper(const IntPoint& point) {
    return {static_cast<float>(static_cast<double>(point.X) / kScale),
            static_cast<float>(static_cast<double>(point.Y) / kScale)};
}

/// Twice the signed area of the triangle; exact on the grid.
int64_t Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    // Positive when a, b, c turn counter-clockwise, negative when clockwise, 0 on a line. For
    // (0,0), (2,0), (0,2) it is 2 * 2 - 0 * 0 = 4, twice the area of 2.
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

struct Bounds {
    cInt minX, minY, maxX, maxY;
};

Bounds BoundsOf(const Path& path) {
    // Starts from the first point, so the path must not be empty.
    Bounds bounds{path[0].X, path[0].Y, path[0].X, path[0].Y};
    for (const auto& point : path) {
        bounds.minX = std::min(bounds.minX, point.X);
        bounds.minY = std::min(bounds.minY, point.Y);
        bounds.maxX = std::max(bounds.maxX, point.X);
        bounds.maxY = std::max(bounds.maxY, point.Y);
    }
    return bounds;
}

void CollectOuter(const PolyNode& outer, Paths& simple, int depth);

/// Splits an area with holes by a vertical line through its first hole wide enough to be cut; each side then
/// has that hole open to its border. Repeats until no holes are left.
void CutAtHole(const PolyNode& outer, Paths& simple, int depth) {
    const Path* hole = nullptr;
    Bounds holeBounds{};
    for (const PolyNode* child : outer.Childs) {
        Bounds bounds = BoundsOf(child->Contour);
        // With a width of 2 or more the middle lies strictly inside the hole: 4 to 6 is cut at 5.
        // With a width of 1, 4 to 5, the integer division would put the cut at 4, on the hole's
        // own edge, and not open it.
        if (bounds.maxX - bounds.minX >= 2) {
            hole = &child->Contour;
            holeBounds = bounds;
            break;
        }
    }
    // The depth limit ends the recursion the same way as thin holes do: the contour is taken
    // without its holes, which become solid.
    if (hole == nullptr || depth >= kMaxCuts) {
        simple.push_back(outer.Contour);  // holes too thin to matter are filled
        return;
    }
    // Only the contour and its direct holes go in. Under the even-odd rule a hole is covered twice
    // and so stays empty; islands inside it are gathered by CollectOuter.
    Paths subject{outer.Contour};
    for (const PolyNode* child : outer.Childs) {
        subject.push_back(child->Contour);
    }
    Bounds all = BoundsOf(outer.Contour);
    cInt cut = holeBounds.minX + (holeBounds.maxX - holeBounds.minX) / 2;
    // The two rectangles meet at the cut and reach 1 unit past the outline elsewhere, so the cut
    // is the one edge they add. An outline from 0 to 100 with a hole from 40 to 60 gives -1 to 50
    // and 50 to 101.
    for (auto [left, right] : {std::pair{all.minX - 1, cut}, std::pair{cut, all.maxX + 1}}) {
        Path rect{{left, all.minY - 1}, {right, all.minY - 1}, {right, all.maxY + 1}, {left, all.maxY + 1}};
        ClipperLib::Clipper clipper;
        clipper.StrictlySimple(true);
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPath(rect, ClipperLib::ptClip, true);
        ClipperLib::PolyTree side;
        clipper.Execute(ClipperLib::ctIntersection, side, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
        // A side can still contain other holes, so its pieces go back through CollectOuter, which
        // cuts again where needed.
        for (const PolyNode* piece : side.Childs) {
            CollectOuter(*piece, simple, depth + 1);
        }
    }
}

/// Gathers the hole-free outlines of an outer node and of the islands inside its holes.
void CollectOuter(const PolyNode& outer, Paths& simple, int depth) {
    if (outer.ChildCount() == 0) {
        simple.push_back(outer.Contour);
        return;
    }
    CutAtHole(outer, simple, depth);
    // Levels of the tree alternate between areas and holes, so the islands are the grandchildren.
    // Their depth stays the same because no cut led to them.
    for (const PolyNode* hole : outer.Childs) {
        for (const PolyNode* island : hole->Childs) {
            CollectOuter(*island, simple, depth);
        }
    }
}

bool InsideOrOn(const IntPoint& p, const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    // Holds for a counter-clockwise triangle. The border counts as inside, so an ear whose new
    // edge would run through another corner is refused.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Ear clipping of a counter-clockwise simple outline.
std::vector<std::array<int, 3>> Triangulate(const Path& outline) {
    std::vector<std::array<int, 3>> triangles;
    // The corners not yet clipped, as indices into the outline. A pass of the loop below removes
    // exactly one, with or without a triangle, so it ends, and n corners give at most n - 2
    // triangles.
    std::vector<int> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    auto isEar = [&](size_t i) {
        size_t count = ring.size();
        const IntPoint& a = outline[ring[(i + count - 1) % count]];
        const IntPoint& b = outline[ring[i]];
        const IntPoint& c = outline[ring[(i + 1) % count]];
        // Reflex and straight corners are no ears, which also gives the triangles a positive area.
        if (Cross(a, b, c) <= 0) {
            return false;
        }
        for (int index : ring) {
            const IntPoint& p = outline[index];
            // Compared by position, not by index: another corner at the same coordinates as one of
            // the triangle's must not block the ear.
            if (p == a || p == b || p == c) {
                continue;
            }
            if (InsideOrOn(p, a, b, c)) {
                return false;
            }
        }
        return true;
    };
    while (ring.size() > 3) {
        size_t count = ring.size();
        size_t ear = count;
        for (size_t i = 0; i < count && ear == count; ++i) {
            if (isEar(i)) {
                ear = i;
            }
        }
        if (ear == count) {
            // Rounding left the outline not quite simple: give up its flattest corner and go on.
            size_t flattest = 0;
            // Measured without sign, so a slightly reflex corner counts like a slightly convex
            // one. With crosses of 8, -3 and 40 the second corner goes, and no triangle is made
            // for it.
            int64_t least = INT64_MAX;
            for (size_t i = 0; i < count; ++i) {
                int64_t cross =
                    Cross(outline[ring[(i + count - 1) % count]], outline[ring[i]], outline[ring[(i + 1) % count]]);
                if (std::llabs(cross) < least) {
                    least = std::llabs(cross);
                    flattest = i;
                }
            }
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flattest));
            continue;
        }
        triangles.push_back({ring[(ear + count - 1) % count], ring[ear], ring[(ear + 1) % count]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // After corners were given up, the last three can lie on a line or run clockwise; they then
    // add nothing.
    if (ring.size() == 3 && Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return triangles;
}

bool IsConvex(const Path& outline, const std::vector<int>& piece) {
    size_t count = piece.size();
    for (size_t i = 0; i < count; ++i) {
        // A straight corner (0) passes, as a neighbour's vertex may lie on a straight side. It
        // counts toward the vertex limit during merging and is removed afterwards.
        if (Cross(outline[piece[i]], outline[piece[(i + 1) % count]], outline[piece[(i + 2) % count]]) < 0) {
            return false;
        }
    }
    return true;
}

/// Joins two pieces along their shared edge: `a` runs u -> v, `b` runs v -> u.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b, int u, int v) {
    std::vector<int> joined;
    // Both pieces must contain u and v. With u = 0, v = 2, a = {0, 2, 3} and b = {0, 1, 2}, `a`
    // read from v gives 2, 3, 0 and `b` adds the 1 between u and v: {2, 3, 0, 1}.
    auto startA = std::find(a.begin(), a.end(), v) - a.begin();
    for (size_t i = 0; i < a.size(); ++i) {
        joined.push_back(a[(static_cast<size_t>(startA) + i) % a.size()]);  // v ... u
    }
    auto startB = std::find(b.begin(), b.end(), u) - b.begin();
    for (size_t i = 1; i + 1 < b.size(); ++i) {
        joined.push_back(b[(static_cast<size_t>(startB) + i) % b.size()]);  // after u, before v
    }
    return joined;
}

/// Merges neighbouring triangles while the result stays convex and small enough.
std::vector<std::vector<int>> MergeConvex(const Path& outline, const std::vector<std::array<int, 3>>& triangles,
                                          size_t maxVertices) {
    std::vector<std::vector<int>> pieces;
    std::map<std::pair<int, int>, size_t> owner;  // directed edge -> piece
    for (const auto& triangle : triangles) {
        pieces.emplace_back(triangle.begin(), triangle.end());
        for (size_t i = 0; i < 3; ++i) {
            owner[{triangle[i], triangle[(i + 1) % 3]}] = pieces.size() - 1;
        }
    }
    std::vector<std::pair<int, int>> diagonals;
    for (const auto& [edge, piece] : owner) {
        // An inner edge is present in both directions, an outline edge in one. The comparison
        // lists an inner edge once: 0 -> 2 is taken, 2 -> 0 is not.
        if (edge.first < edge.second && owner.contains({edge.second, edge.first})) {
            diagonals.push_back(edge);
        }
    }
    // One greedy pass over a list made beforehand, because the loop erases from `owner`. A
    // diagonal refused here is not tried again.
    for (auto [u, v] : diagonals) {
        auto forward = owner.find({u, v});
        auto backward = owner.find({v, u});
        if (forward == owner.end() || backward == owner.end() || forward->second == backward->second) {
            continue;
        }
        size_t a = forward->second;
        size_t b = backward->second;
        auto joined = Join(pieces[a], pieces[b], u, v);
        // The joined piece has two vertices fewer than both together: 4 and 4 give 6, which fits a
        // limit of 8, while 6 and 6 give 10, which does not.
        if (joined.size() > maxVertices || !IsConvex(outline, joined)) {
            continue;
        }
        owner.erase({u, v});
        owner.erase({v, u});
        for (size_t i = 0; i < pieces[b].size(); ++i) {
            std::pair<int, int> edge{pieces[b][i], pieces[b][(i + 1) % pieces[b].size()]};
            if (auto found = owner.find(edge); found != owner.end()) {
                found->second = a;
            }
        }
        pieces[a] = std::move(joined);
        // Emptied rather than erased, because `owner` stores positions in `pieces`, which must not
        // shift until the loop is done.
        pieces[b].clear();
    }
    std::erase_if(pieces, [](const std::vector<int>& piece) { return piece.empty(); });
    return pieces;
}

std::vector<Vec2> WithoutStraightCorners(const Path& outline, const std::vector<int>& piece) {
    std::vector<Vec2> points;
    size_t count = piece.size();
    for (size_t i = 0; i < count; ++i) {
        const IntPoint& before = outline[piece[(i + count - 1) % count]];
        const IntPoint& at = outline[piece[i]];
        const IntPoint& after = outline[piece[(i + 1) % count]];
        // Tested on the grid, before the conversion to float could bend a straight side.
        if (Cross(before, at, after) != 0) {
            points.push_back(FromClipper(at));
        }
    }
    return points;
}

}  // namespace

ConvexDecomposition DecomposeIntoConvex(const std::vector<std::vector<Vec2>>& outlines, int maxVertices) {
    ConvexDecomposition result;
    // Clamped before the cast: -1 would otherwise turn into a huge limit. Triangles are the
    // smallest pieces, hence 3.
    size_t vertexLimit = static_cast<size_t>(std::max(3, maxVertices));
    Paths cleaned;
    for (const auto& outline : outlines) {
        Path path;
        if (!ToClipper(outline, path)) {
            ++result.rejectedPaths;
            continue;
        }
        Paths parts;
        // Done per outline, so that the direction a path is drawn in does not matter. A non-zero
        // rule over all paths together would fill an inner path drawn in the same direction
        // instead of cutting a hole.
        ClipperLib::SimplifyPolygon(path, parts, ClipperLib::pftNonZero);
        cleaned.insert(cleaned.end(), parts.begin(), parts.end());
    }
    if (cleaned.empty()) {
        return result;
    }
    // The cleaned outlines of one path do not overlap, so odd coverage is what the paths enclose: inner paths
    // cut holes.
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(cleaned, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    Paths simple;
    for (const PolyNode* outer : tree.Childs) {
        CollectOuter(*outer, simple, 0);
    }
    for (auto& outline : simple) {
        ClipperLib::CleanPolygon(outline, kMergeDistance);
        if (outline.size() < 3) {
            continue;
        }
        // Triangulate needs counter-clockwise order: in a clockwise convex outline no corner would
        // pass as an ear.
        if (!ClipperLib::Orientation(outline)) {
            std::reverse(outline.begin(), outline.end());
        }
        for (const auto& piece : MergeConvex(outline, Triangulate(outline), vertexLimit)) {
            auto points = WithoutStraightCorners(outline, piece);
            if (points.size() >= 3) {
                result.pieces.push_back(std::move(points));
            }
        }
    }
    return result;
}

}  // namespace eng
