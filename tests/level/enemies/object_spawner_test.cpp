/*
 * Checks when ObjectSpawner makes, lists, announces and removes its copies. Two tiny templates,
 * one with an enemy component and one without, are written to a temporary folder that serves as
 * the content root. The tests send start, finish and restart by hand, advance the clock and
 * compare the spawner's own list with the announced objects and the fake enemy manager. The probe
 * enemy supplies the other side by recording the calls it gets.
 */
#include "level/enemies/object_spawner.h"

#include <fstream>

#include "enemy_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

// Nothing sets this back to 0 between tests, so it is useful only when compared with a value read
// earlier.
int probeSteps = 0;  // physics steps taken by all probes, kept past their destruction

/// An enemy that records what its spawner tells it and reports itself destroyed on request.
class ProbeEnemy final : public eng::Component, public IEnemy {
public:
    void OnInitialize() override {
        ++initialized;
        // Recording the position here shows whether the spawner placed the copy before
        // initialising it: a copy placed too late would not have (1, 2).
        startPoint = GetTransform().Position();
    }
    void OnGameFinish() override { ++finished; }
    void FixedUpdate() override { ++probeSteps; }
    [[nodiscard]] const eng::IObservable<>& OnDestroyed() const override { return _destroyed; }
    // Fires the observable at once, so a test can trigger removal without a damage zone or a
    // physics step.
    void Report() const { _destroyed.OnNext(); }

    int initialized = 0;
    int finished = 0;
    Vec2 startPoint;

private:
    eng::Subject<> _destroyed;
};

class ObjectSpawnerTest : public testing::EnemyTest {
protected:
    std::filesystem::path root;
    // Grows with each OnSpawned call and is not cleared by a restart, so its size is the number of
    // copies ever made by watched spawners.
    std::vector<eng::Ref<eng::GameObject>> announced;

