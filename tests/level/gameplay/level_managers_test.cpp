/*
 * Drives three managers by hand and checks what each one keeps and passes on. The handler manager
 * broadcasts game events to its followers, the player manager turns a cat's hit streams into one
 * stream of dead players, and the enemy manager keeps a plain list. The first two tests use the
 * fixture's follower, cat and shared log, while the enemy test needs no fixture.
 */
#include "level/gameplay/level_managers.h"

#include "gameplay_fixture.h"

namespace lv {
namespace {

using Strings = std::vector<std::string>;

class FakeEnemy final : public eng::Managed, public IEnemy {
public:
    const eng::IObservable<>& OnDestroyed() const override { return _destroyed; }
    void OnInitialize() override {}
    void OnGameFinish() override {}

private:
    eng::Subject<> _destroyed;
};

class LevelManagersTest : public testing::GameplayTest {};

TEST_F(LevelManagersTest, HandlersHearEachBroadcastInRegistrationOrderUntilUnregistered) {
    GameEventHandlerManager manager;
    auto b = AddFollower("c");
    manager.RegisterHandler(follower);
    manager.RegisterHandler(b);
    manager.GameInitialize();
    manager.GameStart();
    manager.GameFinish(true);
    manager.Restart();
    EXPECT_EQ(log, (Strings{"a init", "c init", "a start", "c start", "a won", "c won", "a restart", "c restart"}));

    log.clear();
    // Removing a stranger must leave the list alone, so "c" alone hears the loss after the next
    // line.
    manager.UnregisterHandler(AddFollower("never registered"));
    manager.UnregisterHandler(follower);
    manager.GameFinish(false);
    EXPECT_EQ(log, (Strings{"c lost"}));
}

TEST_F(LevelManagersTest, EveryHitStreamOfARegisteredCatReportsItDead) {
    auto manager = std::make_shared<PlayerManager>();
    manager->RegisterPlayer(cat);
    std::vector<eng::Ref<IPlayer>> dead;
    auto subscription = manager->OnPlayerDead().Subscribe([&](const eng::Ref<IPlayer>& p) { dead.push_back(p); });
    cat->Attack();
    // One attack is reported twice, because the manager does not merge the streams of a cat.
    EXPECT_EQ(dead.size(), 2u);
    EXPECT_TRUE(SameTarget(dead[0], eng::Ref<IPlayer>(cat)) && SameTarget(dead[1], eng::Ref<IPlayer>(cat)));
    cat->LeaveArea();
    EXPECT_EQ(dead.size(), 3u);
    EXPECT_TRUE(SameTarget(manager->GetRandomPlayer(), eng::Ref<IPlayer>(cat)));

    manager->UnregisterPlayer(cat);
    cat->Damage();
    EXPECT_EQ(dead.size(), 3u);
    EXPECT_TRUE(manager->GetPlayers().empty());

    manager->RegisterPlayer(cat);
    // The cat is registered again here, so only the disposal can keep the next attack from being
    // counted.
    manager->Dispose();  // the scope ends
    cat->Attack();
    EXPECT_EQ(dead.size(), 3u);
}

TEST(EnemyManagerTest, UnregisteringRemovesOneRegistrationAndIgnoresStrangers) {
    EnemyManager manager;
    auto first = std::make_shared<FakeEnemy>();
    auto second = std::make_shared<FakeEnemy>();
    manager.RegisterEnemy(first);
    manager.RegisterEnemy(second);
    manager.RegisterEnemy(first);
    manager.UnregisterEnemy(std::make_shared<FakeEnemy>());
    EXPECT_EQ(manager.Enemies().size(), 3u);
    // The list is first, second, first. The earliest match goes, which leaves second, first.
    manager.UnregisterEnemy(first);
    ASSERT_EQ(manager.Enemies().size(), 2u);
    EXPECT_TRUE(SameTarget(manager.Enemies()[0], eng::Ref<IEnemy>(second)));
    EXPECT_TRUE(SameTarget(manager.Enemies()[1], eng::Ref<IEnemy>(first)));
}

}  // namespace
}  // namespace lv
