#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

/// How a polyline is stroked.
struct LineStyle {
    /// Full width, in the points' units.
    float width = 0.1f;
    Color32 startColor;
    Color32 endColor;
    /// Join the last point to the first.
    bool loop = false;
    /// Width of the soft edge, in the points' units: one target pixel gives smooth edges at any scale. A line
    /// thinner than this is drawn this wide and correspondingly fainter.
    float feather = 0.01f;
};

/// Appends the triangles of a stroked polyline with round joins and caps, and with a feathered rim: the
/// edge's alpha falls from full to none over `feather`, centred on the true edge, which gives anti-aliased
/// edges without multisampling. Colour goes from the start colour to the end colour along the length.
///
/// Any input is safe: points that are not finite (or beyond 1e9) are skipped, repeated points merge, fewer
/// than two points draw nothing, several points at one place draw a round dot, and a line that doubles back
/// or is closed has no gaps or spikes. Every vertex written is finite.
///
/// Neighbouring pieces overlap slightly at joints, which is invisible in an opaque colour; in a see-through
/// colour the overlaps show a little darker.
void BuildLineMesh(std::span<const Vec2> points, const LineStyle& style, std::vector<Vertex>& vertices,
                   std::vector<int>& indices);

}  // namespace eng
