/*
 * Runs a hook in a small physics world and follows it through its states: idle, descending, then
 * grabbing a line or fleeing from whatever else it met. The fixture builds the world, and helpers
 * add a line or a cat below the hook. The tests send the game events themselves and move time one
 * fixed step per frame, so a count of steps is an exact time. Initialise comes before start, and a
 * restart must bring the hook back to where a new start works.
 */
#include "level/hazards/hook.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reactive/observable.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "level/core/player.h"

namespace lv {
namespace {

/// A cat that counts the attacks it takes.
class CountingCat final : public eng::Component, public IPlayer {
public:
    // The three streams share one subject that is not raised here; the tests look at the attack
    // count instead.
    [[nodiscard]] const eng::IObservable<>& OnHit() const override { return _hit; }
    [[nodiscard]] const eng::IObservable<>& OnDamaged() const override { return _hit; }
    [[nodiscard]] const eng::IObservable<>& OnStung() const override { return _hit; }
    [[nodiscard]] eng::Transform& GetTransform() const override { return Component::GetTransform(); }
    void Attack() override { ++attacks; }
    void Damage() override {}
    int attacks = 0;

private:
    eng::Subject<> _hit;
};

/// A hook hanging at (0, 3) under a holder object, above a ground at y -1. One frame is one physics step.
class HookTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<eng::VirtualClock>();
        // The engine takes ownership of the clock, so this raw pointer is valid only as long as
        // the engine lives.
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        engine->AddModule<eng::Physics>();
        scene = engine->GetWorld().CreateScene("test");
        engine->RunFrame();  // the first frame only starts the clock

        auto ground = engine->GetWorld().CreateObject("Ground", *scene);
        // The box is 1 high and centred at -1.5, which puts its top at -1.
        ground->GetTransform().SetPosition({0, -1.5f});
        ground->AddComponent<eng::BoxCollider>()->SetSize({20, 1});

        holder = engine->GetWorld().CreateObject("Holder", *scene);
        holder->GetTransform().SetPosition({0.5f, 1});
        auto hookObject = engine->GetWorld().CreateObject("Hook", *scene, holder.get());
        // Local to the holder at (0.5, 1), so the hook hangs at (0.5, 4) in the world. The tests
        // measure from there.
        hookObject->GetTransform().SetLocalPosition({0, 3});
        body = hookObject->AddComponent<eng::Rigidbody>();
        body->SetBodyType(eng::BodyType::Kinematic);
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        hookObject->AddComponent<eng::CircleCollider>()->SetRadius(0.2f);
        hook = hookObject->AddComponent<Hook>();
        engine->GetWorld().CreateObject("Lamp", *scene, holder.get());  // a sibling authored after the hook
        hook->OnGameInitialize();
    }
    void TearDown() override { engine.reset(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(eng::Time::kFixedStep);
            engine->RunFrame();
        }
    }
    /// Steps until the hook is in `state`, at most `limit` steps; false when it never got there.
    bool StepUntil(Hook::State state, int limit = 300) {
        // The state is tested before each step, so a hook already in the wanted state takes no
        // step at all.
        for (int i = 0; i < limit && hook->GetState() != state; ++i) {
            Steps(1);
        }
        return hook->GetState() == state;
    }
    /// A dynamic bar tagged "Line" lying on the ground under the hook.
    eng::Ref<eng::Rigidbody> Line() {
        auto line = engine->GetWorld().CreateObject("Line", *scene);
        line->SetTag("Line");
        // The bar is 0.2 high, so its underside starts at -0.9 and it drops the last 0.1 onto the
        // ground.
        line->GetTransform().SetPosition({0, -0.8f});
        auto lineBody = line->AddComponent<eng::Rigidbody>();
        lineBody->SetMass(50);
        line->AddComponent<eng::BoxCollider>()->SetSize({2, 0.2f});
        return lineBody;
    }
    eng::Ref<CountingCat> Cat() {
        auto cat = engine->GetWorld().CreateObject("Cat", *scene);
        cat->SetTag("Player");
        // With a radius of 0.5 the cat just touches the ground at -1. The hook comes down at x 0.5
        // with a radius of 0.2 and meets the cat's side near y 0, well before it could reach the
        // ground.
        cat->GetTransform().SetPosition({0, -0.5f});
        cat->AddComponent<eng::CircleCollider>()->SetRadius(0.5f);
        return cat->AddComponent<CountingCat>();
    }
    [[nodiscard]] eng::Vec2 HookPosition() const { return hook->GetTransform().Position(); }

    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::GameObject> holder;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<Hook> hook;
};

TEST_F(HookTest, WaitsIdleUntilTheGameStartsThenDropsAtItsSpeed) {
    EXPECT_EQ(hook->GetState(), Hook::State::Idle);
    Steps(10);
    EXPECT_FLOAT_EQ(HookPosition().y, 4);

    hook->OnGameStart();
    EXPECT_EQ(hook->StartPoint(), (eng::Vec2{0.5f, 4}));
    Steps(25);  // half a second
    EXPECT_EQ(hook->GetState(), Hook::State::Descending);
    // Half a second at 3 units a second is 1.5. The tolerance of 0.1 leaves room for one step,
    // which is 0.06.
    EXPECT_NEAR(HookPosition().y, 4 - 1.5f, 0.1f);
    EXPECT_NEAR(HookPosition().x, 0.5f, 1e-4f);
}

