/*
 * Forwards the public physics calls to one detail::PhysicsWorld, which holds the bodies, shapes,
 * joints and layer tables. The work done here is at the border: layer numbers are checked before
 * they index a table, gravity is bounded, and the component classes are registered by name. The
 * engine hooks drive the frame: BeginFrame puts the simulated poses on the transforms, FixedStep
 * steps the world and sends the contact messages, and Animate puts blended poses there for
 * drawing.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"

namespace eng {
namespace {

// The layer becomes an array index and a bit position after this, so a wrong one has to stop here.
// 0 and 31 pass; -1 and 32 throw.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw Error("Physics layers are numbered 0 to 31");
    }
}

}  // namespace

Physics::Physics() : _world(std::make_unique<detail::PhysicsWorld>()) {
}

Physics::~Physics() = default;

void Physics::SetLayerName(int layer, std::string name) {
    CheckLayer(layer);
    _world->layerNames[layer] = std::move(name);
}

const std::string& Physics::LayerName(int layer) const {
    CheckLayer(layer);
    return _world->layerNames[layer];
}

int Physics::LayerFromName(std::string_view name) const {
    // Answered before the search, so that an empty name cannot match a layer whose own name is
    // empty.
    if (name.empty()) {
        return -1;
    }
    // Names need not be unique: when two layers share one, the lower number is returned.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (_world->layerNames[layer] == name) {
            return layer;
        }
    }
    return -1;
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    _world->SetLayersCollide(a, b, collide);
}

bool Physics::LayersCollide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return _world->LayersCollide(a, b);
}

Vec2 Physics::Gravity() const {
    return detail::ToVec(_world->World().GetGravity());
}

void Physics::SetGravity(Vec2 gravity) {
    // A refused value leaves the old gravity in force. The finite test is needed besides the
    // limits because comparisons with NaN are false and would let it through.
    if (!gravity.IsFinite() || std::abs(gravity.x) > 1e6f || std::abs(gravity.y) > 1e6f) {
        LogWarning("Gravity that is not finite or too strong refused");
        return;
    }
    _world->World().SetGravity(detail::ToB2(gravity));
}

std::optional<RaycastHit> Physics::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                           bool hitTriggers) {
    return _world->RayCast(origin, direction, distance, mask, hitTriggers);
}

std::optional<RaycastHit> Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                              bool hitTriggers) {
    return _world->CircleCast(origin, radius, direction, distance, mask, hitTriggers);
}

Ref<Collider> Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool hitTriggers) {
    // The last argument asks for one result only: the overlapping collider that entered the world
    // first.
    auto found = _world->OverlapCircle(center, radius, mask, hitTriggers, false);
    return found.empty() ? Ref<Collider>{} : found.front();
}

std::vector<Ref<Collider>> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, bool hitTriggers) {
    return _world->OverlapCircle(center, radius, mask, hitTriggers, true);
}

Ref<Collider> Physics::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
    return _world->OverlapPoint(point, mask, hitTriggers);
}

size_t Physics::BodyCount() const {
    return static_cast<size_t>(_world->World().GetBodyCount() - 1);  // less the world's fixed point
}

void Physics::BeginFrame(Engine& engine) {
    _world->ShowSimulated();
}

void Physics::FixedStep(Engine& engine) {
    _world->Step(engine, static_cast<float>(Time::kFixedStep));
}

// The blend runs between the poses before and after the last step, so drawing trails the
// simulation by up to one step.
void Physics::Animate(Engine& engine) {
    _world->ShowInterpolated(engine.GetTime().Interpolation());
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CircleCollider>("CircleCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<PolygonCollider>("PolygonCollider");
    registry.Register<EdgeCollider>("EdgeCollider");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<DistanceJoint>("DistanceJoint");
}

}  // namespace eng
