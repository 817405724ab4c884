/*
 * Drives a cat's Player component through initialise, start, finish and restart and checks the
 * events that its hits raise. Hits come from direct calls, trigger zones and a colliding rock,
 * while the fixture supplies the cat, the event log and the clock. The rule under test is that
 * nothing counts before OnGameStart and that one game counts one hit.
 */
#include <gtest/gtest.h>

#include "level/player/player_fixture.h"

namespace lv::testing {
namespace {

using Events = std::vector<std::string>;

struct HitCase {
    const char* name;
    // A plain function pointer, so a case can pass only a lambda that captures nothing.
    void (*hit)(Player& cat);
    Events expected;
};

class PlayerHitTest : public PlayerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlayerHitTest, CountsOnceFromThePlayStartAndInOrder) {
    cat->OnGameInitialize();
    GetParam().hit(*cat);
    EXPECT_TRUE(events.empty()) << "nothing counts while the level is being drawn";

    cat->OnGameStart();
    GetParam().hit(*cat);
    EXPECT_EQ(events, GetParam().expected);

    cat->Attack();
    cat->Damage();
    cat->OnGameFinish(false);
    GetParam().hit(*cat);
    EXPECT_EQ(events, GetParam().expected) << "one hit per game, whatever comes after it";
}

INSTANTIATE_TEST_SUITE_P(Hits, PlayerHitTest,
                         ::testing::Values(HitCase{"Attack", [](Player& cat) { cat.Attack(); }, {"hit", "stung"}},
                                           HitCase{"Damage", [](Player& cat) { cat.Damage(); }, {"hit", "damaged"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TheBodyIsFrozenUntilPlayAndFallsThen) {
    cat->OnGameInitialize();
    Seconds(0.5);
    // Exact equality: the frozen body may not drift at all, while after the start it has to fall
    // more than 0.5 in half a second.
    EXPECT_EQ(catObject->GetTransform().Position(), (eng::Vec2{1, 2}));
    EXPECT_TRUE(catObject->GetComponent<eng::Rigidbody>()->IsKinematic());

    cat->OnGameStart();
    Seconds(0.5);
    EXPECT_LT(catObject->GetTransform().Position().y, 1.5f);
}

TEST_F(PlayerTest, DamageZonesHitOnEnteringThem) {
    for (const char* tag : {"Damage", "DamagePlayer"}) {
        SCOPED_TRACE(tag);
        // Both zones lie at the same place below the cat's start, so it falls into the two of them
        // in one game.
        Trigger(tag, {1, -1}, {4, 1});
    }
    cat->OnGameInitialize();
    cat->OnGameStart();
    Seconds(1.5);
    EXPECT_EQ(events, (Events{"hit", "damaged"})) << "the first zone counts, the second finds the cat hit";
}

TEST_F(PlayerTest, AnyOtherTriggerIsNoHit) {
    Trigger("Water", {1, -1}, {4, 1});
    cat->OnGameInitialize();
    cat->OnGameStart();
    Seconds(1.5);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTest, LeavingTheGameAreaIsOneHitWithoutDamage) {
    // The cat starts inside: 0.2 s of falling keeps it there, 2 s more takes it out, and only
    // "hit" is logged, with no "stung" or "damaged" after it.
    Trigger("GameArea", {1, 2}, {3, 3});
    cat->OnGameInitialize();
    cat->OnGameStart();
    Seconds(0.2);
    EXPECT_TRUE(events.empty()) << "entering the area as the body wakes is nothing";
    Seconds(2);
    EXPECT_EQ(events, (Events{"hit"}));
}

TEST_F(PlayerTest, FreezingInsideTheGameAreaAtARestartIsNoHit) {
    // Large enough for 0.3 s of falling to stay inside. Freezing, moving back and waking again may
    // not pass for leaving.
    Trigger("GameArea", {1, 0}, {6, 8});
    cat->OnGameInitialize();
    cat->OnGameStart();
    Seconds(0.3);
    cat->OnGameRestart();
    Seconds(0.3);
    cat->OnGameStart();
    Seconds(0.3);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTest, ARestartPutsTheCatBackFrozenAndReArmsIt) {
    cat->OnGameInitialize();
    // Set after OnGameInitialize and still restored below, so the pose to return to has to be
    // taken later than that call.
    catObject->GetTransform().SetRotation(15);
    cat->OnGameStart();
    catObject->GetComponent<eng::Rigidbody>()->SetAngularVelocity(90);
    Seconds(0.6);
    cat->Attack();
    ASSERT_EQ(events.size(), 2u);

    cat->OnGameRestart();
    Seconds(0.3);
    auto& transform = catObject->GetTransform();
    EXPECT_NEAR(transform.Position().x, 1, 1e-4);
    EXPECT_NEAR(transform.Position().y, 2, 1e-4);
    EXPECT_NEAR(transform.Rotation(), 15, 1e-3);
    EXPECT_TRUE(catObject->GetComponent<eng::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(cat->IsHit());

    cat->Damage();
    EXPECT_EQ(events.size(), 2u) << "after a restart, nothing counts before play starts again";
    cat->OnGameStart();
    cat->Damage();
    EXPECT_EQ(events, (Events{"hit", "stung", "hit", "damaged"}));
}

TEST_F(PlayerTest, ARestartBeforeAnyPlayKeepsTheCatWhereItWasPlaced) {
    cat->OnGameInitialize();
    // No play has begun, so the restart may not move the cat to a pose that was never recorded.
    cat->OnGameRestart();
    EXPECT_EQ(catObject->GetTransform().Position(), (eng::Vec2{1, 2}));
}

TEST_F(PlayerTest, ADestroyingObjectDamagesTheCatItCollidesWith) {
    auto rock = Make("Rock");
    rock->GetTransform().SetPosition({1, 0});
    // A plain collider, not one of the tagged trigger zones, so this hit comes through a
    // collision.
    rock->AddComponent<eng::BoxCollider>()->SetSize({3, 1});
    rock->AddComponent<PlayerDestroyer>();
    cat->OnGameInitialize();
    cat->OnGameStart();
    Seconds(1.5);
    EXPECT_EQ(events, (Events{"hit", "damaged"}));
}

}  // namespace
}  // namespace lv::testing
