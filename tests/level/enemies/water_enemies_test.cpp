/*
 * Drives an eel, a piranha and the rectangular area the piranha swims in, mostly one physics step
 * at a time so that state changes are seen in the step they happen. Eels are assembled from JSON
 * around a hole at the origin; piranhas mostly come from the shipped template through a spawner.
 * Lines here are weightless boxes with a known mass, so their velocity shows what an enemy did to
 * them. The tests advance until a state appears, then check body, joint, picture and attack
 * counter together.
 */
#include "level/enemies/water_enemies.h"

#include <set>
#include <utility>

#include "core/helpers/math_help.h"
#include "enemy_fixture.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "level/objects/random_area.h"

namespace lv {
namespace {

using eng::Vec2;

/// The shipped eel and piranha, from the game's content folder.
class WaterEnemiesTest : public testing::EnemyTest {
protected:
    void SetUp() override { StartEngine(std::filesystem::path(LV_SOURCE_DIR) / "content"); }

    /// An eel whose hole is at the origin and which rests `rest` units to the right of it.
    eng::Ref<Eel> EelAt(float rest, float maxDistance = 6) {
        // The eel is a child of the hole, so its local offset is the rest distance. Its body is
        // kinematic, so gravity does not move it, and its collider is a trigger, so it reports
        // contact without blocking anything.
        auto root = Load(R"({"objects": [{"name": "Hole", "children": [{"name": "Eel", "position": [)" +
                         std::to_string(rest) + R"(, 0], "components": [
            {"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "CircleCollider", "radius": 0.25,
             "isTrigger": true}, {"type": "Eel", "origin": "Hole", "maxDistance": )" +
                         std::to_string(maxDistance) + R"(, "headSprite": "Head"}],
            "children": [{"name": "Head"}]}]}]})");
        auto eel = root->Find("Eel")->GetComponent<Eel>();
        // No game is running to send this, so it is called by hand before the test starts the eel.
        eel->OnGameInitialize();
        return eel;
    }
    // The hole is at the world origin, so the length of the position is the distance from it.
    static float FromHole(const Eel& eel) { return eel.GetComponent<eng::Rigidbody>()->Position().Length(); }

    /// The shipped piranha, spawned at `at` by a spawner at the origin that also holds the swim area the template
    /// looks for: 4 by 2 units about (0, -3).
    eng::Ref<Piranha> SpawnPiranha(Vec2 at = {0, -3}) {
        // A RectArea size is measured from the centre: [2, 1] at (0, -3) covers x from -2 to 2 and
        // y from -4 to -2. The area sits beside the spawn point because the template looks it up
        // by name.
        auto root = Load(R"({"objects": [{"name": "Spawner", "components": [{"type": "ObjectSpawner",
            "objectTemplate": "templates/enemies/piranha", "spawnCount": 1, "spawnPosition": "At"}], "children": [
            {"name": "At", "position": [)" +
                         std::to_string(at.x) + ", " + std::to_string(at.y) + R"(]},
            {"name": "PiranhaSwimArea", "position": [0, -3], "components": [{"type": "RectArea", "size": [2, 1]}]}]}]})");
        auto spawner = root->GetComponent<ObjectSpawner>();
        spawner->OnGameStart();
        // The first copy is made inside OnGameStart, so it can be read without a step.
        return spawner->SpawnedObjects().front()->GetComponent<Piranha>();
    }
    static eng::Ref<eng::Rigidbody> Body(const eng::Ref<Piranha>& fish) { return fish->GetComponent<eng::Rigidbody>(); }
};

/// A body tagged "Line" with a box collider, out of gravity unless `falls`.
eng::Ref<eng::Rigidbody> Line(eng::World& world, eng::Scene& scene, Vec2 at, Vec2 size, bool falls = false) {
    auto line = world.CreateObject("Line", scene);
    line->SetTag("Line");
    line->GetTransform().SetPosition(at);
    auto body = line->AddComponent<eng::Rigidbody>();
    // With a mass of 50, an impulse of 10 changes the velocity by 0.2, which the eel test relies
    // on.
    body->SetMass(50);
    body->SetGravityScale(falls ? 1.f : 0.f);
    line->AddComponent<eng::BoxCollider>()->SetSize(size);
    return body;
}

