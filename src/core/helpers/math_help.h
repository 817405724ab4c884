#pragma once

#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace lv {

/// 2D geometry in world units and degrees.
namespace MathHelp {

/// The direction's angle in [0, 360), counter-clockwise from +x.
float RotationTo2D(eng::Vec2 dir);
/// `dir` turned clockwise by `angle` degrees.
eng::Vec2 RotateClockWise(eng::Vec2 dir, float angle);
/// The unsigned angle between two non-zero vectors, in [0, 180]. The cosine is clamped, so nearly parallel
/// vectors give 0 or 180 rather than not-a-number.
float AngleBetween(eng::Vec2 a, eng::Vec2 b);
/// Whether two segments cross, and where. A segment at most 0.0001 wide in x counts as vertical: two vertical
/// segments never cross, and a crossing with one vertical segment answers `alignedLinesEnabled`. On every false
/// result `intersection` is (0, 0).
bool HasIntersection2D(eng::Vec2 start1, eng::Vec2 end1, eng::Vec2 start2, eng::Vec2 end2, bool alignedLinesEnabled,
                       eng::Vec2& intersection);
/// The point through the transform's world-to-local (or local-to-world) matrix; z passes through.
eng::Vec3 WorldToLocal(const eng::Transform& transform, eng::Vec3 point);
eng::Vec3 LocalToWorld(const eng::Transform& transform, eng::Vec3 point);
/// A uniformly random point of the segment.
eng::Vec2 RandomPointOnLine(eng::Vec2 start, eng::Vec2 end);
/// The foot of the perpendicular from `point` on the infinite line through `start` along `direction`.
eng::Vec2 ProjectionOnRay(eng::Vec2 point, eng::Vec2 start, eng::Vec2 direction);
/// The distance from `point` to the infinite line through `start` along `direction`.
float DistanceToRay(eng::Vec2 point, eng::Vec2 start, eng::Vec2 direction);
/// Inside the box spanned by the segment (bounds included): the distance to its infinite line; elsewhere the
/// distance to the nearer end.
float DistanceToLine(eng::Vec2 point, eng::Vec2 start, eng::Vec2 end);

}  // namespace MathHelp

}  // namespace lv
