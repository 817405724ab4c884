#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "engine/scene/ref.h"

namespace eng {

class Collider;
class Rigidbody;
class ComponentRegistry;

namespace detail {
class PhysicsWorld;
}

/// A set of physics layers: bit i stands for layer i.
using LayerMask = uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The first collider met by a cast.
struct RaycastHit {
    Vec2 point;          // where the ray, or the cast circle, touches the collider
    Vec2 normal;         // unit normal of the surface hit, pointing out of it
    float distance = 0;  // along the cast direction from the origin
    float fraction = 0;  // distance / the cast's full distance
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // null when the collider has no rigidbody
};

/// The 2D physics of one engine: a world of rigid bodies and colliders under gravity (0, -9.81), stepped once per
/// fixed step (after the components' `FixedUpdate`), followed by the contact messages of that step. Layers are
/// the objects' layers (`GameObject::Layer`); which of them collide is set here by code. Queries see the world as
/// it is now, with every transform that game code moved since the last step already applied.
///
/// Transforms of moving bodies hold the simulated pose from the start of the frame until the `Animate` hook, and
/// the pose drawn between the last two steps from then to the end of the frame; `Rigidbody::Position` always gives
/// the simulated one. Moving a transform by code teleports its body.
class Physics final : public EngineModule {
public:
    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Layers. Layer 0 is named "Default"; every pair of layers collides until told otherwise.
    void SetLayerName(int layer, std::string name);
    [[nodiscard]] const std::string& LayerName(int layer) const;
    /// The layer with this name, or -1 when none has it.
    [[nodiscard]] int LayerFromName(std::string_view name) const;
    void SetLayersCollide(int a, int b, bool collide);
    [[nodiscard]] bool LayersCollide(int a, int b) const;

    [[nodiscard]] Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // Queries. Colliders on layers outside `mask`, colliders of bodies that are not simulated, and triggers (unless
    // `hitTriggers`) are not seen. Ties go to the collider enabled first, so results repeat exactly.

    /// The nearest collider along the ray. A ray that starts inside a collider does not see that collider.
    std::optional<RaycastHit> RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers,
                                      bool hitTriggers = false);
    /// The first collider that a circle moved from `origin` along `direction` touches. A circle that already
    /// overlaps a collider at the origin hits it at distance 0, with the normal against the direction.
    std::optional<RaycastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         LayerMask mask = kAllLayers, bool hitTriggers = false);
    /// A collider overlapping the circle; null when there is none.
    Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers, bool hitTriggers = false);
    /// Every collider overlapping the circle, in the order they were enabled.
    std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers,
                                                bool hitTriggers = false);
    /// A collider whose area contains the point (lines have none); null when there is none.
    Ref<Collider> OverlapPoint(Vec2 point, LayerMask mask = kAllLayers, bool hitTriggers = false);

    /// Bodies in the world, the own static bodies of colliders without a rigidbody included.
    [[nodiscard]] size_t BodyCount() const;

    void BeginFrame(Engine& engine) override;
    void FixedStep(Engine& engine) override;
    void Animate(Engine& engine) override;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;
    [[nodiscard]] detail::PhysicsWorld& Internal() { return *_world; }

    std::unique_ptr<detail::PhysicsWorld> _world;
};

/// Registers the physics components for scene files under their class names.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
