/*
 * Answers ray, circle and point queries against the Box2D world. A query refuses input that is not
 * finite, calls Sync so that transforms moved by game code count, gathers candidate fixtures
 * through a Box2D callback and then chooses the result itself. Box2D reports fixtures in an order
 * that depends on its tree, so ties are settled by the shape record's id, which grows with the
 * order of entry. Layer, trigger and enabled checks happen once, in PhysicsWorld::Seen while
 * gathering, and the loops that follow rely on them.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace eng::detail {
namespace {

/// The skin Box2D keeps around polygons and edges (a circle's radius is its real size).
float Skin(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? 0.0f : shape.m_radius;
}

}  // namespace

namespace {

// Callers may pass an infinite distance. Capping it keeps the end point finite, and fraction times
// reach stays a real distance.
constexpr float kMaxCastDistance = 1e6f;

/// The nearest of several hits; ties go to the collider that entered the world first.
struct Nearest {
    const ShapeRecord* shape = nullptr;
    float fraction = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};

    // Keeps the smaller fraction and, on an exact tie, the lower id. With 0.4 from id 9 held, 0.4
    // from id 5 replaces it, while 0.4 from id 12 does not. The result is therefore the same in
    // whatever order the colliders are offered.
    void Offer(const ShapeRecord& candidate, float at, b2Vec2 hitPoint, b2Vec2 hitNormal) {
        if (shape == nullptr || at < fraction || (at == fraction && candidate.id < shape->id)) {
            shape = &candidate;
            fraction = at;
            point = hitPoint;
            normal = hitNormal;
        }
    }
};

class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(const PhysicsWorld& world, LayerMask mask, bool triggers)
        : _world(world), _mask(mask), _triggers(triggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const ShapeRecord* shape = PhysicsWorld::ShapeOf(fixture);
        if (shape == nullptr || !_world.Seen(*shape, _mask, _triggers)) {
            return -1;  // as if it were not there
        }
        nearest.Offer(*shape, fraction, point, normal);
        return 1;  // keep going: the nearest and the tie-break are decided here, not by the order of reports
    }

    Nearest nearest;

private:
    const PhysicsWorld& _world;
    LayerMask _mask;
    bool _triggers;
};

/// The fixtures whose boxes touch an area, each once, in no particular order.
class AreaQuery final : public b2QueryCallback {
public:
    AreaQuery(const PhysicsWorld& world, LayerMask mask, bool triggers)
        : _world(world), _mask(mask), _triggers(triggers) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const ShapeRecord* shape = PhysicsWorld::ShapeOf(fixture);
        if (shape != nullptr && _world.Seen(*shape, _mask, _triggers)) {
            fixtures.push_back(fixture);
        }
        return true;
    }

    std::vector<b2Fixture*> fixtures;

private:
    const PhysicsWorld& _world;
    LayerMask _mask;
    bool _triggers;
};

b2AABB Around(b2Vec2 center, float radius) {
    b2AABB box;
    box.lowerBound = center - b2Vec2(radius, radius);
    box.upperBound = center + b2Vec2(radius, radius);
    return box;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                bool triggers) {
    // Only NaN is refused for the distance: infinity is capped below, and zero or less ends in the
    // reach test.
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(distance)) {
        LogWarning("Ray cast with a position, direction or distance that is not finite: no hit");
        return std::nullopt;
    }
    Sync();
    Vec2 unit = direction.Normalized();
    float reach = std::min(distance, kMaxCastDistance);
    b2Vec2 from = ToB2(origin);
    b2Vec2 to = ToB2(origin + unit * reach);
    // Box2D asserts on a ray without length. Besides a distance of zero or less, this catches a
    // reach lost in rounding: from x = 1e8 a step of 1 gives the same float again.
    if (!(reach > 0) || (to - from).LengthSquared() <= 0) {
        return std::nullopt;
    }
    RayQuery query(*this, mask, triggers);
    _world->RayCast(&query, from, to);
    const Nearest& nearest = query.nearest;
    if (nearest.shape == nullptr) {
        return std::nullopt;
    }
    // The fraction belongs to the capped reach, so 0.25 of a reach of 8 is a distance of 2.
    return RaycastHit{ToVec(nearest.point), ToVec(nearest.normal),       nearest.fraction * reach,
                      nearest.fraction,     ColliderRef(*nearest.shape), RigidbodyRef(*nearest.shape)};
}

std::optional<RaycastHit> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask, bool triggers) {
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(distance) || !std::isfinite(radius)) {
        LogWarning("Circle cast with a position, radius, direction or distance that is not finite: no hit");
        return std::nullopt;
    }
    // Below the smallest radius, negative ones included, the circle is cast as a ray. The ray's
    // rule then applies: a collider around the origin is not seen, where a larger circle would hit
    // it at distance 0.
    if (radius < kMinRadius) {
        return RayCast(origin, direction, distance, mask, triggers);
    }
    Sync();
    Vec2 unit = direction.Normalized();
    // Without a direction, or with a distance of zero or less, the sweep shrinks to an overlap
    // test at the origin.
    float reach = unit == Vec2{} ? 0 : std::clamp(distance, 0.0f, kMaxCastDistance);
    b2Vec2 start = ToB2(origin);
    b2Vec2 translation = ToB2(unit * reach);
    b2AABB box;
    // Covers the whole sweep, not just its start: radius 1 moved from (0, 0) by (5, 0) gives a box
    // from (-1, -1) to (6, 1).
    box.lowerBound = b2Min(start, start + translation) - b2Vec2(radius, radius);
    box.upperBound = b2Max(start, start + translation) + b2Vec2(radius, radius);
    AreaQuery area(*this, mask, triggers);
    _world->QueryAABB(&area, box);

    b2CircleShape circle;
    b2Transform atStart(start, b2Rot(0));
    Nearest nearest;
    for (b2Fixture* fixture : area.fixtures) {
        const ShapeRecord& shape = *ShapeOf(fixture);
        const b2Transform& placed = fixture->GetBody()->GetTransform();
        // Box2D keeps a thin skin around polygons and edges; queries measure from the outline itself, as a ray does.
        circle.m_radius = std::max(radius - Skin(*fixture->GetShape()), b2_epsilon);
        // A circle that touches at the start has no moment of impact to solve for, so it is
        // offered at fraction 0 with the origin as hit point.
        if (b2TestOverlap(fixture->GetShape(), 0, &circle, 0, placed, atStart)) {
            nearest.Offer(shape, 0, start, -ToB2(unit));
            continue;
        }
        if (reach <= 0) {
            continue;
        }
        // Shape A stays where it is and only the circle, shape B, is translated, so lambda is the
        // fraction of the sweep at which they meet.
        b2ShapeCastInput input;
        input.proxyA.Set(fixture->GetShape(), 0);
        input.proxyB.Set(&circle, 0);
        input.transformA = placed;
        input.transformB = atStart;
        input.translationB = translation;
        b2ShapeCastOutput output;
        // Written as a negated range test so that a lambda of NaN is skipped too.
        if (!b2ShapeCast(&output, &input) || !(output.lambda >= 0 && output.lambda <= 1)) {
            continue;
        }
        // Where the circle comes to rest, the nearest point of the surface gives the hit point and normal.
        b2Vec2 center = start + output.lambda * translation;
        b2DistanceInput between;
        between.proxyA.Set(fixture->GetShape(), 0);
        b2CircleShape dot;
        dot.m_radius = 0;
        between.proxyB.Set(&dot, 0);
        between.transformA = placed;
        between.transformB = b2Transform(center, b2Rot(0));
        // Without radii, pointA lies on the bare geometry: the centre of a circle shape, or the
        // outline of a polygon or edge. A circle's real radius is added back below.
        between.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput closest;
        b2Distance(&closest, &cache, &between);
        b2Vec2 normal = center - closest.pointA;
        // The resting centre can fall on that geometry itself. There is then no direction to take
        // a normal from, and the one against the cast stands in.
        if (normal.Normalize() < b2_epsilon) {
            normal = -ToB2(unit);
        }
        // A circle of radius 2 has no skin, so the hit point moves 2 along the normal from its
        // centre. A polygon's radius is all skin, which gives 0 and leaves the point on the
        // outline.
        float surface = fixture->GetShape()->m_radius - Skin(*fixture->GetShape());
        nearest.Offer(shape, output.lambda, closest.pointA + surface * normal, normal);
    }
    if (nearest.shape == nullptr) {
        return std::nullopt;
    }
    return RaycastHit{ToVec(nearest.point), ToVec(nearest.normal),       nearest.fraction * reach,
                      nearest.fraction,     ColliderRef(*nearest.shape), RigidbodyRef(*nearest.shape)};
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool triggers,
                                                       bool all) {
    if (!center.IsFinite() || !std::isfinite(radius)) {
        LogWarning("Overlap test with a position or radius that is not finite: nothing found");
        return {};
    }
    Sync();
    b2CircleShape circle;
    // A negative radius counts as 0, which tests the centre alone, apart from Box2D's tolerance.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform placedCircle(ToB2(center), b2Rot(0));
    AreaQuery area(*this, mask, triggers);
    _world->QueryAABB(&area, Around(ToB2(center), circle.m_radius));
    // Keyed by shape id, so a collider made of several fixtures appears once and the results come
    // out in order of entry. All candidates must be tested even when one result is wanted, since
    // the lowest id may be reported last.
    std::map<uint64_t, const ShapeRecord*> found;
    for (b2Fixture* fixture : area.fixtures) {
        const ShapeRecord& shape = *ShapeOf(fixture);
        circle.m_radius = std::max(std::max(radius, 0.0f) - Skin(*fixture->GetShape()), b2_epsilon);
        if (!found.contains(shape.id) &&
            b2TestOverlap(fixture->GetShape(), 0, &circle, 0, fixture->GetBody()->GetTransform(), placedCircle)) {
            found.emplace(shape.id, &shape);
        }
    }
    std::vector<Ref<Collider>> colliders;
    for (auto& [id, shape] : found) {
        colliders.push_back(ColliderRef(*shape));
        if (!all) {
            break;
        }
    }
    return colliders;
}

Ref<Collider> PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool triggers) {
    if (!point.IsFinite()) {
        LogWarning("Overlap test with a position that is not finite: nothing found");
        return {};
    }
    Sync();
    AreaQuery area(*this, mask, triggers);
    // The small box only finds candidates; TestPoint below decides.
    _world->QueryAABB(&area, Around(ToB2(point), b2_linearSlop));
    const ShapeRecord* first = nullptr;
    for (b2Fixture* fixture : area.fixtures) {
        const ShapeRecord& shape = *ShapeOf(fixture);
        // Comparing ids first spares the geometric test for a collider that could not win anyway.
        // Edge shapes answer false to TestPoint, having no area.
        if ((first == nullptr || shape.id < first->id) && fixture->TestPoint(ToB2(point))) {
            first = &shape;
        }
    }
    return first != nullptr ? ColliderRef(*first) : Ref<Collider>{};
}

}  // namespace eng::detail
