/*
 * Drives bats through the spawner and the physics engine and checks what they do when they meet a
 * line, the cat, water, lava or plain blocks. Roost loads a spawner with its bat setup,
 * OnGameStart releases the bats, and RunUntil or a fixed number of steps moves the world on. A bat
 * that meets a line goes to Grabbing and then ReachedHome, while other solid contacts put it in
 * Fleeing. Tests that start several roosts in a loop call OnGameRestart to clear the bats before
 * the next case.
 */
#include "level/enemies/bat_enemy.h"

#include <fstream>

#include "enemy_fixture.h"
#include "engine/core/log.h"

namespace lv {
namespace {

using eng::Vec2;

// Must agree with the height of "Perch" in the JSON of Roost, where it is written out again.
constexpr float kSpawnHeight = 4;

/// Bats as the shipped one is built (a round solid body, no gravity, rotation locked), dropped from a roost at
/// (0, 4) whose setup expects to meet something 4 units below, so that they fall at 2 units per second.
class BatTest : public testing::EnemyTest {
protected:
    // Named after the running test, so tests running at the same time do not share templates.
    std::filesystem::path root;

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("lv-bat-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run of the same test may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates/bat.json") << R"({"name": "Bat", "layer": "Enemy", "components": [
            {"type": "Rigidbody", "mass": 1, "gravityScale": 0, "freezeRotation": true},
            {"type": "CircleCollider", "radius": 0.5}, {"type": "BatEnemy"}]})";
        // The same bat with a box for a collider, which has no radius for the setup to subtract.
        std::ofstream(root / "templates/square_bat.json") << R"({"name": "Bat", "layer": "Enemy", "components": [
            {"type": "Rigidbody", "gravityScale": 0, "freezeRotation": true},
            {"type": "BoxCollider", "size": [0.6, 0.6]}, {"type": "BatEnemy"}]})";
        StartEngine(root);
    }
    void TearDown() override {
        // The base class shuts down first, and the folder is deleted once that is done.
        EnemyTest::TearDown();
        std::filesystem::remove_all(root);
    }

    /// A roost of `count` bats `delay` seconds apart.
    eng::Ref<ObjectSpawner> Roost(int count = 1, float delay = 1, bool leftDirection = true,
                                  const std::string& bat = "bat") {
        // The 4.5 is the 4 units to the ground plus the bat's radius of 0.5, so a round bat covers
        // 4 units. Callers have to call OnGameStart to get bats.
        auto object = Load(R"({"objects": [{"name": "Roost", "components": [{"type": "ObjectSpawner",
            "objectTemplate": "templates/)" +
                           bat + R"(", "spawnCount": )" + std::to_string(count) + R"(, "spawnDelay": )" +
                           std::to_string(delay) + R"(, "spawnPosition": "Perch"}, {"type": "BatSpawnerSetup",
            "leftDirection": )" +
                           (leftDirection ? "true" : "false") + R"(, "estimatedDistance": 4.5}],
            "children": [{"name": "Perch", "position": [0, 4]}]}]})");
        return object->GetComponent<ObjectSpawner>();
    }
    /// A static box of `size` centred at `at`, with a tag and an optional extra component.
    std::shared_ptr<eng::GameObject> Block(const std::string& name, Vec2 at, Vec2 size, const std::string& tag = "",
                                           const std::string& extra = "", bool trigger = false) {
        // `extra` is pasted right behind the collider's closing brace, so it has to begin with a
        // comma, as in `, {"type": "LavaMarker"}`. With no Rigidbody in the list, the box does not
        // move.
        return Load(R"({"objects": [{"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
                    std::to_string(at.x) + ", " + std::to_string(at.y) +
                    R"(], "components": [{"type": "BoxCollider", "isTrigger": )" + (trigger ? "true" : "false") +
                    R"(, "size": [)" + std::to_string(size.x) + ", " + std::to_string(size.y) + "]}" + extra + "]}]}");
    }
    /// A drawn line as the game makes one: a dynamic plank of mass 50 tagged "Line", resting on a floor at y 0.
    eng::Ref<eng::Rigidbody> Line(Vec2 at = {0, 0.1f}) {
        // The floor's centre at -0.5 and height of 1 put its top at 0. The plank is 0.2 thick, so
        // its default centre at 0.1 makes it touch the floor without overlapping.
        Block("Floor", {0, -0.5f}, {8, 1});
        auto line = Load(R"({"objects": [{"name": "Line", "tag": "Line", "layer": "Line", "position": [)" +
                         std::to_string(at.x) + ", " + std::to_string(at.y) +
                         R"(], "components": [{"type": "Rigidbody", "mass": 50},
                            {"type": "BoxCollider", "size": [3, 0.2]}]}]})");
        return line->GetComponent<eng::Rigidbody>();
    }
    static eng::Ref<BatEnemy> Bat(const ObjectSpawner& roost, size_t index = 0) {
        // `at` throws when no bat with that index is in the list, for example after a restart has
        // emptied it.
        return roost.SpawnedObjects().at(index)->GetComponent<BatEnemy>();
    }
    static eng::Ref<eng::Rigidbody> Body(const eng::Ref<BatEnemy>& bat) { return bat->GetComponent<eng::Rigidbody>(); }
    /// Runs until the bat is in `state`, for at most `seconds`.
    bool RunUntil(const eng::Ref<BatEnemy>& bat, BatEnemy::State state, double seconds = 6) {
        // The state is checked before each step, so a bat already in it uses no time. The check
        // after the loop covers the last step. The limit is simulated time, not real time.
        for (int step = 0; step * eng::Time::kFixedStep < seconds; ++step) {
            if (bat->GetState() == state) {
                return true;
            }
            Steps(1);
        }
        return bat->GetState() == state;
    }
};

