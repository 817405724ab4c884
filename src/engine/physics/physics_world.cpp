/*
 * Keeps a Box2D world and the game's transforms in agreement. Records tie components to Box2D
 * objects, and their flags reattach and rebuild put work off until the next sync. Step fixes the
 * order: read moved transforms, make joints, apply requested moves, simulate, write poses back,
 * find trigger overlaps, and last send messages, when handlers may change the world. Transform
 * versions tell who moved an object: writtenVersion is the version a body has already dealt with,
 * so a different one means that game code or a moving parent changed it since.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/scene/game_object.h"

namespace eng::detail {
namespace {

// Solver passes in each step. More of them make stacks and joints firmer and cost time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// A root has depth 0 and its child 1; ShowAll sorts by this to write parents before children.
int Depth(const GameObject& object) {
    int depth = 0;
    for (auto* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

// A layer outside the range counts as 0, so the mask table and the bit shifts never see a bad
// index.
int LayerOf(const GameObject& object) {
    int layer = object.Layer();
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

bool InRange(Vec2 v) {
    return v.IsFinite() && std::abs(v.x) <= kMaxCoordinate && std::abs(v.y) <= kMaxCoordinate;
}

// On failure the pose is left as it was, so AddBody and Reattach carry on with a default Pose.
bool PoseOf(const Transform& transform, Pose& pose) {
    Vec2 position = transform.Position();
    float degrees = transform.Rotation();
    if (!InRange(position) || !std::isfinite(degrees)) {
        return false;
    }
    pose = {ToB2(position), degrees * kDegToRad};
    return true;
}

Pose PoseOf(const b2Body& body) {
    return {body.GetPosition(), body.GetAngle()};
}

// The tolerance grows with the values: about 0.00001 near 0 and 0.001 near 100. It absorbs the
// rounding of a trip through a transform and its conversion between degrees and radians.
bool Close(float a, float b) {
    return std::abs(a - b) <= 1e-5f * (1 + std::max(std::abs(a), std::abs(b)));
}

bool Close(const Pose& a, const Pose& b) {
    return Close(a.position.x, b.position.x) && Close(a.position.y, b.position.y) && Close(a.angle, b.angle);
}

bool IsFinite(const Matrix2D& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

/// Whether two placements of a shape build the same fixtures.
bool Same(const Matrix2D& a, const Matrix2D& b) {
    // Two placements that are both not finite count as the same. Otherwise a broken transform
    // would rebuild its shape again whenever its version changed.
    if (!IsFinite(a) || !IsFinite(b)) {
        return IsFinite(a) == IsFinite(b);
    }
    return Close(a.a, b.a) && Close(a.b, b.b) && Close(a.c, b.c) && Close(a.d, b.d) && Close(a.tx, b.tx) &&
           Close(a.ty, b.ty);
}

/// The part of an object's placement that a body does not carry: scale, mirror and shear.
Matrix2D ShapePart(const Transform& body, const Transform& shape) {
    // Takes the body's position and rotation, at scale 1, out of the object's full matrix. For an
    // object at (5, 0) with scale 2 that is its own body, the local point (1, 0) becomes (2, 0) in
    // body space.
    return Matrix2D::Trs(body.Position(), body.Rotation(), {1, 1}).Inverse() * shape.LocalToWorldMatrix();
}

// Replaces rather than clamps: -3 with fallback 1 and low 0 gives 1, not 0. NaN and infinities
// give the fallback as well.
float Sanitized(float value, float fallback, float low) {
    return std::isfinite(value) && value >= low ? value : fallback;
}

// Runs one message handler so that an exception from it does not keep the others from being
// called. A cancelled operation is passed over in silence. The handler may have destroyed its own
// component, hence the check before the object's path is read.
template <class F>
void Guarded(Engine& engine, Component& component, const char* what, F&& call) {
    try {
        call();
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
        auto object = component.IsDestroyed() ? std::string("?") : component.Object().Path();
        LogError("{} of {} on '{}' failed: {}", what, component.TypeName(), object, e.what());
        engine.ReportError();
    }
}

/// A body moved by hand does not wake what touches it by itself.
void WakeTouching(b2Body& body) {
    body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

// Shares ownership of the object, so that it outlives handlers that destroy it while its
// components are being called.
std::shared_ptr<GameObject> Hold(GameObject& object) {
    return std::static_pointer_cast<GameObject>(object.shared_from_this());
}

}  // namespace

bool IsUsable(float value) {
    return std::isfinite(value);
}

bool IsUsable(Vec2 value) {
    return value.IsFinite();
}

// Finds the convex hull before Box2D sees the points, because b2PolygonShape::Set asserts on input
// it cannot use. The outcome may have fewer vertices than were given, since welded, collinear and
// inner points fall away. On false the polygon is untouched.
bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& polygon) {
    if (count < 3 || count > b2_maxPolygonVertices) {
        return false;
    }
    // Weld as Box2D does, a little more generously, so that its own pass finds nothing left to merge.
    constexpr float kWeld = 0.6f * b2_linearSlop;
    std::array<b2Vec2, b2_maxPolygonVertices> unique{};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!InRange(ToVec(points[i]))) {
            return false;
        }
        bool kept = true;
        for (int j = 0; j < n; ++j) {
            if (b2DistanceSquared(points[i], unique[j]) < kWeld * kWeld) {
                kept = false;
                break;
            }
        }
        if (kept) {
            unique[n++] = points[i];
        }
    }
    if (n < 3) {
        return false;
    }
    // The same gift wrapping as Box2D's, so the hull it finds is this one.
    int start = 0;
    // The rightmost point, and the lowest of several, is sure to be a corner of the hull, so the
    // walk can start and end there.
    for (int i = 1; i < n; ++i) {
        if (unique[i].x > unique[start].x || (unique[i].x == unique[start].x && unique[i].y < unique[start].y)) {
            start = i;
        }
    }
    std::array<int, b2_maxPolygonVertices> hull{};
    int m = 0;
    int at = start;
    for (;;) {
        // A hull cannot have more corners than there are points. Getting here means that rounding
        // kept the walk from closing, and without this test it would run on past the array.
        if (m >= n) {
            return false;
        }
        hull[m] = at;
        int end = 0;
        for (int j = 1; j < n; ++j) {
            // The current point cannot be its own successor, so the next candidate takes its
            // place.
            if (end == at) {
                end = j;
                continue;
            }
            b2Vec2 r = unique[end] - unique[hull[m]];
            b2Vec2 v = unique[j] - unique[hull[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts j to the right of the line to end, so j takes over and
            // the hull runs counterclockwise. On one line the farther point wins: from (2, 0), the
            // point (2, 2) replaces (2, 1), which then drops out of the hull.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) {
                end = j;
            }
        }
        ++m;
        at = end;
        if (end == start) {
            break;
        }
    }
    if (m < 3) {
        return false;
    }
    std::array<b2Vec2, b2_maxPolygonVertices> vertices{};
    for (int i = 0; i < m; ++i) {
        vertices[i] = unique[hull[i]];
    }
    // Thick enough across every edge, and not so large that rounding decides the hull.
    for (int i = 0; i < m; ++i) {
        b2Vec2 a = vertices[i];
        b2Vec2 edge = vertices[(i + 1) % m] - a;
        float length = edge.Length();
        if (length > kMaxPolygonExtent) {
            return false;
        }
        // Cross product over edge length is a vertex's distance from that edge. For an edge (4, 0)
        // and a vertex 0.002 above it, that is 0.008 / 4 = 0.002, which is thinner than Box2D's
        // default slop of 0.005, so the polygon is refused.
        float thickest = 0;
        for (int j = 0; j < m; ++j) {
            thickest = std::max(thickest, std::abs(b2Cross(edge, vertices[j] - a)) / length);
        }
        if (thickest < b2_linearSlop) {
            return false;
        }
    }
    polygon.Set(vertices.data(), m);
    return true;
}

/// Turns a collider's geometry into fixtures on its body, leaving out what Box2D cannot take.
class FixtureBuilder final : public ShapeSink {
public:
    // Lengths such as radii cannot follow an uneven scale, so they take the larger of the two axis
    // scales: a scale of (2, 3) multiplies a radius by 3. Mirroring has no effect on it, as the
    // axis lengths are positive.
    FixtureBuilder(ShapeRecord& shape, const Matrix2D& toBody, bool solidLines)
        : _shape(shape), _toBody(toBody), _solidLines(solidLines) {
        _scale = std::max(std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b),
                          std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d));
    }

    void Circle(Vec2 center, float radius) override {
        Vec2 at = _toBody.Apply(center);
        float scaled = radius * _scale;
        // The limits apply to the size after scaling, so a collider can become too small or too
        // large through its transform alone.
        if (!InRange(at) || !std::isfinite(scaled) || scaled < kMinRadius || scaled > kMaxPolygonExtent) {
            ++dropped;
            return;
        }
        b2CircleShape circle;
        circle.m_p = ToB2(at);
        circle.m_radius = scaled;
        Add(circle);
    }

    void Polygon(std::span<const Vec2> vertices) override {
        if (vertices.size() < 3 || vertices.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
            ++dropped;
            return;
        }
        std::array<b2Vec2, b2_maxPolygonVertices> points{};
        for (size_t i = 0; i < vertices.size(); ++i) {
            points[i] = ToB2(_toBody.Apply(vertices[i]));
        }
        b2PolygonShape polygon;
        if (!MakePolygon(points.data(), static_cast<int>(vertices.size()), polygon)) {
            ++dropped;
            return;
        }
        Add(polygon);
    }

    // Builds a line in one of two forms. Thin lines on a body without a rigidbody become edges;
    // others become solid boxes and discs, which give a rigidbody something to weigh.
    void Line(std::span<const Vec2> points, float radius) override {
        float scaled = radius * _scale;
        // An unusable radius is counted as a part left out, but the line itself is still built
        // with radius 0.
        if (!std::isfinite(scaled) || scaled < 0 || scaled > kMaxPolygonExtent) {
            ++dropped;
            scaled = 0;
        }
        std::vector<b2Vec2> path;
        for (Vec2 point : points) {
            Vec2 at = _toBody.Apply(point);
            // A skipped point does not cut the line: its neighbours are joined directly.
            if (!InRange(at)) {
                ++dropped;
                continue;
            }
            b2Vec2 next = ToB2(at);
            // Measured from the last point kept, so that each segment has a length to normalize
            // below, and a run of tiny steps still adds a point once it has come far enough.
            if (path.empty() || b2DistanceSquared(path.back(), next) >= b2_linearSlop * b2_linearSlop) {
                path.push_back(next);
            }
        }
        // A radius within Box2D's own skin makes no difference to an edge, so such lines still
        // count as thin.
        if (!_solidLines && scaled <= b2_polygonRadius) {
            for (size_t i = 0; i + 1 < path.size(); ++i) {
                b2EdgeShape edge;
                edge.SetTwoSided(path[i], path[i + 1]);
                Add(edge);
            }
            return;
        }
        // An edge has no area and so no mass: a solid line is a box along each segment and a disc at each point.
        float half = std::max(scaled, b2_linearSlop);
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            b2Vec2 along = path[i + 1] - path[i];
            along.Normalize();
            // The segment's left normal, scaled to half the thickness. For a direction (1, 0) and
            // half 0.1 it is (0, 0.1), which puts the corners at 0.1 below and above the segment.
            b2Vec2 side(-along.y * half, along.x * half);
            std::array<b2Vec2, 4> corners{path[i] - side, path[i + 1] - side, path[i + 1] + side, path[i] + side};
            b2PolygonShape box;
            if (MakePolygon(corners.data(), 4, box)) {
                Add(box);
            } else {
                ++dropped;
            }
        }
        // The discs also close the gaps where two boxes meet at an angle. A path of a single point
        // has no box and consists of its disc.
        for (b2Vec2 point : path) {
            b2CircleShape disc;
            disc.m_p = point;
            disc.m_radius = half;
            Add(disc);
        }
    }

    // Parts left out so far; Rebuild reports the total in one warning.
    int dropped = 0;

private:
    // CreateFixture copies the shape, so callers can pass a local one. The user data leads from a
    // fixture back to its ShapeRecord, which contacts and queries depend on; the record must
    // therefore outlive its fixtures.
    void Add(const b2Shape& shape) {
        const Collider& collider = *_shape.collider;
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.isSensor = collider.IsTrigger();
        // With density 0 a trigger adds nothing to the mass, the centre or the inertia that
        // ApplyMass works out.
        definition.density = collider.IsTrigger() ? 0 : Sanitized(collider.Density(), 1, 0);
        definition.friction = Sanitized(collider.Friction(), 0.4f, 0);
        definition.restitution = Sanitized(collider.Bounciness(), 0, 0);
        definition.userData.pointer = reinterpret_cast<uintptr_t>(&_shape);
        _shape.fixtures.push_back(_shape.body->body->CreateFixture(&definition));
    }

    ShapeRecord& _shape;
    Matrix2D _toBody;
    bool _solidLines;
    float _scale = 1;
};

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    _world->SetContactListener(this);
    _world->SetContactFilter(this);
    b2BodyDef ground;
    // A static body at the origin, without a record. Joints that have no connected body are tied
    // to it, and since it sits unrotated at the origin, world points are its local points as well.
    // Physics::BodyCount subtracts it.
    _ground = _world->CreateBody(&ground);
    _collides.fill(kAllLayers);
    layerNames[0] = "Default";
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component left before; any that did not must not reach into a freed record.
    for (auto& [id, joint] : _joints) {
        if (!joint->owner.expired()) {
            joint->joint->_record = nullptr;
        }
    }
    for (auto& [id, shape] : _shapes) {
        if (!shape->owner.expired()) {
            shape->collider->_record = nullptr;
        }
    }
    for (auto& [id, body] : _bodies) {
        if (body->rigidbody != nullptr && !body->owner.expired()) {
            body->rigidbody->_record = nullptr;
        }
    }
    // Taken off first, so that no contact callback can come back into an object that is being
    // destroyed.
    _world->SetContactListener(nullptr);
    _world.reset();
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // The table is kept symmetric, so either layer can be asked about the other. Separating layers
    // 2 and 5 clears bit 5 in the mask of 2 and bit 2 in the mask of 5.
    auto set = [](LayerMask& mask, int bit, bool on) { mask = on ? (mask | (1u << bit)) : (mask & ~(1u << bit)); };
    set(_collides[a], b, collide);
    set(_collides[b], a, collide);
    // Box2D asks the filter only when a contact is made or refiltered. Without this, pairs that
    // already touch would keep to the old rule.
    for (auto& [id, shape] : _shapes) {
        for (b2Fixture* fixture : shape->fixtures) {
            fixture->Refilter();
        }
    }
}

// Finds the first rigidbody that is in the world. One without a record is passed over, so
// colliders and joints look past a rigidbody that has not been added or has been removed.
Rigidbody* PhysicsWorld::RegisteredRigidbody(const GameObject& object) {
    for (auto& component : object.Components()) {
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody != nullptr && rigidbody->_record) {
            return rigidbody;
        }
    }
    return nullptr;
}

ShapeRecord* PhysicsWorld::FindShape(uint64_t id) const {
    auto found = _shapes.find(id);
    return found == _shapes.end() ? nullptr : found->second.get();
}

// Bodies ---------------------------------------------------------------------------------------------------------

BodyRecord& PhysicsWorld::NewBody(GameObject& object, const b2BodyDef& definition) {
    auto record = std::make_unique<BodyRecord>();
    // Bodies, shapes and joints draw from one counter, so a larger id of the same kind always
    // means a later entry.
    record->id = _nextId++;
    record->world = this;
    record->object = &object;
    b2BodyDef made = definition;
    // The record lives on the heap and moving its unique_ptr into the map does not move it, so
    // this pointer stays good until the record is erased.
    made.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    record->body = _world->CreateBody(&made);
    record->previous = record->current = record->shown = PoseOf(*record->body);
    // The transform was read just before, so its present version counts as handled; the next sync
    // does not teleport the new body.
    record->writtenVersion = object.GetTransform().Version();
    auto& result = *record;
    _bodies.emplace(result.id, std::move(record));
    return result;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody._record != nullptr) {
        return;
    }
    GameObject& object = rigidbody.Object();
    // A positive test turned round, so that NaN fails it as well. The replacement is stored in the
    // component, which then shows the mass really used.
    if (!(rigidbody._mass >= 1e-6f && rigidbody._mass <= 1e9f)) {
        LogWarning("Rigidbody on '{}': mass {} refused, it must be above 0; using 1", object.Path(), rigidbody._mass);
        rigidbody._mass = 1;
    }
    rigidbody._gravityScale = std::abs(rigidbody._gravityScale) <= 1e9f ? rigidbody._gravityScale : 1;
    rigidbody._linearDrag = rigidbody._linearDrag >= 0 && rigidbody._linearDrag <= 1e9f ? rigidbody._linearDrag : 0;
    rigidbody._angularDrag =
        rigidbody._angularDrag >= 0 && rigidbody._angularDrag <= 1e9f ? rigidbody._angularDrag : 0.05f;

    b2BodyDef definition;
    definition.type = ToB2(rigidbody._bodyType);
    Pose pose;
    if (!PoseOf(object.GetTransform(), pose)) {
        LogWarning("Rigidbody on '{}': the transform is not finite, so the body starts at the origin", object.Path());
    }
    definition.position = pose.position;
    definition.angle = pose.angle;
    definition.linearVelocity = ToB2(rigidbody._velocity);
    definition.angularVelocity = rigidbody._angularVelocity * kDegToRad;
    definition.linearDamping = rigidbody._linearDrag;
    definition.angularDamping = rigidbody._angularDrag;
    definition.gravityScale = rigidbody._gravityScale;
    definition.fixedRotation = rigidbody._freezeRotation;
    definition.enabled = rigidbody._simulated;
    BodyRecord& record = NewBody(object, definition);
    record.rigidbody = &rigidbody;
    record.owner = rigidbody.weak_from_this();
    rigidbody._record = &record;
    // Colliders below now belong to this body, unless a nearer rigidbody holds them.
    for (auto& collider : object.GetComponentsInChildren<Collider>(true)) {
        if (auto* raw = collider.Get(); raw != nullptr && raw->_record != nullptr) {
            raw->_record->reattach = true;
        }
    }
    // Gives the body its mass at once, before any collider has moved over to it; Rebuild works it
    // out again with their shapes.
    ApplyMass(record);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (record == nullptr) {
        return;
    }
    // Read before the body goes. AddBody starts from these fields, so a rigidbody that is disabled
    // and enabled again goes on at the speed it had.
    rigidbody._velocity = ToVec(record->body->GetLinearVelocity());
    rigidbody._angularVelocity = record->body->GetAngularVelocity() * kRadToDeg;
    DestroyBody(*record);
    rigidbody._record = nullptr;
}

void PhysicsWorld::DestroyBody(BodyRecord& record) {
    // Box2D destroys a body's joints along with it, which would leave `made` pointing at freed
    // memory. Breaking them first avoids that, and the flag has them looked at afresh by
    // SyncJoint.
    for (auto& [id, joint] : _joints) {
        if (joint->a == &record || joint->b == &record) {
            BreakJoint(*joint);
            joint->rebuild = true;
        }
    }
    // A copy, because Detach erases each shape from the record's own list while this loop runs.
    auto shapes = record.shapes;
    for (ShapeRecord* shape : shapes) {
        Detach(*shape);
        // The collider may still be in the world. The next sync finds it another body: that of a
        // rigidbody further up, or a static one of its own.
        shape->reattach = true;
    }
    _world->DestroyBody(record.body);
    // This frees the record, so callers must not use it afterwards and have to clear their own
    // pointers to it.
    _bodies.erase(record.id);
}

void PhysicsWorld::ApplyMass(BodyRecord& record) {
    if (record.rigidbody == nullptr || record.body->GetType() != b2_dynamicBody) {
        return;
    }
    // Box2D derives mass from density, and resets it on every change of type, fixtures or rotation lock: the
    // wanted mass goes back on each time, with the colliders' shares setting the centre and the inertia.
    float total = 0;
    b2Vec2 weighted(0, 0);
    float inertia = 0;
    for (b2Fixture* fixture = record.body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        // Triggers, and colliders set to density 0, have no share in the centre or the inertia.
        if (fixture->GetDensity() <= 0) {
            continue;
        }
        b2MassData part;
        fixture->GetMassData(&part);
        total += part.mass;
        weighted += part.mass * part.center;
        inertia += part.I;
    }
    float mass = record.rigidbody->_mass;
    b2MassData data;
    data.mass = mass;
    if (total > 0) {
        data.center = (1.0f / total) * weighted;
        // Box2D gives inertia about the body's origin. It is moved to the centre of mass, scaled
        // to the wanted mass and moved back. Take parts of mass 2 with inertia 9, centred at (2,
        // 0), and a wanted mass of 6: 9 - 2 * 4 = 1, times 6 / 2 is 3, plus 6 * 4 gives 27.
        float aboutCenter = (inertia - total * b2Dot(data.center, data.center)) * (mass / total);
        data.I = aboutCenter + mass * b2Dot(data.center, data.center);
        if (!(aboutCenter > 0) || !(data.I - mass * b2Dot(data.center, data.center) > 0)) {
            data.I = 0;  // cannot turn rather than an inertia Box2D refuses
        }
    } else {
        data.center.SetZero();
        data.I = mass * 0.125f;  // a disc one unit across
    }
    record.body->SetMassData(&data);
}

void PhysicsWorld::SetType(BodyRecord& record, b2BodyType type) {
    if (record.body->GetType() == type) {
        return;
    }
    // Changing the type makes Box2D end the body's contacts. While the counter is above 0,
    // EndContact notes those pairs in _dropped, so that touching again right afterwards is not
    // sent as a new collision.
    ++_internalChange;
    record.body->SetType(type);
    --_internalChange;
    ApplyMass(record);
    record.body->SetAwake(true);
}

void PhysicsWorld::SetEnabled(BodyRecord& record, bool enabled) {
    if (record.body->IsEnabled() == enabled) {
        return;
    }
    if (enabled) {
        SyncBodyPose(record);  // it may have been carried along while it was out
    }
    // Disabling ends the contacts outside an internal change, so they have really ended: if the
    // bodies still touch after enabling, that is a new collision.
    record.body->SetEnabled(enabled);
    if (enabled) {
        // Both ends of the blend start at the present pose, or the body would be drawn gliding in
        // from where it was disabled.
        record.previous = record.current = PoseOf(*record.body);
        record.body->SetAwake(true);
    }
}

// Moves the body at once and clears the blend between steps, so the jump is not drawn as a slide.
// The transform is written too, which keeps SyncBodyPose from taking the old pose for a move by
// the game.
void PhysicsWorld::Teleport(BodyRecord& record, b2Vec2 position, float angle) {
    record.body->SetTransform(position, angle);
    WakeTouching(*record.body);
    Pose pose{position, angle};
    record.previous = record.current = pose;
    Show(record, pose);
}

void PhysicsWorld::Show(BodyRecord& record, const Pose& pose) {
    Transform& transform = record.object->GetTransform();
    transform.SetPosition(ToVec(pose.position));
    transform.SetRotation(pose.angle * kRadToDeg);
    record.shown = pose;
    // Read after both writes above. An earlier version would make this very write look like a move
    // by game code.
    record.writtenVersion = transform.Version();
}

void PhysicsWorld::SyncBodyPose(BodyRecord& record) {
    const Transform& transform = record.object->GetTransform();
    if (transform.Version() == record.writtenVersion) {
        return;
    }
    // Marked as handled before the pose is checked, so a pose that is not finite is reported once
    // for each change and not at every sync.
    record.writtenVersion = transform.Version();
    Pose pose;
    if (!PoseOf(transform, pose)) {
        LogWarning("'{}' was moved to a pose that is not finite; its body stays where it was", record.object->Path());
        return;
    }
    // The comparison is with the pose last written, which may be a blended one, and not with the
    // simulated pose. A change of scale alone alters the version too, and without this test it
    // would pull the body back to where it was drawn.
    if (Close(pose, record.shown)) {
        return;
    }
    record.body->SetTransform(pose.position, pose.angle);
    WakeTouching(*record.body);
    record.previous = record.current = record.shown = pose;
}

// Shapes ---------------------------------------------------------------------------------------------------------

void PhysicsWorld::AddShape(Collider& collider) {
    if (collider._record != nullptr) {
        return;
    }
    auto record = std::make_unique<ShapeRecord>();
    record->id = _nextId++;
    record->world = this;
    record->collider = &collider;
    record->owner = collider.weak_from_this();
    record->object = &collider.Object();
    record->layer = LayerOf(*record->object);
    ShapeRecord& shape = *record;
    collider._record = &shape;
    _shapes.emplace(shape.id, std::move(record));
    // Attached and built at once, so queries can find the collider before the next step.
    SyncShape(shape);
}

void PhysicsWorld::RemoveShape(Collider& collider) {
    ShapeRecord* shape = collider._record;
    if (shape == nullptr) {
        return;
    }
    Detach(*shape);
    // Detach has already taken the shape off its own body, so DestroyBody finds no shape there to
    // mark for reattaching.
    if (shape->ownBody != nullptr) {
        DestroyBody(*shape->ownBody);
        shape->ownBody = nullptr;
    }
    uint64_t id = shape->id;
    // Forgets the pairs this collider was part of. It has to follow Detach, whose EndContact calls
    // may just have added entries to _dropped. With the trigger pairs gone too, removing a
    // collider sends no exit message.
    auto involves = [id](const PairKey& key) { return key.first == id || key.second == id; };
    std::erase_if(_triggerPairs, involves);
    std::erase_if(_dropped, [&](const auto& entry) { return involves(entry.first); });
    std::erase_if(_touching, [&](const auto& entry) { return involves(entry.first); });
    collider._record = nullptr;
    _shapes.erase(id);
}

// The chain lists the objects from the collider's own up to the one whose rigidbody holds it. For
// a wheel under a car it is {wheel, car}; when the wheel is moved under a bike, the second link
// differs and the shape looks for its body again. Parents above the rigidbody do not matter.
bool PhysicsWorld::ChainChanged(const ShapeRecord& shape) const {
    const GameObject* object = shape.object;
    for (const GameObject* link : shape.chain) {
        if (object != link) {
            return true;
        }
        object = object->Parent();
    }
    // A chain that ends without a rigidbody ran to the root.
    return shape.body != nullptr && shape.body->rigidbody == nullptr && object != nullptr;
}

void PhysicsWorld::Reattach(ShapeRecord& shape) {
    BodyRecord* target = nullptr;
    std::vector<const GameObject*> chain;
    for (GameObject* object = shape.object; object != nullptr; object = object->Parent()) {
        chain.push_back(object);
        // The search goes upwards and stops at the first hit, so the nearest rigidbody holds the
        // collider.
        if (Rigidbody* rigidbody = RegisteredRigidbody(*object)) {
            target = rigidbody->_record;
            break;
        }
    }
    if (target == nullptr) {
        // Without a rigidbody above it, the collider gets a static body of its own, which is kept
        // for as long as it is the one in use.
        if (shape.ownBody == nullptr) {
            b2BodyDef definition;
            definition.type = b2_staticBody;
            Pose pose;
            if (!PoseOf(shape.object->GetTransform(), pose)) {
                LogWarning("{} on '{}': the transform is not finite, so the shape starts at the origin",
                           shape.collider->ShapeName(), shape.object->Path());
            }
            definition.position = pose.position;
            definition.angle = pose.angle;
            BodyRecord& own = NewBody(*shape.object, definition);
            own.owner = shape.owner;
            shape.ownBody = &own;
        }
        target = shape.ownBody;
    }
    if (target != shape.body) {
        Detach(shape);
        shape.body = target;
        // Inserted by id, which keeps a body's shapes in order of entry however they were
        // attached.
        auto at = std::upper_bound(target->shapes.begin(), target->shapes.end(), &shape,
                                   [](const ShapeRecord* a, const ShapeRecord* b) { return a->id < b->id; });
        target->shapes.insert(at, &shape);
        shape.rebuild = true;
    }
    if (shape.ownBody != nullptr && shape.ownBody != target) {
        // Only after Detach above has taken the shape off it; a collider held by a rigidbody needs
        // no body of its own.
        DestroyBody(*shape.ownBody);
        shape.ownBody = nullptr;
    }
    shape.chain = std::move(chain);
    shape.reattach = false;
}

Matrix2D PhysicsWorld::ShapeMatrix(const ShapeRecord& shape) const {
    return ShapePart(shape.body->object->GetTransform(), shape.object->GetTransform());
}

void PhysicsWorld::SyncShape(ShapeRecord& shape) {
    // The body has to be settled first, since the matrix below is relative to it.
    if (shape.reattach || ChainChanged(shape)) {
        Reattach(shape);
    }
    int layer = LayerOf(*shape.object);
    if (layer != shape.layer) {
        shape.layer = layer;
        for (b2Fixture* fixture : shape.fixtures) {
            fixture->Refilter();
        }
    }
    uint64_t version = shape.object->GetTransform().Version();
    if (version != shape.seenVersion || shape.rebuild) {
        shape.seenVersion = version;
        Matrix2D toBody = ShapeMatrix(shape);
        // The version changes whenever a moving body carries its collider along, but the placement
        // relative to the body then stays the same. This comparison keeps such movement from
        // rebuilding the fixtures, which would end their contacts.
        if (shape.rebuild || !Same(toBody, shape.built)) {
            Rebuild(shape, toBody);
        }
    }
}

void PhysicsWorld::Rebuild(ShapeRecord& shape, const Matrix2D& toBody) {
    // The old fixtures go before the new ones are made. This ends their contacts as an internal
    // change, so a collider that still touches something after the rebuild does not report a new
    // collision.
    DestroyFixtures(shape);
    FixtureBuilder builder(shape, toBody, shape.body->rigidbody != nullptr);
    shape.collider->BuildShape(builder);
    shape.built = toBody;
    shape.rebuild = false;
    if (builder.dropped > 0) {
        LogWarning("{} on '{}': left out {} part(s) that cannot be simulated (degenerate or not finite)",
                   shape.collider->ShapeName(), shape.object->Path(), builder.dropped);
    }
    // Adding fixtures made Box2D work out the mass from density again.
    ApplyMass(*shape.body);
    shape.body->body->SetAwake(true);
}

void PhysicsWorld::DestroyFixtures(ShapeRecord& shape) {
    if (shape.body == nullptr) {
        return;
    }
    // A counter instead of a flag, so one internal change may take place inside another.
    ++_internalChange;
    for (b2Fixture* fixture : shape.fixtures) {
        shape.body->body->DestroyFixture(fixture);
    }
    --_internalChange;
    shape.fixtures.clear();
}

void PhysicsWorld::Detach(ShapeRecord& shape) {
    if (shape.body == nullptr) {
        return;
    }
    DestroyFixtures(shape);
    BodyRecord* body = shape.body;
    std::erase(body->shapes, &shape);
    shape.body = nullptr;
    // The colliders that stay behind now decide the centre of mass and the inertia alone.
    ApplyMass(*body);
}

// Joints ---------------------------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint._record != nullptr) {
        return;
    }
    auto record = std::make_unique<JointRecord>();
    record->id = _nextId++;
    record->world = this;
    record->joint = &joint;
    record->owner = joint.weak_from_this();
    JointRecord& made = *record;
    joint._record = &made;
    _joints.emplace(made.id, std::move(record));
    // The connected body may not be in the world yet. The joint then stays unmade, and Step tries
    // again each time.
    SyncJoint(made);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointRecord* record = joint._record;
    if (record == nullptr) {
        return;
    }
    BreakJoint(*record);
    joint._record = nullptr;
    _joints.erase(record->id);
}

void PhysicsWorld::JointChanged(JointRecord& record) {
    record.rebuild = true;
    SyncJoint(record);
}

// Takes the joint out of Box2D but keeps its record, so SyncJoint can make it again later.
void PhysicsWorld::BreakJoint(JointRecord& record) {
    if (record.made != nullptr) {
        _world->DestroyJoint(record.made);
        record.made = nullptr;
    }
    record.a = nullptr;
    record.b = nullptr;
}

void PhysicsWorld::SyncJoint(JointRecord& record) {
    Joint& joint = *record.joint;
    BodyRecord* a = nullptr;
    if (Rigidbody* own = RegisteredRigidbody(joint.Object())) {
        a = own->_record;
    }
    BodyRecord* b = nullptr;
    bool broken = false;
    // Raw tells whether a body was ever connected, Get whether it can still be used. No connection
    // means a tie to the world, while a connected body that is gone means a broken joint, which
    // must not turn into a tie to the world.
    if (joint._connectedBody.Raw() != nullptr) {
        Rigidbody* other = joint._connectedBody.Get();
        broken = other == nullptr || other->_record == nullptr;
        b = broken ? nullptr : other->_record;
    }
    // A joint needs a body on its own object, and Box2D does not allow one that ties a body to
    // itself.
    bool wanted = a != nullptr && !broken && a != b;
    if (record.made != nullptr && (!wanted || record.rebuild || record.a != a || record.b != b)) {
        BreakJoint(record);
    }
    if (wanted && record.made == nullptr) {
        MakeJoint(record, *a, b);
    }
    record.rebuild = false;
}

void PhysicsWorld::MakeJoint(JointRecord& record, BodyRecord& a, BodyRecord* b) {
    Joint& joint = *record.joint;
    b2Body* bodyA = a.body;
    b2Body* bodyB = b != nullptr ? b->body : _ground;
    const Transform& transformA = a.object->GetTransform();
    // The anchor is in the object's local space, but a body carries no scale. On an object with
    // scale 2, the anchor (1, 0) becomes (2, 0) on the body.
    b2Vec2 localA = ToB2(ShapePart(transformA, transformA).Apply(joint._anchor));
    b2Vec2 worldA = bodyA->GetWorldPoint(localA);
    b2Vec2 localB;
    Matrix2D partB = b != nullptr ? ShapePart(b->object->GetTransform(), b->object->GetTransform()) : Matrix2D{};
    if (joint._autoConfigureConnectedAnchor) {
        localB = bodyB->GetLocalPoint(worldA);
        // Stores the anchor that was found back in the component, in the space users set it in:
        // the connected object's local space with its scale taken out, or world space. A result
        // that is not finite leaves the stored value alone.
        Vec2 authored = b != nullptr ? partB.Inverse().Apply(ToVec(localB)) : ToVec(worldA);
        if (authored.IsFinite()) {
            joint._connectedAnchor = authored;
        }
    } else {
        localB = ToB2(b != nullptr ? partB.Apply(joint._connectedAnchor) : joint._connectedAnchor);
    }
    // Leaves record.made null, so the next SyncJoint tries again.
    if (!InRange(ToVec(localA)) || !InRange(ToVec(localB))) {
        LogWarning("Joint on '{}': anchors are not finite; the joint is left out", joint.Object().Path());
        return;
    }
    JointSetup setup;
    joint.FillSetup(setup);
    float frequency = Sanitized(setup.frequency, 0, 0);
    float damping = Sanitized(setup.dampingRatio, 0, 0);
    // Makes the angle between the bodies at this moment the joint's zero: a fixed joint holds it,
    // and hinge limits count from it.
    float referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    b2Joint* made = nullptr;
    switch (setup.kind) {
        case JointSetup::Kind::Fixed: {
            b2WeldJointDef definition;
            definition.bodyA = bodyA;
            definition.bodyB = bodyB;
            definition.localAnchorA = localA;
            definition.localAnchorB = localB;
            definition.referenceAngle = referenceAngle;
            // A weld with stiffness 0 is rigid in Box2D. Above that only the turning gives; the
            // anchors are still held together.
            if (frequency > 0) {
                b2AngularStiffness(definition.stiffness, definition.damping, frequency, damping, bodyA, bodyB);
            }
            definition.collideConnected = joint._enableCollision;
            made = _world->CreateJoint(&definition);
            break;
        }
        case JointSetup::Kind::Hinge: {
            b2RevoluteJointDef definition;
            definition.bodyA = bodyA;
            definition.bodyB = bodyB;
            definition.localAnchorA = localA;
            definition.localAnchorB = localB;
            definition.referenceAngle = referenceAngle;
            // With -FLT_MAX as the lower bound any finite angle passes, and only NaN or an
            // infinity falls back to 0.
            float lower = Sanitized(setup.lowerAngle, 0, -FLT_MAX) * kDegToRad;
            float upper = Sanitized(setup.upperAngle, 0, -FLT_MAX) * kDegToRad;
            definition.enableLimit = setup.useLimits;
            // Limits given the wrong way round are sorted: 30 and -30 become the range from -30 to
            // 30.
            definition.lowerAngle = std::min(lower, upper);
            definition.upperAngle = std::max(lower, upper);
            definition.collideConnected = joint._enableCollision;
            made = _world->CreateJoint(&definition);
            break;
        }
        case JointSetup::Kind::Distance: {
            b2DistanceJointDef definition;
            definition.bodyA = bodyA;
            definition.bodyB = bodyB;
            definition.localAnchorA = localA;
            definition.localAnchorB = localB;
            float length = std::isfinite(setup.distance) && setup.distance > 0
                               ? setup.distance
                               : b2Distance(worldA, bodyB->GetWorldPoint(localB));
            length = std::clamp(length, b2_linearSlop, kMaxCoordinate);
            // The component takes over the length really used, so Distance() gives the measured or
            // clamped value.
            if (auto* distance = dynamic_cast<DistanceJoint*>(&joint)) {
                distance->_distance = length;
            }
            definition.length = length;
            // A spring may be squeezed down to nothing and pulls back towards its length. A rod
            // has its least and greatest length both at that length, which leaves it no play.
            if (frequency > 0) {
                definition.minLength = 0;
                b2LinearStiffness(definition.stiffness, definition.damping, frequency, damping, bodyA, bodyB);
            } else {
                definition.minLength = length;
                definition.maxLength = length;
            }
            definition.collideConnected = joint._enableCollision;
            made = _world->CreateJoint(&definition);
            break;
        }
    }
    record.made = made;
    record.a = &a;
    record.b = b;
}

// The step -------------------------------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // Bodies come before shapes in a loop of their own, because SyncShape may add bodies to this
    // map or erase them from it.
    for (auto& [id, body] : _bodies) {
        SyncBodyPose(*body);
    }
    for (auto& [id, shape] : _shapes) {
        SyncShape(*shape);
    }
}

void PhysicsWorld::ApplyMoves(float dt) {
    for (auto& [id, record] : _bodies) {
        if (!record->movePosition && !record->moveAngle) {
            continue;
        }
        b2Body& body = *record->body;
        // A part that was not asked for keeps its present value, so its velocity below comes out
        // as 0.
        b2Vec2 position = record->movePosition.value_or(body.GetPosition());
        float angle = record->moveAngle.value_or(body.GetAngle());
        record->movePosition.reset();
        record->moveAngle.reset();
        // Box2D does not carry static or disabled bodies along by velocity, so these are placed
        // directly.
        if (!body.IsEnabled() || body.GetType() == b2_staticBody) {
            Teleport(*record, position, angle);
            continue;
        }
        record->moving = true;
        // Set aside for EndMoves, since the body gets the velocity that covers the way in one
        // step: 1 unit in 0.02 seconds is 50 units per second. Unlike a teleport, this lets it
        // push and touch what lies between.
        record->heldVelocity = body.GetLinearVelocity();
        record->heldAngularVelocity = body.GetAngularVelocity();
        body.SetLinearVelocity((1.0f / dt) * (position - body.GetPosition()));
        body.SetAngularVelocity((angle - body.GetAngle()) / dt);
        body.SetAwake(true);
    }
}

void PhysicsWorld::EndMoves() {
    for (auto& [id, record] : _bodies) {
        if (record->moving) {
            record->moving = false;
            // The move's velocity belongs to one step only. Whatever contacts did to it during
            // that step is dropped with it.
            record->body->SetLinearVelocity(record->heldVelocity);
            record->body->SetAngularVelocity(record->heldAngularVelocity);
        }
    }
}

void PhysicsWorld::Step(Engine& engine, float dt) {
    Sync();
    // Joints come after Sync, because anchors and reference angles are taken from the bodies'
    // poses.
    for (auto& [id, joint] : _joints) {
        SyncJoint(*joint);
    }
    // Taken after Sync, so the blend starts where game code put the body.
    for (auto& [id, body] : _bodies) {
        body->previous = PoseOf(*body->body);
    }
    ApplyMoves(dt);
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    ++_steps;
    // What an earlier change ended and these steps did not restore has really ended.
    std::erase_if(_dropped, [this](const auto& entry) { return entry.second + 2 <= _steps; });
    EndMoves();
    for (auto& [id, body] : _bodies) {
        body->current = PoseOf(*body->body);
    }
    // Written before the messages go out, so handlers see the transforms where the collision left
    // them.
    ShowSimulated();
    FindTriggerEvents();
    Dispatch(engine);
}

template <class F>
void PhysicsWorld::ShowAll(F&& poseFor) {
    std::vector<BodyRecord*> order;
    for (auto& [id, record] : _bodies) {
        // Static and disabled bodies are not moved by the simulation, so their transforms are left
        // to the game.
        if (record->rigidbody != nullptr && record->body->IsEnabled() && record->body->GetType() != b2_staticBody) {
            order.push_back(record.get());
        }
    }
    // Parents first, so that a child placed after its parent stays where it is put.
    std::sort(order.begin(), order.end(), [](const BodyRecord* a, const BodyRecord* b) {
        int depthA = Depth(*a->object);
        int depthB = Depth(*b->object);
        return depthA != depthB ? depthA < depthB : a->id < b->id;
    });
    // Recorded for all bodies before the first write. Writing a parent changes its children's
    // versions too, and after that a child moved by the game could not be told from one that was
    // merely carried.
    std::vector<char> movedByGame(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        movedByGame[i] = order[i]->object->GetTransform().Version() != order[i]->writtenVersion;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        if (movedByGame[i]) {
            continue;  // the next step teleports it there
        }
        BodyRecord& record = *order[i];
        Pose pose = poseFor(record);
        bool carried = record.object->GetTransform().Version() != record.writtenVersion;  // by a parent just now
        // A body at rest is not written, so its version stays put and the next sync passes over it
        // quickly.
        if (carried || !(pose == record.shown)) {
            Show(record, pose);
        }
    }
}

void PhysicsWorld::ShowSimulated() {
    ShowAll([](const BodyRecord& record) { return record.current; });
}

void PhysicsWorld::ShowInterpolated(float alpha) {
    ShowAll([alpha](const BodyRecord& record) {
        // At alpha 0.25 a body that went from x = 2 to x = 6 is drawn at 3. Box2D angles do not
        // wrap at a full turn, so they can be blended the same way.
        const Pose& from = record.previous;
        const Pose& to = record.current;
        return Pose{from.position + alpha * (to.position - from.position),
                    from.angle + alpha * (to.angle - from.angle)};
    });
}

// Contacts -------------------------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) {
        return false;  // triggers are found by overlap after the step
    }
    ShapeRecord* shapeA = ShapeOf(a);
    ShapeRecord* shapeB = ShapeOf(b);
    return shapeA != nullptr && shapeB != nullptr && LayersCollide(shapeA->layer, shapeB->layer);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    ShapeRecord* a = ShapeOf(contact->GetFixtureA());
    ShapeRecord* b = ShapeOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    PairKey key = MakePair(a->id, b->id);
    // Counts touching fixture pairs for each pair of colliders. When a second part of a compound
    // collider touches, the count goes to 2 and no further message is made; EndContact counts down
    // again.
    if (++_touching[key] != 1) {
        return;  // another part of the same pair touches already
    }
    if (_dropped.erase(key) > 0) {
        return;  // a contact that a change of type or shape ended is back: not a new collision
    }
    // Only queued here: Box2D locks its world during a step, so handlers have to wait for
    // Dispatch.
    ContactEvent event;
    event.kind = ContactEvent::Kind::Collision;
    event.a = a->id;
    event.b = b->id;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int count = contact->GetManifold()->pointCount;
    // Box2D's normal points from body A to body B; Deliver turns it round for A's side.
    event.normal = ToVec(manifold.normal);
    for (int i = 0; i < count; ++i) {
        event.points.push_back(ToVec(manifold.points[i]));
    }
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    // The velocities are taken now, before this contact is solved, so they are those of the
    // impact. Without a contact point, A's centre of mass serves instead.
    b2Vec2 at = count > 0 ? manifold.points[0] : bodyA->GetWorldCenter();
    event.velocityA = ToVec(bodyA->GetLinearVelocityFromWorldPoint(at));
    event.velocityB = ToVec(bodyB->GetLinearVelocityFromWorldPoint(at));
    _events.push_back(std::move(event));
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    ShapeRecord* a = ShapeOf(contact->GetFixtureA());
    ShapeRecord* b = ShapeOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    PairKey key = MakePair(a->id, b->id);
    auto found = _touching.find(key);
    // The pair has parted only when its last touching part has. A pair that is not in the table is
    // ignored.
    if (found == _touching.end() || --found->second > 0) {
        return;
    }
    _touching.erase(found);
    if (_internalChange > 0) {
        // Keeps the pair for two steps. Noted when _steps is 10, the entry is still there while
        // the next two steps look for contacts, and it is removed once _steps has reached 12.
        _dropped[key] = _steps;
    }
}

namespace {

/// Collects the colliders that overlap one trigger fixture.
class TriggerQuery final : public b2QueryCallback {
public:
    TriggerQuery(const PhysicsWorld& world, const ShapeRecord& trigger, b2Fixture& fixture, std::set<PairKey>& found)
        : _world(world), _trigger(trigger), _fixture(fixture), _found(found) {}

    bool ReportFixture(b2Fixture* other) override {
        const ShapeRecord* shape = PhysicsWorld::ShapeOf(other);
        b2Body* own = _fixture.GetBody();
        b2Body* theirs = other->GetBody();
        // Parts of one body do not trigger each other.
        if (shape == nullptr || shape == &_trigger || own == theirs) {
            return true;
        }
        if (_trigger.body->rigidbody == nullptr && shape->body->rigidbody == nullptr) {
            return true;  // two colliders without rigidbodies: scenery that never moves into each other
        }
        // ShouldCollide turns sensors away before it looks at layers, so the layer rule has to be
        // applied to triggers here.
        if (!_world.LayersCollide(_trigger.layer, shape->layer)) {
            return true;
        }
        PairKey key = MakePair(_trigger.id, shape->id);
        // The same pair can come up once for each of its fixtures; the look-up spares the overlap
        // test after the first success.
        if (!_found.contains(key) &&
            b2TestOverlap(_fixture.GetShape(), 0, other->GetShape(), 0, own->GetTransform(), theirs->GetTransform())) {
            _found.insert(key);
        }
        return true;
    }

private:
    const PhysicsWorld& _world;
    const ShapeRecord& _trigger;
    b2Fixture& _fixture;
    std::set<PairKey>& _found;
};

}  // namespace

void PhysicsWorld::FindTriggerEvents() {
    // Triggers are measured, not taken from Box2D's contacts: those end whenever a body changes type, and they do
    // not exist between a kinematic body and a static one.
    std::set<PairKey> now;
    for (auto& [id, shape] : _shapes) {
        if (!shape->collider->_isTrigger || shape->body == nullptr || !shape->body->body->IsEnabled()) {
            continue;
        }
        for (b2Fixture* fixture : shape->fixtures) {
            TriggerQuery query(*this, *shape, *fixture, now);
            // The tree works with enlarged boxes, so this gives candidates only; ReportFixture
            // tests the real shapes.
            _world->QueryAABB(&query, fixture->GetAABB(0));
        }
    }
    // An exit is sent only while both colliders are still in the world. When one was removed,
    // disabled or left without fixtures, the pair is dropped without a message.
    auto inWorld = [this](uint64_t id) {
        ShapeRecord* shape = FindShape(id);
        return shape != nullptr && shape->body != nullptr && !shape->fixtures.empty() && shape->body->body->IsEnabled();
    };
    // Exits are queued before enters, so a handler hears that one trigger was left before it hears
    // of the next.
    for (const PairKey& key : _triggerPairs) {
        if (!now.contains(key) && inWorld(key.first) && inWorld(key.second)) {
            ContactEvent& event = _events.emplace_back();
            event.kind = ContactEvent::Kind::TriggerExit;
            event.a = key.first;
            event.b = key.second;
        }
    }
    for (const PairKey& key : now) {
        if (!_triggerPairs.contains(key)) {
            ContactEvent& event = _events.emplace_back();
            event.kind = ContactEvent::Kind::TriggerEnter;
            event.a = key.first;
            event.b = key.second;
        }
    }
    // The overlaps of this step are what the next one is compared with.
    _triggerPairs = std::move(now);
}

// Events carry ids instead of pointers because a handler may have freed a record since. The `gone`
// test follows the null checks and also rules out objects that are still there but already being
// destroyed.
bool PhysicsWorld::Live(uint64_t a, uint64_t b) const {
    ShapeRecord* shapeA = FindShape(a);
    ShapeRecord* shapeB = FindShape(b);
    auto gone = [](const ShapeRecord& shape) { return shape.object->IsDestroying() || shape.collider->IsDestroying(); };
    return shapeA != nullptr && shapeB != nullptr && !gone(*shapeA) && !gone(*shapeB);
}

void PhysicsWorld::Dispatch(Engine& engine) {
    // The list is taken away first, so events that handlers cause go into a fresh one for a later
    // Dispatch and do not disturb this loop.
    auto events = std::move(_events);
    _events.clear();
    for (const auto& event : events) {
        Deliver(engine, event);
    }
}

void PhysicsWorld::Deliver(Engine& engine, const ContactEvent& event) {
    // Handlers may destroy or disable anything, so every call first checks that both colliders are still there.
    auto side = [&](uint64_t selfId, uint64_t otherId, bool isA) {
        if (!Live(selfId, otherId)) {
            return false;
        }
        ShapeRecord& self = *FindShape(selfId);
        ShapeRecord& other = *FindShape(otherId);
        // Holds the other collider for the whole round of calls, since the trigger messages pass
        // it by reference.
        auto otherCollider = Ref<Collider>::To(*other.collider).Lock();
        Collision collision;
        if (event.kind == ContactEvent::Kind::Collision) {
            collision.ownCollider = Ref<Collider>::To(*self.collider);
            collision.other = otherCollider;
            collision.otherRigidbody = RigidbodyRef(other);
            collision.points = event.points;
            // Each side gets the normal that points from the other collider towards itself. For a
            // ball A on a floor B the event holds (0, -1), so the ball receives (0, 1) and the
            // floor (0, -1). The relative velocity likewise is the own one less the other's.
            collision.normal = isA ? -event.normal : event.normal;
            collision.relativeVelocity = isA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
        }
        std::vector<std::shared_ptr<GameObject>> targets{Hold(*self.object)};
        // A collider on a child object reports to its own object first and then to the
        // rigidbody's. When both are the same object it is listed once, so no component is called
        // twice.
        if (self.body != nullptr && self.body->rigidbody != nullptr && self.body->object != self.object) {
            targets.push_back(Hold(*self.body->object));
        }
        for (auto& target : targets) {
            auto components = target->Components();
            for (auto& component : components) {
                // Asked again before each component, because the one before may have destroyed
                // either collider. Returning false also cancels the other side's messages.
                if (!Live(selfId, otherId)) {
                    return false;
                }
                if (!component->IsActiveAndEnabled()) {
                    continue;
                }
                switch (event.kind) {
                    case ContactEvent::Kind::Collision:
                        Guarded(engine, *component, "OnCollisionEnter",
                                [&] { component->OnCollisionEnter(collision); });
                        break;
                    case ContactEvent::Kind::TriggerEnter:
                        Guarded(engine, *component, "OnTriggerEnter",
                                [&] { component->OnTriggerEnter(*otherCollider); });
                        break;
                    case ContactEvent::Kind::TriggerExit:
                        Guarded(engine, *component, "OnTriggerExit", [&] { component->OnTriggerExit(*otherCollider); });
                        break;
                }
            }
        }
        return true;
    };
    // The second side hears of the event only when both colliders outlived the first side's
    // handlers.
    if (side(event.a, event.b, true)) {
        side(event.b, event.a, false);
    }
}

Ref<Collider> PhysicsWorld::ColliderRef(const ShapeRecord& shape) const {
    return Ref<Collider>::To(*shape.collider);
}

Ref<Rigidbody> PhysicsWorld::RigidbodyRef(const ShapeRecord& shape) const {
    // A collider on a static body of its own has no rigidbody, and gives a null reference.
    if (shape.body == nullptr || shape.body->rigidbody == nullptr) {
        return {};
    }
    return Ref<Rigidbody>::To(*shape.body->rigidbody);
}

// The mask is shifted so that the shape's layer lands on bit 0: for layer 2 and mask 4 that leaves
// 1, so the shape is seen. Shapes without a body and those on disabled bodies are hidden from
// queries.
bool PhysicsWorld::Seen(const ShapeRecord& shape, LayerMask mask, bool triggers) const {
    return ((mask >> shape.layer) & 1u) != 0 && (triggers || !shape.collider->_isTrigger) && shape.body != nullptr &&
           shape.body->body->IsEnabled();
}

}  // namespace eng::detail
