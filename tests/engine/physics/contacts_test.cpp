/*
 * Drives triggers and solid contacts through scripted scenes and compares the messages that come
 * out with expected lists. ContactLog components turn each message into a line such as "enter
 * Wall", and Take() hands over the lines gathered so far, so each check covers what happened since
 * the one before. Messages arise while fixed steps run, which is why scene changes are followed by
 * Steps or Seconds before a log is read. The last test uses Chaos instead, whose handlers change
 * the world while messages are being delivered and count the messages that name a collider already
 * gone.
 */
#include "engine/scene/game_object.h"
#include "physics_fixture.h"

namespace eng::testing {
namespace {

using Lines = std::vector<std::string>;

class ContactsTest : public PhysicsTest {
protected:
    // The tag doubles as the name because ContactLog writes tags while scene lookups go by name.
    std::shared_ptr<GameObject> Tagged(const std::string& tag, Vec2 at, GameObject* parent = nullptr) {
        auto object = Make(tag, at, parent);
        object->SetTag(tag);
        return object;
    }
};

TEST_F(ContactsTest, TriggersReportEnterAndExitButNotAChangeOfBodyTypeOrADisabledCollider) {
    auto area = Tagged("GameArea", {0, 0});
    AddBox(*area, {4, 4})->SetTrigger(true);
    auto areaLog = area->AddComponent<ContactLog>();
    auto cat = Tagged("Player", {0, 0});
    auto catBody = AddBody(*cat, BodyType::Kinematic);  // frozen before play: kinematic against a static area
    auto catBox = AddBox(*cat, {0.5f, 0.5f});
    auto catLog = cat->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(catLog->Take(), Lines{"enter GameArea"});
    EXPECT_EQ(areaLog->Take(), Lines{"enter Player"});

    for (auto type :
         {BodyType::Dynamic, BodyType::Kinematic, BodyType::Dynamic, BodyType::Static, BodyType::Kinematic}) {
        // Each type is held for two steps, so an exit or a second enter caused by the change would
        // have time to show up in the log.
        catBody->SetBodyType(type);
        // Without gravity the cat stays inside the area during the dynamic phases, so an exit
        // could come from nothing but the change of type.
        catBody->SetGravityScale(0);
        Steps(2);
    }
    EXPECT_EQ(catLog->Take(), Lines{}) << "a change of type is no exit";

    // The area reaches x = 2 and the cat's left side is now at 5 - 0.25 = 4.75, so they are
    // clearly apart.
    cat->GetTransform().SetPosition({5, 0});
    Steps(1);
    EXPECT_EQ(catLog->Take(), Lines{"exit GameArea"});
    EXPECT_EQ(areaLog->Take(), Lines{"exit Player"});

    cat->GetTransform().SetPosition({1, 1});
    Steps(1);
    catBox->SetEnabled(false);
    Steps(1);
    catBox->SetEnabled(true);
    Steps(1);
    catBody->SetSimulated(false);
    Steps(1);
    // The first enter comes from moving back to (1, 1), the second from enabling the box again.
    // Neither disabling the box nor ending the simulation adds a line.
    EXPECT_EQ(catLog->Take(), (Lines{"enter GameArea", "enter GameArea"})) << "disabling sends no exit";
}

TEST_F(ContactsTest, AKinematicTriggerFeelsStaticAndKinematicCollidersOnItsWay) {
    auto wall = Tagged("Wall", {2, 0});
    AddBox(*wall, {0.5f, 3});
    auto crate = Tagged("Crate", {4, 0});
    AddBody(*crate, BodyType::Kinematic);
    AddBox(*crate, {0.5f, 0.5f});
    auto eel = Tagged("Eel", {0, 0});
    auto eelBody = AddBody(*eel, BodyType::Kinematic);
    AddCircle(*eel, 0.3f)->SetTrigger(true);
    auto log = eel->AddComponent<ContactLog>();
    auto staticArea = Tagged("Zone", {2, 0});
    AddBox(*staticArea, {1, 1})->SetTrigger(true);
    auto zoneLog = staticArea->AddComponent<ContactLog>();
    // The eel travels 60 * 0.1 = 6 units. With radius 0.3 it should touch the zone (1.5 to 2.5)
    // from x = 1.2 to 2.8, the wall (1.75 to 2.25) from 1.45 to 2.55 and the crate (3.75 to 4.25)
    // from 3.45 to 4.55, which gives the nested order expected below.
    for (int i = 0; i < 60; ++i) {
        eelBody->MovePosition(eelBody->Position() + Vec2{0.1f, 0});
        Steps(1);
    }
    EXPECT_EQ(log->Take(), (Lines{"enter Zone", "enter Wall", "exit Wall", "exit Zone", "enter Crate", "exit Crate"}));
    EXPECT_EQ(zoneLog->Take(), (Lines{"enter Eel", "exit Eel"})) << "a static trigger ignores the static wall";
}

TEST_F(ContactsTest, ACollisionIsReportedOnceToBothSidesWithItsPointNormalAndSpeed) {
    Floor("Ground");
    // Find goes by the object's name, which stays "Floor". "Ground" is its tag, and that is what
    // the logs show.
    auto floorLog = scene->Find("Floor")->AddComponent<ContactLog>();
    // The body's object holds the rigidbody; its collider, a solid line of many parts, sits on a child.
    auto plank = Tagged("Line", {0, 1.05f});
    auto plankBody = AddBody(*plank);
    auto plankLog = plank->AddComponent<ContactLog>();
    auto shape = Tagged("LineShape", {0, 1.05f}, plank.get());
    auto line = shape->AddComponent<EdgeCollider>();
    line->SetPoints({{-1, 0}, {-0.5f, 0}, {0, 0}, {0.5f, 0}, {1, 0}});
    // The line's underside starts at 1.05 - 0.05 = 1, so it falls one unit and lands at about
    // sqrt(2 * 9.81 * 1) = 4.43.
    line->SetEdgeRadius(0.05f);
    auto shapeLog = shape->AddComponent<ContactLog>();
    Seconds(1);
    // One landing is told both to the object with the rigidbody and to the child with the
    // collider, once each despite the line's four segments.
    EXPECT_EQ(plankLog->Take(), Lines{"hit Ground"});
    EXPECT_EQ(shapeLog->Take(), Lines{"hit Ground"});
    // The other side is named by the collider's object, so the floor sees LineShape and not Line.
    EXPECT_EQ(floorLog->Take(), Lines{"hit LineShape"});

    // Take() empties the lines but leaves the last collision in place, so it can still be
    // inspected here.
    const Collision& hit = shapeLog->last;
    EXPECT_EQ(hit.ownCollider, line);
    EXPECT_FALSE(hit.otherRigidbody);
    EXPECT_EQ(floorLog->last.otherRigidbody, plankBody);
    EXPECT_NEAR(hit.normal.x, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << "from the ground toward the line";
    // Normal and relative velocity are given from the receiver's side, so the floor sees both with
    // the opposite sign.
    EXPECT_NEAR(floorLog->last.normal.y, -1, 1e-4f);
    EXPECT_LT(hit.relativeVelocity.y, -3) << "it came down at about 4.4 units per second";
    EXPECT_GT(floorLog->last.relativeVelocity.y, 3);
    ASSERT_FALSE(hit.points.empty());
    EXPECT_NEAR(hit.points[0].y, 0, 0.02f);

    // A second body resting on the line: changing either one's type ends the contact, but it is no new hit.
    auto crate = Tagged("Crate", {0, 0.35f});
    auto crateBody = AddBody(*crate);
    AddBox(*crate, {0.4f, 0.4f});
    auto crateLog = crate->AddComponent<ContactLog>();
    Seconds(1);
    EXPECT_EQ(crateLog->Take(), Lines{"hit LineShape"});
    // Throws away the crate's landing, so that the check at the end sees nothing but lines caused
    // by the changes below.
    plankLog->Take();
    crateBody->SetBodyType(BodyType::Kinematic);
    Steps(1);
    crateBody->SetBodyType(BodyType::Dynamic);
    plankBody->SetFreezeRotation(true);
    line->SetEdgeRadius(0.06f);  // a rebuilt shape is no new hit either
    Seconds(0.5);
    EXPECT_EQ(crateLog->Take(), Lines{});
    EXPECT_EQ(plankLog->Take(), Lines{});
}

/// Does something drastic from inside a physics message, and checks that no message ever names a collider that
/// has left.
class Chaos final : public Component {
public:
    // What a handler does once its message has been checked. Collisions handle all five acts,
    // triggers just DisableSelf and DestroyBoth.
    enum class Act { DestroyBoth, DisableOther, Retype, Spawn, DisableSelf };
    Chaos(Act act, int* violations, int* messages) : _act(act), _violations(violations), _messages(messages) {}

    void OnCollisionEnter(const Collision& collision) override {
        // Must come before the act, since the act itself may take either collider out of the
        // world.
        Check(*collision.ownCollider, *collision.other);
        auto& world = GetEngine().GetWorld();
        switch (_act) {
            case Act::DestroyBoth:
                world.Destroy(Object());
                world.Destroy(collision.OtherObject());
                break;
            case Act::DisableOther:
                collision.other->SetEnabled(false);
                break;
            case Act::Retype:
                GetComponent<Rigidbody>()->SetBodyType(BodyType::Static);
                // The floor has no rigidbody, so a box that lands on it gets an empty reference
                // here.
                if (collision.otherRigidbody) {
                    collision.otherRigidbody->SetBodyType(BodyType::Kinematic);
                }
                break;
            case Act::Spawn: {
                auto& spawned = *world.CreateObject("Spawned", *Object().GetScene());
                spawned.GetTransform().SetPosition(GetTransform().Position());
                spawned.AddComponent<Rigidbody>();
                spawned.AddComponent<CircleCollider>();
                // The spawned object gets DisableSelf rather than Spawn, so its own first hit does
                // not spawn another and the chain ends.
                spawned.AddComponent<Chaos>(Act::DisableSelf, _violations, _messages);
                break;
            }
            case Act::DisableSelf:
                collision.ownCollider->SetEnabled(false);
                break;
        }
    }
    void OnTriggerEnter(Collider& other) override {
        // A trigger message names just the other collider, so every collider on this object is
        // checked, and each one counts as a message.
        for (auto& own : Object().GetComponents<Collider>()) {
            Check(*own, other);
        }
        if (_act == Act::DisableSelf) {
            for (auto& own : Object().GetComponents<Collider>()) {
                own->SetEnabled(false);
            }
        } else if (_act == Act::DestroyBoth) {
            // Just the entering object is destroyed here; the trigger stays to receive the next
            // one.
            GetEngine().GetWorld().Destroy(other.Object());
        }
    }
    void OnTriggerExit(Collider& other) override { ++*_violations; }  // nothing here ever leaves

private:
    void Check(const Collider& own, const Collider& other) {
        ++*_messages;
        // A collider whose object is marked for destruction counts as gone, even if it is still in
        // the world.
        if (!own.IsInWorld() || !other.IsInWorld() || own.Object().IsDestroying() || other.Object().IsDestroying()) {
            ++*_violations;
        }
    }
    Act _act;
    int* _violations;
    int* _messages;
};

TEST_F(ContactsTest, HandlersMayDestroyDisableRetypeOrSpawnInTheMiddleOfTheMessages) {
    int violations = 0;
    int messages = 0;
    // Pairs of boxes that land on each other in the same step, and a floor under all of them.
    auto floor = Floor();
    floor->AddComponent<Chaos>(Chaos::Act::DisableOther, &violations, &messages);
    auto acts = {Chaos::Act::DestroyBoth, Chaos::Act::DisableOther, Chaos::Act::Retype, Chaos::Act::Spawn,
                 Chaos::Act::DisableSelf};
    float x = -8;
    for (auto act : acts) {
        for (int level = 0; level < 2; ++level) {
            // Boxes 0.5 high centred at 0.3 and 0.85 leave a gap of 0.05 below each one.
            auto box = Make("Box", {x, 0.3f + 0.55f * static_cast<float>(level)});
            AddBody(*box);
            AddBox(*box, {0.5f, 0.5f});
            box->AddComponent<Chaos>(act, &violations, &messages);
        }
        x += 2;
    }
    // A trigger that several things enter at once, and that shuts itself on the first.
    auto gate = Make("Gate", {6, 0.5f});
    AddBox(*gate, {2, 1})->SetTrigger(true);
    gate->AddComponent<Chaos>(Chaos::Act::DisableSelf, &violations, &messages);
    auto sweeper = Make("Sweeper", {9, 0.5f});
    AddBox(*sweeper, {2, 1})->SetTrigger(true);
    sweeper->AddComponent<Chaos>(Chaos::Act::DestroyBoth, &violations, &messages);
    for (float at : {5.5f, 6.5f, 8.5f, 9.5f}) {
        Ball({at, 0.5f}, 0.2f);
    }
    Seconds(2);
    EXPECT_EQ(violations, 0);
    // Guards against an empty success: with no messages delivered, the violation count would be
    // zero as well.
    EXPECT_GT(messages, 8);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

}  // namespace
}  // namespace eng::testing
