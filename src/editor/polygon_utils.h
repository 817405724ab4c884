#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/math.h"

namespace lv {

/// A polygon operation that gave up: it ran out of steps, its contour search found no way back, or it was handed
/// (or would have made) a point that is not a finite number.
class PolygonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The plane geometry behind the editor's ground pieces: the outline of a thick stroke with round tips, and the
/// split of a closed outline that crosses itself into simple closed contours. Pure functions of their inputs, apart
/// from the step limit.
class PolygonUtils {
public:
    /// The most steps one `CreateClosedContours` may take over all its phases before it fails with
    /// "Max iterations". Scribbled ground is thereby dropped rather than left to hang the game.
    static inline int32_t MaxIterations = 100000;

    /// An edge of the point graph: entry `EdgeIndex` of the adjacency list of point `PointIndex`.
    struct Edge {
        int32_t PointIndex = 0;
        int32_t EdgeIndex = 0;
        bool operator==(const Edge&) const = default;
    };

    /// A node of the point graph. The flag lists run parallel to `AdjacentIndices` and grow on first use.
    struct Point {
        eng::Vec2 Pos;
        std::vector<int32_t> AdjacentIndices;
        std::vector<bool> AdjacentUsed;  // the edge already belongs to an emitted contour
        std::vector<bool> MarkedEdge;    // the edge was tried in the current cycle search
        bool Marked = false;             // the point lies on the current search path

        explicit Point(eng::Vec2 pos) : Pos(pos) {}
        Point(eng::Vec2 pos, int32_t next) : Pos(pos), AdjacentIndices{next} {}

        bool IsUsed(int32_t index);
        void SetUsed(int32_t index);
        bool IsMarkedEdge(int32_t index);
        void SetMarkedEdge(int32_t index);
        [[nodiscard]] bool IsMarked() const { return Marked; }
        void SetMarked() { Marked = true; }
        void ClearMarked() { Marked = false; }
        void ClearMarkedEdges();
    };

    /// The closed outline of the polyline `points` drawn `radius` thick on either side, with `tipPoints` extra
    /// points on each round tip: 2 * (tipPoints + points.size()) points in one ring, the start tip, the right-hand
    /// side forward, the end tip and the left-hand side back. Fewer than 2 points throws
    /// std::out_of_range; a negative `tipPoints`, a `radius` that is not finite and positive, a point that is not
    /// finite, or a result too large for a float throw PolygonError.
    static std::vector<eng::Vec2> CreatePolygonForLine(std::span<const eng::Vec2> points, int32_t tipPoints,
                                                       float radius);

    /// Splits a closed outline, given without repeating its first point, into closed contours (also without the
    /// repeat) at the points where its edges cross. Throws PolygonError with "Max iterations" past `MaxIterations`
    /// steps, PolygonError when a search finds no way back or a point is not finite, and std::out_of_range for an
    /// empty outline.
    static std::vector<std::vector<eng::Vec2>> CreateClosedContours(std::span<const eng::Vec2> contourPoints);
};

}  // namespace lv