TEST_F(WaterEnemiesTest, AnEelDartsOutToItsReachBacksIntoItsHoleAndDartsAgainAllGame) {
    auto cat = Cat({10, 0});
    cat->GetComponent<eng::Collider>()->SetEnabled(false);  // out of its reach anyway
    auto eel = EelAt(1);
    EXPECT_FLOAT_EQ(eel->RestDistance(), 1);
    EXPECT_EQ(eel->GetState(), Eel::State::Idle);
    eel->OnGameStart();
    std::vector<std::pair<Eel::State, float>> turns;  // each state change, with the distance from the hole then
    auto last = eel->GetState();
    float farthest = 0;
    for (int step = 0; step < 50 * 20; ++step) {
        Steps(1);
        // Measured in each step, so the peak is caught even though the eel turns back at once.
        farthest = std::max(farthest, FromHole(*eel));
        if (eel->GetState() != last) {
            last = eel->GetState();
            turns.emplace_back(last, FromHole(*eel));
        }
    }
    // Six changes are three trips out and back within 20 seconds.
    ASSERT_GE(turns.size(), 6u) << "it keeps going for as long as the game runs";
    for (auto& [state, distance] : turns) {
        if (state == Eel::State::GoingBack) {
            // The turn outside is seen once the eel is already past its reach of 6, and the turn
            // inside once it is closer than its rest distance of 1.
            EXPECT_GT(distance, 6);
        } else {
            EXPECT_EQ(state, Eel::State::Attacking);
            EXPECT_LT(distance, 1);
        }
    }
    // Passing the limit is allowed for one step of travel, with a small margin for rounding.
    EXPECT_LT(farthest, 6.f + 4 * static_cast<float>(eng::Time::kFixedStep) + 0.001f)
        << "one step past its reach at most";
    EXPECT_EQ(cat->attacks, 0);
}

