/*
 * Covers two properties of the module as a whole: that a simulation repeats exactly, and that its
 * components can be created by name and describe their fields. The first plays one scripted scene
 * in two separate engines and compares the final poses byte by byte. The second asks a registry
 * for each component and passes a collector through its Describe method, then looks for the
 * expected names in what was collected.
 */
#include <cstring>
#include <map>

#include "engine/scene/component_registry.h"
#include "physics_fixture.h"

namespace eng::testing {
namespace {

/// Plays a busy little level and writes down every body's pose, bit for bit.
std::vector<float> PlayScriptedScene() {
    auto owned = std::make_unique<VirtualClock>();
    VirtualClock* clock = owned.get();
    // Both runs pass the same 1234 and draw their random numbers from the engine, so they build
    // the same scene.
    Engine engine(std::move(owned), 1234);
    auto& physics = engine.AddModule<Physics>();
    auto scene = engine.GetWorld().CreateScene("script");
    auto make = [&](const char* name, Vec2 at) {
        auto object = engine.GetWorld().CreateObject(name, *scene);
        object->GetTransform().SetPosition(at);
        return object;
    };
    make("Floor", {0, -0.5f})->AddComponent<BoxCollider>()->SetSize({30, 1});
    make("Ramp", {-4, 1})->AddComponent<PolygonCollider>()->SetPoints({{-2, 0}, {2, -1}, {2, 0}, {0, 2}});
    auto area = make("Area", {0, 1});
    area->AddComponent<BoxCollider>()->SetSize({4, 2});
    area->GetComponent<BoxCollider>()->SetTrigger(true);

    /// Turns whatever enters the area kinematic for a while.
    class Freezer final : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            // The floor and the ramp have no rigidbody, so a collider may arrive without one.
            if (auto body = other.AttachedRigidbody()) {
                body->SetBodyType(BodyType::Kinematic);
                // The slow drift to the right carries a frozen body toward the edge of the area,
                // where leaving makes it dynamic again.
                body->SetVelocity({0.5f, 0});
            }
        }
        void OnTriggerExit(Collider& other) override {
            if (auto body = other.AttachedRigidbody()) {
                // Changing the type from inside a contact message is part of what has to repeat
                // exactly.
                body->SetBodyType(BodyType::Dynamic);
            }
        }
    };
    area->AddComponent<Freezer>();

    std::vector<Ref<Rigidbody>> bodies;
    auto& random = engine.GetRandom();
    for (int i = 0; i < 24; ++i) {
        // Values in braces are evaluated from left to right, so x is drawn before y. The order of
        // draws matters: one extra or swapped draw changes everything built after it.
        auto thing = make("Thing", {random.Range(-6.0f, 6.0f), random.Range(2.0f, 8.0f)});
        auto body = thing->AddComponent<Rigidbody>();
        // The remainder picks the shape in turn, eight of each: 0, 3, 6 are circles, 1, 4, 7 boxes
        // and 2, 5, 8 lines.
        if (i % 3 == 0) {
            thing->AddComponent<CircleCollider>()->SetRadius(random.Range(0.1f, 0.4f));
        } else if (i % 3 == 1) {
            thing->AddComponent<BoxCollider>()->SetSize({random.Range(0.2f, 0.8f), 0.3f});
        } else {
            auto line = thing->AddComponent<EdgeCollider>();
            line->SetPoints({{-0.5f, 0}, {0, 0.3f}, {0.5f, 0}});
            line->SetEdgeRadius(0.05f);
            body->SetMass(5);
        }
        body->SetVelocity({random.Range(-2.0f, 2.0f), 0});
        bodies.push_back(body);
    }
    // Ties a box (4 % 3 = 1) to a line (5 % 3 = 2), so a joint takes part in the comparison.
    auto hinge = bodies[4]->Object().AddComponent<HingeJoint>();
    hinge->SetConnectedBody(bodies[5]);
    std::vector<float> poses;
    for (int frame = 0; frame < 300; ++frame) {
        // Three frames add up to 0.013 + 2 * 0.027 = 0.067 seconds, or 3.35 steps of 0.02. A frame
        // may therefore run no step, one or two, with a remainder carried over.
        clock->Advance(frame % 3 == 0 ? 0.013 : 0.027);  // uneven frames, the same fixed steps
        engine.RunFrame();
        // Changes made in mid-run and a query whose result is dropped. They happen at the same
        // frame in both runs, so they must not make them differ.
        if (frame == 100) {
            bodies[7]->SetFreezeRotation(true);
            bodies[8]->MovePosition({0, 6});
            static_cast<void>(physics.CircleCast({-5, 5}, 0.2f, {1, 0}, 10));
        }
    }
    for (auto& body : bodies) {
        // Three floats for each of the 24 bodies, 72 in all, in the order of creation.
        poses.push_back(body->Position().x);
        poses.push_back(body->Position().y);
        poses.push_back(body->Rotation());
    }
    return poses;
}

