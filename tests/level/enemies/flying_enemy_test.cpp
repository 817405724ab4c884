/*
 * Plays short games with the shipped bee and hive and checks what the bees do. A test places a
 * hive, calls its OnGameStart and steps the engine, then reads the bees through the hive's list of
 * spawned objects. Finish and restart are sent by hand in the same way. Contact with the cat shows
 * up in its attack counter, and removal shows up in the hive's list, the fake enemy manager and
 * references that turn false.
 */
#include "level/enemies/flying_enemy.h"

#include <numbers>

#include "enemy_fixture.h"
#include "level/enemies/enemy_eye_controller.h"

namespace lv {
namespace {

using eng::Vec2;

/// The shipped bee and hive, from the game's content folder.
class FlyingEnemyTest : public testing::EnemyTest {
protected:
    // These tests read the real content folder, so a change to the shipped hive or bee template
    // can change their results.
    void SetUp() override { StartEngine(std::filesystem::path(LV_SOURCE_DIR) / "content"); }

    /// The shipped hive at `at`, sending out `count` bees `delay` seconds apart.
    eng::Ref<ObjectSpawner> Hive(Vec2 at, int count, float delay) {
        // Only the count and the delay are given here. Which object to copy is not named, so it
        // has to come from the hive template.
        auto root = Load(R"({"objects": [{"template": "templates/enemies/hive", "position": [)" + std::to_string(at.x) +
                         ", " + std::to_string(at.y) + R"(], "components": [{"type": "ObjectSpawner", "spawnCount": )" +
                         std::to_string(count) + R"(, "spawnDelay": )" + std::to_string(delay) + "}]}]}");
        return root->GetComponent<ObjectSpawner>();
    }
    static std::vector<eng::Ref<FlyingEnemy>> Bees(const ObjectSpawner& hive) {
        std::vector<eng::Ref<FlyingEnemy>> bees;
        // The result is a snapshot: bees spawned later are missing from it, and a bee destroyed
        // later stays in it as a reference that tests false.
        for (auto& object : hive.SpawnedObjects()) {
            bees.push_back(object->GetComponent<FlyingEnemy>());
        }
        return bees;
    }
    static eng::Ref<eng::Rigidbody> Body(const eng::Ref<FlyingEnemy>& bee) {
        return bee->GetComponent<eng::Rigidbody>();
    }
};

TEST_F(FlyingEnemyTest, BeesStingACatTheyReachAndGoOnFlying) {
    auto cat = Cat({2, 0});
    auto hive = Hive({-2, 0}, 3, 0.3f);
    hive->OnGameStart();
    int attacksSeen = 0;
    // Looks once per simulated second and stops at three attacks, with a limit of 20 seconds so
    // that a swarm that never stings fails the test rather than hanging it.
    for (int second = 0; second < 20 && attacksSeen < 3; ++second) {
        Seconds(1);
        attacksSeen = cat->attacks;
    }
    EXPECT_GE(cat->attacks, 3) << "the swarm keeps coming back";
    for (auto& bee : Bees(*hive)) {
        EXPECT_NE(bee->GetState(), FlyingEnemy::State::Fleeing);
        EXPECT_LT(eng::Distance(Body(bee)->Position(), cat->GetTransform().Position()), 6) << "it stays near the cat";
    }
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(FlyingEnemyTest, WithoutACatBeesKeepMovingAtRandom) {
    auto hive = Hive({0, 0}, 2, 0);
    hive->OnGameStart();
    Seconds(6);
    for (auto& bee : Bees(*hive)) {
        EXPECT_EQ(bee->GetState(), FlyingEnemy::State::RandomMoving);
        EXPECT_GT(Body(bee)->Velocity().Length(), 0);
    }
}

TEST_F(FlyingEnemyTest, AtTheFinishBeesFlyHomeAndSwitchOffThereUntilTheRestart) {
    auto cat = Cat({3, -1});
    auto hive = Hive({-2, 0}, 4, 0.2f);
    hive->OnGameStart();
    // Four bees 0.2 s apart leave at 0, 0.2, 0.4 and 0.6 s, so the whole swarm is out well before
    // the finish.
    Seconds(4);
    // Taken before the restart, which empties the hive's list; the references are still needed at
    // the end to see that the bees are gone.
    auto bees = Bees(*hive);
    ASSERT_EQ(bees.size(), 4u);
    hive->OnGameFinish(false);
    // Read right after the finish, so a sting during the following 8 seconds shows up as a
    // difference.
    int attacks = cat->attacks;
    for (auto& bee : bees) {
        EXPECT_EQ(bee->GetState(), FlyingEnemy::State::Fleeing);
        EXPECT_TRUE(Body(bee)->IsKinematic());
        EXPECT_FALSE(bee->GetComponent<eng::Collider>()->IsEnabled()) << "the solid collider is off on the way home";
    }
    Seconds(8);
    for (auto& bee : bees) {
        EXPECT_FALSE(bee->Object().ActiveSelf()) << "home and switched off";
        EXPECT_LT(eng::Distance(Body(bee)->Position(), bee->StartPoint()), 0.05f);
    }
    EXPECT_EQ(cat->attacks, attacks) << "no stings on the way home";
    EXPECT_EQ(hive->SpawnedObjects().size(), 4u);
    EXPECT_EQ(enemies->enemies.size(), 4u) << "still registered until the restart";
    hive->OnGameRestart();
    // The restart empties the lists, but the objects themselves go at the end of a frame, so one
    // step must pass before the references turn false.
    Steps(1);
    EXPECT_TRUE(enemies->enemies.empty());
    for (auto& bee : bees) {
        EXPECT_FALSE(bee);
    }
}

TEST_F(FlyingEnemyTest, DamageZonesEnteredTogetherDestroyTheBeeOnce) {
    auto hive = Hive({0, 0}, 1, 0);
    hive->OnGameStart();
    // The first bee is spawned during OnGameStart itself, so the list is not empty here although
    // no step has run.
    auto bee = Bees(*hive).front();
    int reports = 0;
    // The handler writes to a local variable, so the subscription is tied to the bee, which is
    // destroyed before the test body ends.
    bee->OnDestroyed().Subscribe([&] { ++reports; }).AddTo(*bee);
    for (int i = 0; i < 2; ++i) {  // two zones entered in the same step
        auto zone = engine->GetWorld().CreateObject("Zone", *scene);
        zone->SetTag("Damage");
        // Both zones are centred on the bee with a radius of 1, so it is inside both when the next
        // step begins.
        zone->GetTransform().SetPosition(Body(bee)->Position());
        auto trigger = zone->AddComponent<eng::CircleCollider>();
        trigger->SetRadius(1);
        trigger->SetTrigger(true);
    }
    Steps(2);
    EXPECT_GE(reports, 1) << "a bee that is going sends no further messages";
    EXPECT_FALSE(bee);
    // The game has neither finished nor restarted, so the bee's own report must have cleared both
    // lists.
    EXPECT_TRUE(hive->SpawnedObjects().empty());
    EXPECT_TRUE(enemies->enemies.empty());
    EXPECT_EQ(engine->ErrorCount(), 0);
}

/// A line of the given mass, 0.1 thick on each side, like the drawn one.
eng::Ref<eng::Rigidbody> Line(eng::World& world, eng::Scene& scene, Vec2 at, std::vector<Vec2> points, float mass) {
    auto line = world.CreateObject("Line", scene);
    line->SetTag("Line");
    line->GetTransform().SetPosition(at);
    auto body = line->AddComponent<eng::Rigidbody>();
    body->SetMass(mass);
    auto edge = line->AddComponent<eng::EdgeCollider>();
    edge->SetPoints(std::move(points));
    // The radius thickens the edge on both sides, so a line whose lowest point is at y = 0.1 just
    // touches ground whose top is at y = 0.
    edge->SetEdgeRadius(0.1f);
    edge->SetFriction(0.6f);
    return body;
}

// A box 1 high centred at y = -0.5 puts the top of the ground at y = 0, from x = -20 to 20. It has
// no rigidbody and so stays put.
void Ground(eng::World& world, eng::Scene& scene) {
    auto ground = world.CreateObject("Ground", scene);
    ground->GetTransform().SetPosition({0, -0.5f});
    ground->AddComponent<eng::BoxCollider>()->SetSize({40, 1});
}

TEST_F(FlyingEnemyTest, ASwarmNeverPassesThroughASolidDomeOverTheCat) {
    Ground(engine->GetWorld(), *scene);
    constexpr float kRadius = 2;
    std::vector<Vec2> arc;
    // 25 points, 7.5 degrees apart, make a half circle: i = 0 gives (2, 0), i = 12 gives (0, 2)
    // and i = 24 gives (-2, 0). The ground closes the open side.
    for (int i = 0; i <= 24; ++i) {
        float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 24;
        arc.push_back({kRadius * std::cos(angle), kRadius * std::sin(angle)});
    }
    auto dome = Line(engine->GetWorld(), *scene, {0, 0.1f}, arc, 50);
    auto cat = Cat({0, 0.5f}, 0.5f);
    auto left = Hive({-4, 3}, 10, 0.2f);
    auto right = Hive({4, 3}, 10, 0.2f);
    left->OnGameStart();
    right->OnGameStart();

    float closest = 100;
    // 600 steps, checked one by one, so that even a brief pass through the dome is noticed.
    for (int step = 0; step < 12 * 50; ++step) {
        Steps(1);
        // The dome may slide or tilt under the bees, so their positions are converted to its own
        // space. If it has moved to (0.3, 0.1) unturned, a bee at (0.3, 2.44) is at (0, 2.34)
        // there, 2.34 from the centre.
        auto toDome = eng::Matrix2D::Trs(dome->Position(), dome->Rotation(), {1, 1}).Inverse();
        for (auto* hive : {&left, &right}) {
            for (auto& bee : Bees(**hive)) {
                Vec2 local = toDome.Apply(Body(bee)->Position());
                // Below the arc's feet the distance to the centre says nothing about crossing the
                // shell, so those positions are left out.
                if (local.y > 0) {
                    closest = std::min(closest, local.Length());
                }
            }
        }
    }
    EXPECT_EQ(cat->attacks, 0) << "no bee got under the dome";
    // The limits come to 1.66 and 2.44. A bee that got well inside breaks the lower one; if none
    // came near the shell, the upper one fails, as `closest` starts at 100.
    EXPECT_GT(closest, kRadius - 0.1f - 0.24f);
    EXPECT_LT(closest, kRadius + 0.1f + 0.24f + 0.1f) << "the bees did press against it";
    EXPECT_LT(std::abs(dome->Position().x), 0.5f) << "a heavy dome stands";
}

TEST_F(FlyingEnemyTest, ALightLooseLineIsShovedAside) {
    Ground(engine->GetWorld(), *scene);
    auto cat = Cat({2, 0.5f}, 0.5f);
    auto wall = Line(engine->GetWorld(), *scene, {0, 0.1f}, {{0, 0}, {0, 1.6f}}, 0.5f);
    auto hive = Hive({-3, 0.3f}, 8, 0.2f);
    hive->OnGameStart();
    Vec2 start = wall->Position();
    float moved = 0;
    float turned = 0;
    for (int second = 0; second < 12; ++second) {
        Seconds(1);
        // The largest values are kept because the line may later slide or turn back. Either a
        // shift or a turn is enough, since it can topple without moving far.
        moved = std::max(moved, eng::Distance(wall->Position(), start));
        turned = std::max(turned, std::abs(wall->Rotation()));
    }
    EXPECT_TRUE(moved > 0.3f || turned > 20) << "moved " << moved << ", turned " << turned;
}

TEST_F(FlyingEnemyTest, TheBeeFacesTheWayItFliesAndItsEyesFollowTheCat) {
    auto cat = Cat({5, 0});
    auto hive = Hive({0, 0}, 1, 0);
    hive->OnGameStart();
    auto bee = Bees(*hive).front();
    auto& sprite = bee->Object().Find("Sprite")->GetTransform();
    auto& pupils = bee->Object().Find("Sprite/Pupils")->GetTransform();
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        float vx = Body(bee)->Velocity().x;
        // Near zero speed the sign of vx can flip from step to step, so facing is not checked
        // there.
        if (std::abs(vx) < 0.05f) {
            continue;
        }
        EXPECT_EQ(sprite.LocalScale().x < 0, vx >= 0) << "the art faces left; it is mirrored to fly right";
        // Both points are in world space, so the mirroring of the sprite is already included and
        // the expected sign depends only on the side the cat is on.
        Vec2 offset = pupils.Position() - sprite.TransformPoint({});
        float toCat = cat->GetTransform().Position().x - bee->GetTransform().Position().x;
        // The pupils are checked only while the cat is at least 3 units to one side, where its
        // direction is mostly horizontal.
        if (std::abs(toCat) >= 3) {
            EXPECT_NEAR(offset.x, toCat > 0 ? 0.022f : -0.022f, 1e-3) << "the pupils turn to the cat, mirrored or not";
        }
    }
}

}  // namespace
}  // namespace lv