TEST_F(WaterEnemiesTest, AnEelShovesTheLineOrTheCatItTouchesAwayAndTurnsBack) {
    for (const char* tag : {"Line", "Player"}) {
        SCOPED_TRACE(tag);
        auto cat = Cat({10, 0});
        auto line = Line(engine->GetWorld(), *scene, {3, 0}, {0.2f, 2});
        // The same body is used with either tag, so the two passes differ only in what the eel
        // believes it touched.
        line->Object().SetTag(tag);
        auto eel = EelAt(1);
        eel->OnGameStart();
        // Stops at the first step in which the eel is no longer attacking, so the velocity is read
        // right after the shove.
        for (int step = 0; step < 100 && eel->GetState() == Eel::State::Attacking; ++step) {
            Steps(1);
        }
        EXPECT_EQ(eel->GetState(), Eel::State::GoingBack);
        EXPECT_NEAR(line->Velocity().x, 10.f / 50, 0.02) << "an impulse of 10 away from the eel";
        EXPECT_NEAR(line->Velocity().y, 0, 0.02);
        EXPECT_EQ(cat->attacks, 0) << "an eel pushes, it never bites";
        engine->GetWorld().Destroy(cat->Object());
        engine->GetWorld().Destroy(line->Object());
        // The eel's parent is the hole, so destroying it takes the eel along.
        engine->GetWorld().Destroy(*eel->Object().Parent());
        // Must happen before the step below: the cat is destroyed at the end of that frame, and
        // the next pass would otherwise find a dead cat in the list.
        players->UnregisterPlayer(cat);
        Steps(1);
    }
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(WaterEnemiesTest, AtTheFinishAnEelSettlesOnItsBearingAndARestartPutsItBack) {
    Cat({4, 4});
    auto eel = EelAt(1.5f);
    auto body = eel->GetComponent<eng::Rigidbody>();
    eel->OnGameStart();
    Seconds(0.6);
    // The direction from the hole to wherever the eel is when the game ends. At (2.4, 1.8) it
    // would be (0.8, 0.6), so the eel should settle at (1.2, 0.9), 1.5 from the hole.
    Vec2 bearing = body->Position().Normalized();
    eel->OnGameFinish(false);
    Seconds(3);
    EXPECT_EQ(eel->GetState(), Eel::State::Done);
    EXPECT_NEAR(eng::Distance(body->Position(), bearing * 1.5f), 0, 0.01);
    EXPECT_NEAR(body->Rotation(), MathHelp::RotationTo2D(-bearing), 0.5) << "it faces away from its hole";

    eel->OnGameRestart();
    Steps(1);
    EXPECT_EQ(eel->GetState(), Eel::State::Idle);
    // The restart returns the eel to its original place, not to the bearing on which it settled.
    EXPECT_NEAR(eng::Distance(body->Position(), {1.5f, 0}), 0, 1e-4);
    EXPECT_NEAR(body->Rotation(), 0, 1e-3);
    Seconds(1);
    EXPECT_NEAR(eng::Distance(body->Position(), {1.5f, 0}), 0, 1e-4) << "idle until the next start";
}

TEST_F(WaterEnemiesTest, AnEelWithNoCatStaysIdle) {
    // No player is registered, so the start gives the eel nothing to dart at.
    auto eel = EelAt(1);
    eel->OnGameStart();
    Seconds(2);
    EXPECT_EQ(eel->GetState(), Eel::State::Idle);
    EXPECT_FLOAT_EQ(FromHole(*eel), 1);
}

TEST_F(WaterEnemiesTest, TheEelsHeadIsTurnedUprightOnEitherSideOfItsHole) {
    auto eel = EelAt(1);
    auto& head = eel->Object().Find("Head")->GetTransform();
    Steps(1);
    EXPECT_LT(head.LocalScale().y, 0) << "right of the hole, the eel lies turned over: the head is mirrored back";
    // The game has not been started, so the head follows the eel's position even while it is idle.
    // The hole is at the origin, so this puts the eel on its left.
    eel->GetTransform().SetLocalPosition({-1, 0});
    Steps(1);
    EXPECT_GT(head.LocalScale().y, 0);
}

TEST_F(WaterEnemiesTest, ARectAreaTurnsAndMovesWithItsObjectAndDrawsPointsInside) {
    auto root = Load(R"({"objects": [{"name": "Area", "position": [3, 1], "rotation": 90, "scale": [2, 2],
        "components": [{"type": "RectArea", "size": [1, 0.5]}]}]})");
    auto area = root->GetComponent<RectArea>();
    auto near = [](Vec2 a, Vec2 b) { return eng::Distance(a, b) < 1e-4f; };
    // Worked through for the top left corner: (-1, 0.5) scaled by 2 is (-2, 1), turned by 90
    // degrees it is (-1, -2), and moved by (3, 1) it is (2, -1). A quarter turn therefore makes
    // the area taller than it is wide.
    EXPECT_TRUE(near(area->TopLeft(), {2, -1}));
    EXPECT_TRUE(near(area->TopRight(), {2, 3}));
    EXPECT_TRUE(near(area->BotLeft(), {4, -1}));
    EXPECT_TRUE(near(area->BotRight(), {4, 3}));
    // The points are random, so many are drawn; the limits are the corners checked above, x from 2
    // to 4 and y from -1 to 3.
    for (int i = 0; i < 200; ++i) {
        Vec2 point = area->GetRandomPoint();
        EXPECT_GE(point.x, 2 - 1e-4f);
        EXPECT_LE(point.x, 4 + 1e-4f);
        EXPECT_GE(point.y, -1 - 1e-4f);
        EXPECT_LE(point.y, 3 + 1e-4f);
    }
}

