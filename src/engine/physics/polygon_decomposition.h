#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

/// Convex pieces covering an area, with what had to be left out.
struct ConvexDecomposition {
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise, at most `maxVertices` each
    int rejectedPaths = 0;                  // outlines with fewer than 3 points, non-finite or beyond ±100000
};

/// Splits the area bounded by closed outlines into convex pieces. Each outline is first cleaned of its
/// self-crossings (an area it winds around is inside); an outline inside another cuts a hole. Coordinates are
/// kept to 0.0001 and points closer than 0.005 merge, so slivers thinner than that vanish.
ConvexDecomposition DecomposeIntoConvex(const std::vector<std::vector<Vec2>>& outlines, int maxVertices = 8);

}  // namespace eng
