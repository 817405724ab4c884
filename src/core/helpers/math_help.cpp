/*
 * Stateless 2D geometry on floats: angles, segment crossings, matrix conversions, projections and
 * distances. The distance functions build on one another: `DistanceToLine` may call
 * `DistanceToRay`, which measures to the foot found by `ProjectionOnRay`. Only the random point
 * depends on shared state, the current engine's generator.
 */
#include "core/helpers/math_help.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace lv::MathHelp {

using eng::Vec2;
using eng::Vec3;

float RotationTo2D(Vec2 dir) {
    float angle = std::atan2(dir.y, dir.x) * eng::kRadToDeg;
    // `atan2` gives negative angles below the x axis: (0, -1) comes out as -90 and is returned as
    // 270.
    return angle < 0 ? angle + 360.f : angle;
}

Vec2 RotateClockWise(Vec2 dir, float angle) {
    // The formula below turns counter-clockwise, hence the minus: (1, 0) turned by 90 becomes (0,
    // -1).
    float r = -angle * eng::kDegToRad;
    return {dir.x * std::cos(r) - dir.y * std::sin(r), dir.x * std::sin(r) + dir.y * std::cos(r)};
}

float AngleBetween(Vec2 a, Vec2 b) {
    float cosine = a.Dot(b) / (a.Length() * b.Length());
    return std::acos(std::clamp(cosine, -1.f, 1.f)) * eng::kRadToDeg;
}

bool HasIntersection2D(Vec2 start1, Vec2 end1, Vec2 start2, Vec2 end2, bool alignedLinesEnabled, Vec2& intersection) {
    auto order = [](Vec2& lo, Vec2& hi) {
        if (hi.x < lo.x) {
            std::swap(lo, hi);
        }
    };
    Vec2 lo1 = start1, hi1 = end1, lo2 = start2, hi2 = end2;
    // With the ends sorted by x, dx1 and dx2 can't be negative, so the vertical test needs no
    // absolute value and the range checks can run from lo to hi.
    order(lo1, hi1);
    order(lo2, hi2);
    intersection = {};
    constexpr float kVertical = 0.0001f;
    float dx1 = hi1.x - lo1.x;
    float dx2 = hi2.x - lo2.x;
    bool vertical1 = dx1 <= kVertical;
    bool vertical2 = dx2 <= kVertical;
    if (vertical1 && vertical2) {
        return false;
    }
    if (!vertical1 && !vertical2) {
        float k1 = (hi1.y - lo1.y) / dx1;
        float k2 = (hi2.y - lo2.y) / dx2;
        // Equal slopes would divide by zero below; overlapping segments on one line also end here
        // as not crossing.
        if (k1 == k2) {
            return false;
        }
        float b1 = lo1.y - lo1.x * k1;
        float b2 = lo2.y - lo2.x * k2;
        // For (0,0)-(2,2) and (0,2)-(2,0) the slopes are 1 and -1 and the offsets 0 and 2, so x =
        // 2 / 2 = 1 and the point is (1, 1).
        float x = (b2 - b1) / (k1 - k2);
        if (x >= lo1.x && x <= hi1.x && x >= lo2.x && x <= hi2.x) {
            intersection = {x, b1 + k1 * x};
            return true;
        }
        return false;
    }
    // Exactly one is vertical: meet the other's line at its x.
    Vec2 vLo = vertical1 ? lo1 : lo2;
    Vec2 vHi = vertical1 ? hi1 : hi2;
    Vec2 oLo = vertical1 ? lo2 : lo1;
    Vec2 oHi = vertical1 ? hi2 : hi1;
    float k = (oHi.y - oLo.y) / (oHi.x - oLo.x);
    float x = vLo.x;
    float y = oLo.y + (x - oLo.x) * k;
    if (y >= std::min(vLo.y, vHi.y) && y <= std::max(vLo.y, vHi.y)) {
        intersection = {x, y};
        return alignedLinesEnabled;
    }
    return false;
}

Vec3 WorldToLocal(const eng::Transform& transform, Vec3 point) {
    return {transform.WorldToLocalMatrix().Apply(point.XY()), point.z};
}

Vec3 LocalToWorld(const eng::Transform& transform, Vec3 point) {
    return {transform.LocalToWorldMatrix().Apply(point.XY()), point.z};
}

Vec2 RandomPointOnLine(Vec2 start, Vec2 end) {
    float u = eng::Engine::Current().GetRandom().Value();
    return start + (end - start) * u;
}

Vec2 ProjectionOnRay(Vec2 point, Vec2 start, Vec2 direction) {
    // Dividing by the squared length lets `direction` have any length but zero: from (0,0) along
    // (2,0), point (3,4) gives 6 / 4 = 1.5 and the foot (3, 0).
    return start + direction * ((point - start).Dot(direction) / direction.Dot(direction));
}

float DistanceToRay(Vec2 point, Vec2 start, Vec2 direction) {
    return eng::Distance(point, ProjectionOnRay(point, start, direction));
}

float DistanceToLine(Vec2 point, Vec2 start, Vec2 end) {
    bool insideX = point.x >= std::min(start.x, end.x) && point.x <= std::max(start.x, end.x);
    bool insideY = point.y >= std::min(start.y, end.y) && point.y <= std::max(start.y, end.y);
    if (insideX && insideY) {
        return DistanceToRay(point, start, end - start);
    }
    return std::min(eng::Distance(point, start), eng::Distance(point, end));
}

}  // namespace lv::MathHelp