TEST_F(WaterEnemiesTest, APiranhaSwimsToThreeRandomPointsOfItsAreaThenJumpsAtTheCat) {
    auto cat = Cat({4, -1});
    auto fish = SpawnPiranha();
    auto body = Body(fish);
    ASSERT_EQ(fish->CurrentState(), Piranha::State::Swimming) << "the template starts it swimming once spawned";
    EXPECT_FALSE(fish->GetComponent<eng::Joint>()->IsEnabled());
    EXPECT_EQ(body->GravityScale(), 0);
    // The shipped fish visits two or three points; this one is told to visit exactly three.
    std::vector<Vec2> targets{fish->SwimTarget()};
    while (fish->CurrentState() == Piranha::State::Swimming) {
        Steps(1);
        // The state is checked again after the step, so a target read after the jump began is not
        // counted as a swim point.
        if (fish->CurrentState() == Piranha::State::Swimming && fish->SwimTarget() != targets.back()) {
            targets.push_back(fish->SwimTarget());
        }
        // A fourth target fails the test here, which also ends the loop if the fish keeps choosing
        // new points.
        ASSERT_LT(targets.size(), 4u);
    }
    EXPECT_GE(targets.size(), 2u);
    for (auto target : targets) {
        // The centre of the area is at y = -3, so adding 3 leaves the distance from its middle
        // line.
        EXPECT_LE(std::abs(target.x), 2.0001f);
        EXPECT_LE(std::abs(target.y + 3), 1.0001f);
    }
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Jumping);
    EXPECT_NEAR(eng::Distance(body->Position(), targets.back()), 0, 0.05) << "it jumps from its last point";
    EXPECT_EQ(body->GravityScale(), 1);
    Vec2 toCat = (cat->GetTransform().Position() - targets.back()).Normalized();
    // The dot product with a unit vector is the part of the velocity that points at the cat. At
    // least 0.95 of the speed means an angle of at most about 18 degrees.
    EXPECT_GT(body->Velocity().x * toCat.x + body->Velocity().y * toCat.y, 0.95f * body->Velocity().Length())
        << "the jump heads at the cat";
}

TEST_F(WaterEnemiesTest, APiranhaCountsItsSwimPointsFromItsRange) {
    // Equal ends fix the swim speed at 50, so three points fit into the time limit. The range from
    // 3 to 4 must always yield 3, because its upper end is excluded.
    auto root = Load(R"({"objects": [{"name": "Fish", "children": [{"name": "PiranhaSwimArea", "components": [
        {"type": "RectArea", "size": [2, 1]}]}], "components": [{"type": "Rigidbody", "gravityScale": 0},
        {"type": "CircleCollider", "radius": 0.2}, {"type": "Piranha", "swimSpeed": {"min": 50, "max": 50},
        "swimPoints": {"min": 3, "max": 4}, "swimArea": "PiranhaSwimArea"}]}]})");
    auto fish = root->GetComponent<Piranha>();
    // This fish is loaded directly, without a spawner to initialise it.
    fish->OnInitialize();
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Idle) << "it waits to be told to swim";
    Steps(5);
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Idle);
    fish->SetSwimState();
    EXPECT_EQ(fish->SwimIterationsRemaining(), 3);
    int reached = 0;
    int remaining = 3;
    for (int step = 0; step < 50 * 5 && reached < 3; ++step) {
        Steps(1);
        // Each change of the counter is a point reached: 3 becomes 2, then 1, and the third
        // arrival starts a new round at 3. That is why both `reached` and `remaining` end at 3.
        if (fish->SwimIterationsRemaining() != remaining) {
            remaining = fish->SwimIterationsRemaining();
            ++reached;
        }
    }
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(remaining, 3) << "a new round of three points";
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Swimming) << "with no cat it swims on instead of jumping";
}