TEST_F(BatTest, TheSetupTunesEachBatToCoverTheDistanceLessItsRadius) {
    // The round bat covers 4.5 - 0.5 = 4 units: 4 / 2 s = 2 down and 4 / 3 s = 4/3 up. The square
    // one covers the full 4.5: 2.25 down and 1.5 up.
    struct Case {
        const char* bat;
        float descend;
        float ascend;
    };
    // estimatedDistance 4.5 with the default times of 2 s down and 3 s up
    for (auto [bat, descend, ascend] : {Case{"bat", 2.f, 4.f / 3}, Case{"square_bat", 2.25f, 1.5f}}) {
        SCOPED_TRACE(bat);
        auto roost = Roost(1, 1, true, bat);
        roost->OnGameStart();
        EXPECT_FLOAT_EQ(Bat(*roost)->DescendSpeed(), descend);
        EXPECT_FLOAT_EQ(Bat(*roost)->AscendSpeed(), ascend);
        Steps(2);
        EXPECT_NEAR(Body(Bat(*roost))->Velocity().y, -descend, 1e-4) << "it drops straight down at that speed";
        EXPECT_NEAR(Body(Bat(*roost))->Velocity().x, 0, 1e-6);
        roost->OnGameRestart();
    }
}

TEST_F(BatTest, ALineItLandsOnIsLiftedToItsStartHeightAndHeldThereUntilTheNextPlay) {
    auto line = Line();
    auto roost = Roost();
    roost->OnGameStart();
    auto bat = Bat(*roost);
    ASSERT_TRUE(RunUntil(bat, BatEnemy::State::Grabbing));
    EXPECT_FLOAT_EQ(line->Mass(), BatEnemy::kCarriedLineMass);
    EXPECT_TRUE(line->FreezeRotation());
    EXPECT_EQ(bat->Object().Parent(), &line->Object()) << "the bat hangs on the line";
    EXPECT_FALSE(Body(bat)->Simulated());
    // Ten steps let the lift become steady before the height is measured over the next ten.
    Steps(10);
    float height = line->Position().y;
    Steps(10);
    auto step = static_cast<float>(eng::Time::kFixedStep);
    float speed = bat->AscendSpeed() - 9.81f * step;  // gravity takes its share within each step
    EXPECT_NEAR(line->Position().y - height, speed * 10 * step, 1e-3f) << "at the bat's pace";
    EXPECT_NEAR(line->Velocity().x, 0, 1e-3) << "straight up";
    // The line may have tipped a little when the bat landed on it, so later checks compare with
    // this angle and not with 0.
    float tilt = line->Rotation();

    ASSERT_TRUE(RunUntil(bat, BatEnemy::State::ReachedHome));
    EXPECT_GE(bat->GetTransform().Position().y, kSpawnHeight - 0.01f);
    // Being kinematic is what keeps gravity from pulling the line down again during the two
    // seconds below.
    EXPECT_TRUE(line->IsKinematic());
    Vec2 held = line->Position();
    Seconds(2);
    EXPECT_NEAR(eng::Distance(line->Position(), held), 0, 1e-4) << "the line hangs where the bat brought it";
    EXPECT_FLOAT_EQ(line->Rotation(), tilt) << "and does not turn";

    roost->OnGameRestart();
    Steps(1);
    EXPECT_TRUE(roost->SpawnedObjects().empty());
    EXPECT_TRUE(line) << "destroying the bat that hung on it leaves the line";
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(BatTest, ALineWedgedUnderAnOverhangCannotBeCarriedOff) {
    auto line = Line();
    // Covers x -2.7 to -0.7 with its underside at y 0.7. The line reaches out to x -1.5 and so
    // catches on it, while the bat, x -0.5 to 0.5, falls past with 0.2 to spare.
    Block("Overhang", {-1.7f, 0.9f}, {2, 0.4f});  // over the line's left end, with a gap for the bat beside it
    auto roost = Roost();
    roost->OnGameStart();
    auto bat = Bat(*roost);
    ASSERT_TRUE(RunUntil(bat, BatEnemy::State::Grabbing));
    float tilt = line->Rotation();
    // A free climb of 4 units at 4/3 units per second takes about 3 s, so after 4 s the bat would
    // have been home if the line were not stuck.
    Seconds(4);
    EXPECT_EQ(bat->GetState(), BatEnemy::State::Grabbing) << "it never gets home";
    EXPECT_LT(line->Position().y, 0.7f) << "the line is stuck under the overhang";
    EXPECT_NEAR(line->Rotation(), tilt, 1e-3f) << "its rotation stays locked against the overhang";
}

TEST_F(BatTest, AnythingButTheLineSendsItHomeWhereItSwitchesOff) {
    struct Case {
        const char* tag;
        bool withPlayer;
        int attacks;
    };
    // The last case has the Player tag but no player component: the bat must still turn back, with
    // nobody to attack. The attack count is compared only where a cat exists.
    for (auto [tag, withPlayer, attacks] : {Case{"", false, 0}, Case{"Player", true, 1}, Case{"Player", false, 0}}) {
        SCOPED_TRACE(std::string(tag) + (withPlayer ? " cat" : ""));
        auto below = Block("Below", {0, 0}, {2, 1}, tag);
        auto cat = withPlayer ? below->AddComponent<testing::FakePlayer>() : eng::Ref<testing::FakePlayer>();
        auto roost = Roost();
        roost->OnGameStart();
        auto bat = Bat(*roost);
        ASSERT_TRUE(RunUntil(bat, BatEnemy::State::Fleeing));
        EXPECT_TRUE(Body(bat)->IsKinematic());
        // With its collider off, the bat cannot touch anything more on the way home.
        EXPECT_FALSE(bat->GetComponent<eng::Collider>()->IsEnabled());
        if (cat) {
            EXPECT_EQ(cat->attacks, attacks);
        }
        Seconds(3);
        EXPECT_FALSE(bat->Object().ActiveSelf()) << "home and switched off";
        EXPECT_NEAR(eng::Distance(Body(bat)->Position(), bat->StartPoint()), 0, 0.05f);
        EXPECT_EQ(roost->SpawnedObjects().size(), 1u) << "it stays with the roost until a restart";
        roost->OnGameRestart();
        // The block does not belong to the roost, so a restart leaves it; it has to go before the
        // next case puts another in the same place.
        engine->GetWorld().Destroy(*below);
        Steps(1);
    }
}

TEST_F(BatTest, EachBatThatReachesTheCatAttacksIt) {
    auto cat = Cat({0, 0});
    // At 2 units per second a delay of 1.2 s leaves 2.4 units between the centres, more than the
    // bats' diameter of 1. The second lands after at most 1.2 + 2 = 3.2 s, inside the 4 s below.
    auto roost = Roost(2, 1.2f);  // far enough apart not to bump into each other
    roost->OnGameStart();
    Seconds(4);
    EXPECT_EQ(cat->attacks, 2) << "the cat alone decides that only the first hit counts";
    EXPECT_EQ(Bat(*roost, 0)->GetState(), BatEnemy::State::Fleeing);
    EXPECT_EQ(Bat(*roost, 1)->GetState(), BatEnemy::State::Fleeing);
}

TEST_F(BatTest, WaterAndLavaBurnItUpAndEveryContactIsLogged) {
    struct Case {
        const char* tag;
        const char* extra;
        bool destroyed;
    };
    for (auto [tag, extra, destroyed] :
         {Case{"Water", "", true}, Case{"", R"(, {"type": "LavaMarker"})", true}, Case{"Damage", "", false}}) {
        // Water is recognised by its tag and lava by its marker component, here on an object with
        // an empty tag. The Damage tag alone does not destroy a bat.
        SCOPED_TRACE(std::string(tag) + extra);
        eng::LogCapture log;
        // The pool is a trigger, so the bat enters it instead of landing. Its top is at 1.5 and
        // the bat's lower edge starts at 3.5, so they meet after about 1 s.
        auto pool = Block("Pool", {0, 1}, {3, 1}, tag, extra, true);
        auto roost = Roost();
        roost->OnGameStart();
        Seconds(2);
        EXPECT_EQ(roost->SpawnedObjects().empty(), destroyed);
        // A burnt bat must also leave the shared list of enemies, not just the roost's own list.
        EXPECT_EQ(enemies->enemies.empty(), destroyed);
        EXPECT_TRUE(log.Contains("Pool", eng::LogLevel::Debug));
        // Removes the bat that survives the Damage case, so the next roost starts without it.
        roost->OnGameRestart();
        engine->GetWorld().Destroy(*pool);
        Steps(1);
    }
    // A fresh capture, so that the entry found below comes from this solid block and not from the
    // pools above.
    eng::LogCapture log;
    auto rock = Block("Rock", {0, 0}, {2, 1});
    auto roost = Roost();
    roost->OnGameStart();
    Seconds(3);
    EXPECT_TRUE(log.Contains("Rock", eng::LogLevel::Debug)) << "a collision is logged too";
}

TEST_F(BatTest, AtTheFinishACarryingBatFliesHomeOnTheLineLeavingItsHold) {
    auto line = Line();
    auto roost = Roost();
    roost->OnGameStart();
    auto bat = Bat(*roost);
    ASSERT_TRUE(RunUntil(bat, BatEnemy::State::Grabbing));
    Steps(5);
    // Takes effect at once: the state is checked with no step in between.
    roost->OnGameFinish(false);
    EXPECT_EQ(bat->GetState(), BatEnemy::State::Fleeing);
    // The bat stays a child of the line and the line keeps its light mass and locked rotation, so
    // giving up the climb does not undo the grab.
    EXPECT_EQ(bat->Object().Parent(), &line->Object());
    EXPECT_FLOAT_EQ(line->Mass(), BatEnemy::kCarriedLineMass);
    EXPECT_TRUE(line->FreezeRotation());
    Seconds(4);
    EXPECT_FALSE(bat->Object().ActiveSelf());
    // Compares the world position, because the bat is still parented to the line and its local
    // position would depend on where the line is.
    EXPECT_NEAR(eng::Distance(bat->GetTransform().Position(), bat->StartPoint()), 0, 0.05f);
}

TEST_F(BatTest, TheSetupFacesItselfAndItsBatsTheAuthoredWay) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        auto roost = Roost(1, 1, left);
        roost->OnGameStart();
        // Left is the unmirrored direction with a scale of 1, and right mirrors it with -1.
        // LossyScale includes the parents, so the bat's check covers its final facing and would
        // catch a flip applied twice.
        float facing = left ? 1 : -1;
        EXPECT_EQ(roost->GetTransform().LossyScale().x, facing);
        EXPECT_EQ(roost->SpawnedObjects().front()->GetTransform().LossyScale().x, facing);
        roost->OnGameRestart();
    }
}

}  // namespace
}  // namespace lv
