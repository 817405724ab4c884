#pragma once

// The simulation behind the physics components. Only the physics sources include this header: it brings Box2D.
//
// Box2D aborts the process on a degenerate polygon or a non-finite number, so everything handed to it passes the
// checks below first. Its world is locked during a step, and its callbacks only record what happened; game code
// hears of it after the step.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng::detail {

class PhysicsWorld;
struct ShapeRecord;

using PairKey = std::pair<uint64_t, uint64_t>;
inline PairKey MakePair(uint64_t a, uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

struct Pose {
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
    bool operator==(const Pose& other) const { return position == other.position && angle == other.angle; }
};

/// A Box2D body: a rigidbody's, or the own static body of a collider without one.
struct BodyRecord {
    uint64_t id = 0;
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a collider's own static body
    std::weak_ptr<Managed> owner;    // the component that made it
    GameObject* object = nullptr;    // whose transform is the body's pose; alive while the record is
    std::vector<ShapeRecord*> shapes;
    uint64_t writtenVersion = 0;  // the transform's version when the layer last wrote or followed it
    Pose previous;                // at the start of the last step: drawing interpolates from here...
    Pose current;                 // ...to here
    Pose shown;                   // what the transform holds
    std::optional<b2Vec2> movePosition;
    std::optional<float> moveAngle;
    bool moving = false;  // a move drives the velocity during this step
    b2Vec2 heldVelocity{0, 0};
    float heldAngularVelocity = 0;
};

/// A collider's fixtures on the body it belongs to.
struct ShapeRecord {
    uint64_t id = 0;  // the order colliders entered the world: results and messages follow it
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    std::weak_ptr<Managed> owner;
    GameObject* object = nullptr;
    BodyRecord* body = nullptr;
    BodyRecord* ownBody = nullptr;  // set when it has no rigidbody
    std::vector<b2Fixture*> fixtures;
    std::vector<const GameObject*> chain;  // its object up to the body's object (or to the root)
    Matrix2D built{};                      // collider space to body space when the fixtures were made
    uint64_t seenVersion = 0;
    int layer = 0;
    bool rebuild = true;
    bool reattach = true;
};

struct JointRecord {
    uint64_t id = 0;
    PhysicsWorld* world = nullptr;
    Joint* joint = nullptr;
    std::weak_ptr<Managed> owner;
    b2Joint* made = nullptr;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;  // null: the world
    bool rebuild = true;
};

/// Something a step found, delivered after it.
struct ContactEvent {
    enum class Kind { Collision, TriggerExit, TriggerEnter };
    Kind kind = Kind::Collision;
    uint64_t a = 0;
    uint64_t b = 0;
    Vec2 normal{};  // from a toward b
    std::vector<Vec2> points;
    Vec2 velocityA{};
    Vec2 velocityB{};
};

// Checks on what Box2D is given.
inline constexpr float kMaxCoordinate = 1e5f;
inline constexpr float kMaxPolygonExtent = 2000;
inline constexpr float kMinRadius = 0.001f;
bool IsUsable(float value);
bool IsUsable(Vec2 value);
/// Builds the polygon when Box2D can take it: 3 to 8 finite points spanning an area at least a linear slop thick.
bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& polygon);

inline b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] b2World& World() { return *_world; }

    // Layers
    std::array<std::string, kLayerCount> layerNames;
    [[nodiscard]] bool LayersCollide(int a, int b) const { return ((_collides[a] >> b) & 1u) != 0; }
    void SetLayersCollide(int a, int b, bool collide);

    // Records of the components, made when they are enabled and dropped when they are disabled.
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddShape(Collider& collider);
    void RemoveShape(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // Changes to a body that must keep the layer's promises.
    void ApplyMass(BodyRecord& record);
    void SetType(BodyRecord& record, b2BodyType type);
    void SetEnabled(BodyRecord& record, bool enabled);
    void Teleport(BodyRecord& record, b2Vec2 position, float angle);
    void JointChanged(JointRecord& record);
    /// The rigidbody of the object that is in the world, if any.
    [[nodiscard]] static Rigidbody* RegisteredRigidbody(const GameObject& object);

    /// Brings the simulation up to date with the scene: moved transforms, new parents, changed shapes and layers.
    void Sync();
    void Step(Engine& engine, float dt);
    /// Puts the simulated poses back into the transforms, or the drawn ones between the last two steps.
    void ShowSimulated();
    void ShowInterpolated(float alpha);

    // Queries
    std::optional<RaycastHit> RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool triggers);
    std::optional<RaycastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                         bool triggers);
    std::vector<Ref<Collider>> OverlapCircle(Vec2 center, float radius, LayerMask mask, bool triggers, bool all);
    Ref<Collider> OverlapPoint(Vec2 point, LayerMask mask, bool triggers);

    [[nodiscard]] static ShapeRecord* ShapeOf(b2Fixture* fixture) {
        return reinterpret_cast<ShapeRecord*>(fixture->GetUserData().pointer);
    }
    [[nodiscard]] ShapeRecord* FindShape(uint64_t id) const;
    [[nodiscard]] bool Seen(const ShapeRecord& shape, LayerMask mask, bool triggers) const;
    [[nodiscard]] Ref<Collider> ColliderRef(const ShapeRecord& shape) const;
    [[nodiscard]] Ref<Rigidbody> RigidbodyRef(const ShapeRecord& shape) const;

    // b2ContactListener, b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    friend class FixtureBuilder;
    BodyRecord& NewBody(GameObject& object, const b2BodyDef& definition);
    void DestroyBody(BodyRecord& record);
    void SyncBodyPose(BodyRecord& record);
    void SyncShape(ShapeRecord& shape);
    void SyncJoint(JointRecord& joint);
    void Reattach(ShapeRecord& shape);
    [[nodiscard]] bool ChainChanged(const ShapeRecord& shape) const;
    void Rebuild(ShapeRecord& shape, const Matrix2D& toBody);
    void DestroyFixtures(ShapeRecord& shape);
    void Detach(ShapeRecord& shape);
    void MakeJoint(JointRecord& record, BodyRecord& a, BodyRecord* b);
    void BreakJoint(JointRecord& record);
    [[nodiscard]] Matrix2D ShapeMatrix(const ShapeRecord& shape) const;
    void ApplyMoves(float dt);
    void EndMoves();
    void Show(BodyRecord& record, const Pose& pose);
    template <class F>
    void ShowAll(F&& poseFor);
    void FindTriggerEvents();
    void Dispatch(Engine& engine);
    void Deliver(Engine& engine, const ContactEvent& event);
    bool Live(uint64_t a, uint64_t b) const;

    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;  // the world's fixed point for joints without a connected body
    std::array<LayerMask, kLayerCount> _collides{};
    uint64_t _nextId = 1;
    std::map<uint64_t, std::unique_ptr<BodyRecord>> _bodies;
    std::map<uint64_t, std::unique_ptr<ShapeRecord>> _shapes;
    std::map<uint64_t, std::unique_ptr<JointRecord>> _joints;
    std::map<PairKey, int> _touching;  // collider pairs in contact -> number of fixture contacts
    // Contacts that a change of type or shape ended, with the step count then: Box2D finds them again within two
    // steps, and then they are no new collision.
    std::map<PairKey, uint64_t> _dropped;
    uint64_t _steps = 0;
    int _internalChange = 0;
    std::set<PairKey> _triggerPairs;
    std::vector<ContactEvent> _events;
};

}  // namespace eng::detail