TEST_F(HookTest, HaulsAHookedLineUpHeavyAndStiffThenLeavesItHanging) {
    auto line = Line();
    hook->OnGameStart();
    ASSERT_TRUE(StepUntil(Hook::State::Grabbing));
    // While it hauls, the hook becomes a child of the line and its own body leaves the simulation,
    // so the line's body does the moving and carries the hook along.
    EXPECT_EQ(hook->Object().Parent(), &line->Object());
    EXPECT_FALSE(body->Simulated());
    EXPECT_FLOAT_EQ(line->Mass(), Hook::kHookedLineMass);
    // The hook holds the bar at x 0.5 while its centre is at 0, so a free bar could tilt under the
    // pull.
    EXPECT_TRUE(line->FreezeRotation());
    // Gives the haul a few steps to settle before the climb is measured.
    Steps(5);
    float from = line->Position().y;
    Steps(10);  // a fifth of a second; gravity takes a step's worth off each step's speed
    EXPECT_NEAR(line->Position().y - from, 3 * 0.2f, 0.05f);
    EXPECT_NEAR(line->Velocity().x, 0, 1e-3f);

    ASSERT_TRUE(StepUntil(Hook::State::ReachedHome));
    // At or above the start, since the last step of the climb may pass it by a little.
    EXPECT_GE(HookPosition().y, hook->StartPoint().y);
    // A kinematic body ignores gravity, which is what holds the line up over the next 50 steps.
    EXPECT_TRUE(line->IsKinematic());
    float hangingAt = line->Position().y;
    Steps(50);
    EXPECT_EQ(hook->GetState(), Hook::State::ReachedHome);
    EXPECT_NEAR(line->Position().y, hangingAt, 1e-4f);
    EXPECT_NEAR(HookPosition().x, 0.5f, 0.05f);  // straight up: the line turned no way on the way
}

TEST_F(HookTest, AttacksTheCatOnceThenRestsAtHomeForTheRestOfTheGame) {
    auto cat = Cat();
    hook->OnGameStart();
    ASSERT_TRUE(StepUntil(Hook::State::Fleeing));
    EXPECT_EQ(cat->attacks, 1);
    // Four seconds, enough to fly home and stay there. The state remains Fleeing even at rest, so
    // it cannot be used to tell whether the hook has arrived.
    Steps(200);
    EXPECT_EQ(cat->attacks, 1);
    EXPECT_EQ(hook->GetState(), Hook::State::Fleeing);
    EXPECT_NEAR(HookPosition().y, 4, 1e-4f);
    EXPECT_NEAR(HookPosition().x, 0.5f, 1e-4f);
}

TEST_F(HookTest, FliesHomeFromAnythingElseItTouches) {
    hook->OnGameStart();
    ASSERT_TRUE(StepUntil(Hook::State::Fleeing));  // the bare ground
    // The hook touches the ground when its centre is 0.2 above the top at -1, so it turns back at
    // about -0.8.
    EXPECT_LT(HookPosition().y, 0);
    Steps(150);
    EXPECT_NEAR(HookPosition().y, 4, 1e-4f);
}

TEST_F(HookTest, TheEndOfTheGameStopsNeitherADropNorAHaul) {
    auto line = Line();
    hook->OnGameStart();
    // Both finishes are sent in the middle of a movement: this one while the hook drops, the later
    // one while it hauls.
    Steps(5);
    hook->OnGameFinish(true);
    Steps(5);
    EXPECT_EQ(hook->GetState(), Hook::State::Descending);
    ASSERT_TRUE(StepUntil(Hook::State::Grabbing));
    hook->OnGameFinish(false);
    EXPECT_TRUE(StepUntil(Hook::State::ReachedHome));
}

TEST_F(HookTest, ARestartPutsItBackIdleAtHomeUnderItsHolderWhateverItWasDoing) {
    struct Case {
        const char* name;
        Hook::State reached;
        bool withLine;
        bool withCat;
    };
    for (const Case& c : {Case{"descending", Hook::State::Descending, false, false},
                          Case{"hauling", Hook::State::Grabbing, true, false},
                          Case{"hanging from the line", Hook::State::ReachedHome, true, false},
                          Case{"fleeing from the cat", Hook::State::Fleeing, false, true}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once; calling it again replaces that world, so each
        // case starts from a fresh one.
        SetUp();
        eng::Ref<eng::Rigidbody> line;
        if (c.withLine) {
            line = Line();
        }
        if (c.withCat) {
            Cat();
        }
        hook->OnGameStart();
        Steps(3);
        ASSERT_TRUE(StepUntil(c.reached));
        // Goes a little further into the state, so the restart does not fall on the very step that
        // entered it.
        Steps(3);
        hook->OnGameRestart();
        Steps(2);
        EXPECT_EQ(hook->GetState(), Hook::State::Idle);
        EXPECT_EQ(hook->Object().Parent(), holder.get());
        // The holder has two children, the hook and the lamp. Attaching the hook at the end would
        // give it index 1.
        EXPECT_EQ(hook->Object().SiblingIndex(), 0u) << "back in its authored place, ahead of the lamp";
        EXPECT_NEAR(HookPosition().x, 0.5f, 1e-4f);
        EXPECT_NEAR(HookPosition().y, 4, 1e-4f);
        EXPECT_NEAR(body->Velocity().Length(), 0, 1e-4f);

        if (line) {
            line->Object().SetActive(false);  // the level clears the line before the next play
        }
        hook->OnGameStart();  // and it plays again as at first
        Steps(5);
        EXPECT_EQ(hook->GetState(), Hook::State::Descending);
        // Hauling switched the body's simulation off, so a restart has to have switched it on
        // again for the second drop to work.
        EXPECT_TRUE(body->Simulated());
        EXPECT_LT(HookPosition().y, 4);
        // The framework calls TearDown once more after the last case, which is harmless because
        // resetting an empty pointer does nothing.
        TearDown();
    }
}

}  // namespace
}  // namespace lv