TEST(PhysicsDeterminism, TheSameScriptedSceneInTwoEnginesEndsBitForBit) {
    auto first = PlayScriptedScene();
    auto second = PlayScriptedScene();
    // Has to stop the test on a mismatch, because the comparison below reads as many bytes from
    // both arrays.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as numbers but differ
    // here.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

/// Collects the authored fields a component declares.
class FieldNames final : public Fields {
public:
    std::map<std::string, std::string> found;  // name -> kind, or the enum's names
    // The value is ignored here and in the overloads below; the name and the kind are all that is
    // kept.
    void Value(std::string_view name, bool&) override { found[std::string(name)] = "bool"; }
    void Value(std::string_view name, int&) override { found[std::string(name)] = "int"; }
    void Value(std::string_view name, float&) override { found[std::string(name)] = "float"; }
    void Value(std::string_view name, std::string&) override { found[std::string(name)] = "string"; }
    void Value(std::string_view name, Vec2&) override { found[std::string(name)] = "vec2"; }
    void Value(std::string_view name, Vec3&) override { found[std::string(name)] = "vec3"; }
    void Value(std::string_view name, Color&) override { found[std::string(name)] = "color"; }
    void Value(std::string_view name, Rect&) override { found[std::string(name)] = "rect"; }
    void Enum(std::string_view name, int&, const std::vector<std::pair<int, std::string_view>>& names) override {
        std::string all;
        for (auto& [value, text] : names) {
            // Each name is followed by a space, the last one included, so the expected text must
            // end in one too.
            all += std::string(text) + " ";
        }
        found[std::string(name)] = all;
    }
    void Reference(std::string_view name, RefSlot) override { found[std::string(name)] = "reference"; }
    void Asset(std::string_view name, AssetSlot) override { found[std::string(name)] = "asset"; }
    void ContentKey(std::string_view name, std::string&) override { found[std::string(name)] = "key"; }
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    size_t BeginList(std::string_view name) override {
        // A list without a name, such as one inside another list, has no key to be stored under.
        if (!name.empty()) {
            found[std::string(name)] = "list";
        }
        return SIZE_MAX;
    }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override {}
};

TEST(PhysicsComponents, AreRegisteredByClassNameWithTheirAuthoredFields) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    // Lists fields that must be present, not all there are: a component may declare more without
    // failing.
    std::map<std::string, std::vector<std::string>> expected{
        {"Rigidbody", {"bodyType", "mass", "gravityScale", "freezeRotation", "simulated", "linearDrag", "angularDrag"}},
        {"CircleCollider", {"isTrigger", "offset", "friction", "bounciness", "density", "radius"}},
        {"BoxCollider", {"isTrigger", "size"}},
        {"PolygonCollider", {"isTrigger", "paths"}},
        {"EdgeCollider", {"isTrigger", "points", "edgeRadius"}},
        {"FixedJoint", {"connectedBody", "anchor", "connectedAnchor", "frequency", "dampingRatio"}},
        {"HingeJoint", {"connectedBody", "useLimits", "lowerAngle", "upperAngle"}},
        {"DistanceJoint", {"connectedBody", "distance", "autoConfigureDistance", "frequency"}},
    };
    for (auto& [type, fields] : expected) {
        auto component = registry.Create(type);
        // Stops the test for an unknown type, since the component is used right after.
        ASSERT_TRUE(component) << type;
        FieldNames names;
        component->Describe(names);
        for (auto& field : fields) {
            // Uses contains because indexing the map would add the missing name and hide the
            // failure.
            EXPECT_TRUE(names.found.contains(field)) << type << "." << field;
        }
        if (type == "Rigidbody") {
            EXPECT_EQ(names.found["bodyType"], "Dynamic Kinematic Static ");
        }
    }
}

}  // namespace
}  // namespace eng::testing