    void SetUp() override {
        // The test's name is part of the path, so tests of this suite running in parallel do not
        // share a folder.
        root = std::filesystem::temp_directory_path() /
               ("lv-spawner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left if it ended before TearDown.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "templates");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the engine starts.
        std::ofstream(root / "templates/probe.json") << R"({"name": "Probe", "components": [{"type": "ProbeEnemy"}]})";
        std::ofstream(root / "templates/plain.json") << R"({"name": "Plain"})";
        StartEngine(root);
        // Needs the engine's registry, so it follows StartEngine, and it must precede the first
        // load of the probe template.
        engine->Components().Register<ProbeEnemy>("ProbeEnemy");
    }
    void TearDown() override {
        // The engine goes first, so the content folder exists for as long as the engine does.
        EnemyTest::TearDown();
        std::filesystem::remove_all(root);
    }
    eng::Ref<ObjectSpawner> Watched(const std::string& key, int count, float delay) {
        auto spawner = Spawner("templates/" + key, count, delay);
        // Subscribed before the caller starts the game, because the first copy is made inside
        // OnGameStart and would otherwise be missed.
        spawner->OnSpawned()
            .Subscribe([this](const eng::Ref<eng::GameObject>& object) { announced.push_back(object); })
            .AddTo(*spawner);
        return spawner;
    }
    static eng::Ref<ProbeEnemy> Probe(const eng::Ref<eng::GameObject>& object) {
        return object->GetComponent<ProbeEnemy>();
    }
};

TEST_F(ObjectSpawnerTest, SpawnsFromGameStartOnItsScheduleUntilTheGameFinishes) {
    // Three copies 2 s apart are due at 0, 2 and 4 s. The waits below look at 1.9 and 2.1 s and
    // finish at 3 s, before the third.
    auto spawner = Watched("probe", 3, 2);
    spawner->OnGameInitialize();
    Seconds(1);
    EXPECT_TRUE(spawner->SpawnedObjects().empty()) << "nothing before the game starts";

    spawner->OnGameStart();
    ASSERT_EQ(spawner->SpawnedObjects().size(), 1u) << "the first copy comes during the start itself";
    auto first = spawner->SpawnedObjects()[0];
    EXPECT_EQ(first->Parent(), &spawner->Object());
    auto probe = Probe(first);
    EXPECT_EQ(probe->initialized, 1);
    EXPECT_NEAR(probe->startPoint.x, 1, 1e-5);
    EXPECT_NEAR(probe->startPoint.y, 2, 1e-5) << "placed before it was initialised";
    ASSERT_EQ(enemies->enemies.size(), 1u);
    // ProbeEnemy has two bases, so its IEnemy part can have another address than the object; the
    // cast makes both sides comparable.
    EXPECT_EQ(enemies->enemies[0].Raw(), static_cast<IEnemy*>(probe.Get()));
    EXPECT_EQ(announced, spawner->SpawnedObjects());

    Seconds(1.9);
    EXPECT_EQ(spawner->SpawnedObjects().size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(spawner->SpawnedObjects().size(), 2u) << "the second at 2 s";
    Seconds(0.9);
    spawner->OnGameFinish(false);
    // Runs past 4 s, when the third copy would have come.
    Seconds(5);
    ASSERT_EQ(spawner->SpawnedObjects().size(), 2u) << "a finish at 3 s leaves two";
    for (auto& object : spawner->SpawnedObjects()) {
        EXPECT_EQ(Probe(object)->finished, 1);
        EXPECT_TRUE(object) << "the copies stay after a finish";
    }
    EXPECT_EQ(enemies->enemies.size(), 2u);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(engine->ErrorCount(), 0) << "a cancelled loop reports nothing";
}

TEST_F(ObjectSpawnerTest, RestartDestroysEveryCopyUnregistersItsEnemiesAndWaitsForTheNextStart) {
    auto spawner = Watched("probe", 5, 0.5f);
    spawner->OnGameStart();
    // Copies come at 0, 0.5 and 1.0 s, which makes three of the five.
    Seconds(1.1);
    // A copy of the list, since the restart empties the spawner's own.
    auto spawned = spawner->SpawnedObjects();
    ASSERT_EQ(spawned.size(), 3u);

    spawner->OnGameRestart();
    int stepsBefore = probeSteps;
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    EXPECT_TRUE(enemies->enemies.empty());
    for (auto& object : spawned) {
        EXPECT_FALSE(object->ActiveInHierarchy()) << "out of play at once: a bat would go on hauling the line";
    }
    Steps(1);
    for (auto& object : spawned) {
        EXPECT_FALSE(object) << "destroyed at the end of the frame";
    }
    EXPECT_EQ(probeSteps, stepsBefore) << "no step between the restart and the destruction";
    // Long enough for the two copies still outstanding to appear if the old loop had survived.
    Seconds(3);
    EXPECT_TRUE(spawner->SpawnedObjects().empty()) << "no spawning until the next start";

    spawner->OnGameStart();
    Seconds(0.6);
    EXPECT_EQ(spawner->SpawnedObjects().size(), 2u) << "re-armed from the start";
    spawner->OnGameStart();  // a second start replaces the running loop
    // The new loop makes its five copies at 0, 0.5, 1, 1.5 and 2 s, beside the two already listed.
    // Had the first loop gone on, its three remaining copies would raise the total to 10.
    Seconds(2.3);
    EXPECT_EQ(spawner->SpawnedObjects().size(), 2u + 5u);
}

TEST_F(ObjectSpawnerTest, AReportRemovesUnregistersAndDestroysTheEnemyOnce) {
    auto spawner = Watched("probe", 2, 0);
    spawner->OnGameStart();
    // With no delay, the first copy comes during the start and the second within one step.
    Steps(1);
    ASSERT_EQ(spawner->SpawnedObjects().size(), 2u);
    auto reported = spawner->SpawnedObjects()[0];
    auto kept = spawner->SpawnedObjects()[1];

    Probe(reported)->Report();
    // The object lives until the end of the frame, so a second report can still reach the spawner
    // and must change nothing.
    Probe(reported)->Report();  // two damage zones in one frame
    EXPECT_EQ(spawner->SpawnedObjects(), std::vector<eng::Ref<eng::GameObject>>{kept});
    ASSERT_EQ(enemies->enemies.size(), 1u);
    EXPECT_EQ(enemies->enemies[0].Raw(), static_cast<IEnemy*>(Probe(kept).Get()));
    Steps(1);
    EXPECT_FALSE(reported);
    EXPECT_TRUE(kept);

    spawner->OnGameFinish(true);
    EXPECT_EQ(Probe(kept)->finished, 1) << "only listed copies hear of the end";
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(ObjectSpawnerTest, CopiesWithoutAnEnemyAreListedAndDestroyedButNeverRegistered) {
    auto spawner = Watched("plain", 2, 0.1f);
    // Made without a subscription, so `announced` counts the copies of the other spawner alone.
    auto none = Spawner("templates/plain", 0, 0.1f);
    spawner->OnGameStart();
    none->OnGameStart();
    Seconds(0.5);
    EXPECT_EQ(spawner->SpawnedObjects().size(), 2u);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_TRUE(none->SpawnedObjects().empty()) << "a count of 0 makes nothing";
    EXPECT_TRUE(enemies->enemies.empty());
    spawner->OnGameFinish(false);
    auto spawned = spawner->SpawnedObjects();
    spawner->OnGameRestart();
    Steps(1);
    EXPECT_FALSE(spawned[0]);
    EXPECT_FALSE(spawned[1]);
    // The fake counts calls even for unlisted enemies, so 0 means the spawner never tried to
    // unregister a plain copy.
    EXPECT_EQ(enemies->unregistered, 0);
}

TEST_F(ObjectSpawnerTest, ADestroyedSpawnerStopsSpawning) {
    auto spawner = Watched("probe", 10, 0.2f);
    spawner->OnGameStart();
    Steps(1);
    engine->GetWorld().Destroy(spawner->Object());
    // Ten copies 0.2 s apart would be finished by 1.8 s, so a loop that outlived its spawner would
    // have run its full course.
    Seconds(2);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

}  // namespace
}  // namespace lv
