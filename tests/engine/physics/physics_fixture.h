/*
 * Shared ground for the physics tests: an engine on a hand-driven clock, helpers that build bodies
 * and colliders in one scene, and a component that logs contacts. SetUp prepares all of it, and
 * time then moves just when a test calls Steps or Seconds, which makes every run repeatable.
 * Helpers place an object first and add its components after, so a body is created where it is
 * meant to start.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"

namespace eng::testing {

/// An engine with physics and one empty scene, run one fixed step per frame on a virtual clock.
class PhysicsTest : public ::testing::Test {
protected:
    // Not owned: the clock belongs to the engine, so this pointer is good just as long as the
    // engine lives.
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Physics* physics = nullptr;
    std::shared_ptr<Scene> scene;

    void SetUp() override {
        auto owned = std::make_unique<VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        physics = &engine->AddModule<Physics>();
        scene = engine->GetWorld().CreateScene("test");
        engine->RunFrame();  // the first frame only starts the clock
    }
    // Ends the engine while the fixture's other members, among them the reference to the scene,
    // still exist.
    void TearDown() override { engine.reset(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock has to move before the frame runs, since the frame works off the time that
            // has passed.
            clock->Advance(Time::kFixedStep);
            engine->RunFrame();
        }
    }
    // Adding 0.5 rounds to the nearest step. A quotient that comes out a hair under 25 would
    // otherwise be cut to 24.
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / Time::kFixedStep + 0.5)); }

    std::shared_ptr<GameObject> Make(const std::string& name, Vec2 at = {}, GameObject* parent = nullptr) {
        auto object = engine->GetWorld().CreateObject(name, *scene, parent);
        object->GetTransform().SetPosition(at);
        return object;
    }
    static Ref<Rigidbody> AddBody(GameObject& object, BodyType type = BodyType::Dynamic, float mass = 1) {
        auto body = object.AddComponent<Rigidbody>();
        body->SetBodyType(type);
        body->SetMass(mass);
        return body;
    }
    static Ref<CircleCollider> AddCircle(GameObject& object, float radius) {
        auto circle = object.AddComponent<CircleCollider>();
        circle->SetRadius(radius);
        return circle;
    }
    static Ref<BoxCollider> AddBox(GameObject& object, Vec2 size) {
        auto box = object.AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    /// A static floor whose top is at y = 0, 40 wide.
    std::shared_ptr<GameObject> Floor(const std::string& tag = "Untagged") {
        // Centred at -0.5 with a height of 1, which puts the top at 0. It has no rigidbody.
        auto floor = Make("Floor", {0, -0.5f});
        floor->SetTag(tag);
        AddBox(*floor, {40, 1});
        return floor;
    }
    std::shared_ptr<GameObject> Ball(Vec2 at, float radius = 0.25f, BodyType type = BodyType::Dynamic) {
        auto ball = Make("Ball", at);
        AddBody(*ball, type);
        AddCircle(*ball, radius);
        return ball;
    }
};

/// Records the physics messages its object receives, by the other side's tag.
class ContactLog final : public Component {
public:
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.Object().Tag()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.Object().Tag()); }
    void OnCollisionEnter(const Collision& collision) override {
        lines.push_back("hit " + collision.OtherTag());
        // Overwritten by each hit, so it holds the details of the latest one.
        last = collision;
    }
    // Returns the lines and leaves the list empty, so the next call gives just what came later.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
    Collision last;
};

}  // namespace eng::testing