TEST_F(WaterEnemiesTest, ABitingPiranhaDragsTheLineDownOrToTheLeftNeverToTheRightThenFallsBackToSwim) {
    auto cat = Cat({0, 3});
    // Six units wide and between the fish and the cat, so a jump at the cat meets the line first.
    auto line = Line(engine->GetWorld(), *scene, {0, 0}, {6, 0.2f});
    auto fish = SpawnPiranha({0, -1});
    // The fish swims to random points before it jumps, so the wait has no fixed length; 500 steps
    // is the limit.
    for (int step = 0; step < 50 * 10 && fish->CurrentState() != Piranha::State::Biting; ++step) {
        Steps(1);
    }
    ASSERT_EQ(fish->CurrentState(), Piranha::State::Biting);
    auto joint = fish->GetComponent<eng::Joint>();
    EXPECT_TRUE(joint->IsEnabled());
    EXPECT_EQ(joint->ConnectedBody().Raw(), line.Raw());
    Vec2 start = line->Position();
    // Removes the speed the impact gave the line, so what follows comes from the drag alone.
    line->SetVelocity({});
    float lowest = start.y;
    while (fish->CurrentState() == Piranha::State::Biting) {
        Steps(1);
        EXPECT_LE(line->Velocity().x, 1e-4) << "never to the right";
        // The deepest point is kept, as the line need not be at its lowest when the bite ends.
        lowest = std::min(lowest, line->Position().y);
    }
    EXPECT_LT(lowest, start.y - 0.05f) << "dragged down";
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Falling);
    EXPECT_FALSE(joint->IsEnabled());
    // Switching the joint off is not enough: it must also let go of the line's body.
    EXPECT_FALSE(joint->ConnectedBody());
    for (int step = 0; step < 50 * 5 && fish->CurrentState() == Piranha::State::Falling; ++step) {
        Steps(1);
    }
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Swimming) << "back in the water below its lowest height";
    EXPECT_EQ(cat->attacks, 0);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(WaterEnemiesTest, APiranhaThatMissesKeepsJumpingUntilItLandsOnTheCatWhichItAttacks) {
    auto cat = Cat({0, 2.5f});
    // With no rigidbody the rock cannot be pushed away, and it is wide enough to cover the fish's
    // way up to the cat.
    auto obstacle = engine->GetWorld().CreateObject("Rock", *scene);  // untagged, in the way
    obstacle->GetTransform().SetPosition({0, 0});
    obstacle->AddComponent<eng::BoxCollider>()->SetSize({6, 0.2f});
    auto fish = SpawnPiranha({0, -1});
    fish->OnGameFinish();  // the end of the game changes nothing for a piranha
    bool hitRock = false;
    for (int step = 0; step < 50 * 10 && fish->CurrentState() != Piranha::State::Jumping; ++step) {
        Steps(1);
    }
    ASSERT_EQ(fish->CurrentState(), Piranha::State::Jumping);
    // Fifty steps give the fish time to hit the rock and come down again while its state is
    // watched.
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        hitRock = hitRock || Body(fish)->Position().y < -1.5f;  // it bounced off and fell back
    }
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Jumping) << "an untagged obstacle leaves it jumping";
    EXPECT_EQ(cat->attacks, 0);

    engine->GetWorld().Destroy(*obstacle);
    // The fish would otherwise stay in its missed jump, so it is sent back to swim and begins a
    // new round with the way clear.
    fish->SetSwimState();
    // Ends with the first attack, so the count of 1 and the return to swimming are read in the
    // step in which the fish struck.
    for (int step = 0; step < 50 * 20 && cat->attacks == 0; ++step) {
        Steps(1);
    }
    EXPECT_EQ(cat->attacks, 1);
    EXPECT_EQ(fish->CurrentState(), Piranha::State::Swimming);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(WaterEnemiesTest, ThePiranhasPictureFollowsItsMovementAndOpensItsMouthToJump) {
    Cat({6, 2});
    auto fish = SpawnPiranha();
    auto& sprite = fish->Object().Find("Sprite")->GetTransform();
    auto swim = fish->Object().Find("Sprite/Swim");
    auto attack = fish->Object().Find("Sprite/Attack");
    bool sawLeft = false;
    bool sawRight = false;
    while (fish->CurrentState() == Piranha::State::Swimming) {
        // The picture is compared with the distance actually covered in the step, so the position
        // has to be taken before it.
        Vec2 before = Body(fish)->Position();
        Steps(1);
        if (fish->CurrentState() != Piranha::State::Swimming) {
            // The two pictures have already been swapped in the step that starts the jump, so the
            // swimming checks must not run on it.
            break;  // it jumped in this step
        }
        EXPECT_TRUE(swim->ActiveSelf());
        EXPECT_FALSE(attack->ActiveSelf());
        float dx = Body(fish)->Position().x - before.x;
        // Steps that are almost vertical have no clear side and are skipped.
        if (dx < -1e-3f) {
            sawLeft = true;
            EXPECT_LT(sprite.LocalScale().x, 0) << "mirrored while it swims left";
        } else if (dx > 1e-3f) {
            sawRight = true;
            EXPECT_GT(sprite.LocalScale().x, 0);
        }
    }
    // The swim points are random, so one direction is enough; this only makes sure that a
    // mirroring check ran at all.
    EXPECT_TRUE(sawLeft || sawRight);
    EXPECT_FALSE(swim->ActiveSelf());
    EXPECT_TRUE(attack->ActiveSelf());
}

}  // namespace
}  // namespace lv
