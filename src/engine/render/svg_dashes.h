#pragma once

#include <string>
#include <string_view>

namespace eng {

/// The picture with each dashed outline (`stroke-dasharray` on a circle, ellipse, rect, line, polyline, polygon
/// or path) redrawn as a path of its dashes, each a plain stroke: SDL_image's rasteriser strokes the dash that
/// runs up to the end of an outline from stale corner data and draws a wild bar across the picture at some
/// sizes. A dashed shape that is filled keeps its fill on its own. Outlines this cannot follow (arcs in a path,
/// sizes in percent, a dash pattern set by style or inherited) are left as they are.
std::string DrawDashesAsPaths(std::string_view svg);

}  // namespace eng
