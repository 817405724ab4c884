/*
 * Tests the small components that make level objects follow the game: they appear, vanish, grow,
 * turn, show a banner, spawn clouds or mirror the level's numbers. Each test writes a short scene
 * as JSON, loads it through the fixture, fetches components by path and sends the game events
 * directly. Time moves only when a test asks for it, so an animation can be checked midway. Most
 * tests end with a restart or play a second round, because state left over from the first is what
 * these components must clear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/di/container.h"
#include "engine/di/container_builder.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reactive/observable.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_components.h"
#include "level/core/level_context.h"
#include "level/core/player.h"
#include "level/lifecycle/dev_ui.h"
#include "level/lifecycle/game_followers.h"
#include "level/lifecycle/level_start_message.h"
#include "level/lifecycle/lifecycle_components.h"
#include "level/lifecycle/spawn_cloud_on_lose.h"
#include "support/scene_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

using test::Near;

/// A cat that stands where it is put.
class StillCat final : public eng::Component, public IPlayer {
public:
    // The component under test needs a player only for its position, so the three streams share a
    // subject that stays silent.
    [[nodiscard]] const eng::IObservable<>& OnHit() const override { return _never; }
    [[nodiscard]] const eng::IObservable<>& OnDamaged() const override { return _never; }
    [[nodiscard]] const eng::IObservable<>& OnStung() const override { return _never; }
    [[nodiscard]] eng::Transform& GetTransform() const override { return Component::GetTransform(); }
    void Attack() override {}
    void Damage() override {}

private:
    eng::Subject<> _never;
};

/// Raises the cats' hits by hand.
class CatHits final : public IPlayerManager {
public:
    // Registration is ignored and the list stays empty. Subscribers learn of a cat only through
    // Hit.
    void RegisterPlayer(eng::Ref<IPlayer> /*player*/) override {}
    [[nodiscard]] const std::vector<eng::Ref<IPlayer>>& GetPlayers() const override { return _players; }
    [[nodiscard]] eng::Ref<IPlayer> GetRandomPlayer() const override { return {}; }
    void UnregisterPlayer(const eng::Ref<IPlayer>& /*player*/) override {}
    [[nodiscard]] const eng::IObservable<eng::Ref<IPlayer>>& OnPlayerDead() const override { return _dead; }
    void Hit(const eng::Ref<IPlayer>& player) { _dead.OnNext(player); }

private:
    std::vector<eng::Ref<IPlayer>> _players;
    eng::Subject<eng::Ref<IPlayer>> _dead;
};

/// A level context whose ink and countdown a test sets.
class FakeLevel final : public eng::Component, public IMainLevelContext {
public:
    eng::Task<> Initialize() override { co_return; }
    eng::Task<> ShowAsync() override { co_return; }
    eng::Task<> HideAsync() override { co_return; }
    void Restart() override {}
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return _never; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return _never; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override { return ink; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return stars; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return timer; }
    [[nodiscard]] const std::string& LevelMessage() const override { return _message; }
    void SetHardMode() override {}
    // Makes the ink a field that scene data can set, which a test uses to start a level with no
    // ink.
    void Describe(eng::Fields& fields) override { fields.Add("ink", ink); }

    // The ink and timer defaults are what the overlay shows right after loading, before a test
    // changes anything.
    eng::ReactiveProperty<float> ink{1};
    eng::ReactiveProperty<int> stars;
    eng::ReactiveProperty<int> timer{7};

private:
    eng::Subject<> _never;
    std::string _message;
};

/// A headless engine with physics, tweens and the shipped content on a virtual clock, whose scenes are injected with
/// a hand-driven player manager. One frame is one physics step. The game's events are sent by hand, as the level's
/// event manager sends them.
class LifecycleTest : public test::SceneFixture {
protected:
    // The container hands out this same object, so a hit raised on it reaches the components in
    // the scene.
    std::shared_ptr<CatHits> hits = std::make_shared<CatHits>();

    void SetUp() override {
        // The component types must be registered before a test loads its scene, since the JSON
        // names them as strings.
        Start(
            [](eng::ComponentRegistry& registry) {
                eng::RegisterPhysicsComponents(registry);
                eng::RegisterRenderComponents(registry);
                eng::RegisterWidgetComponents(registry);
                RegisterLifecycleComponents(registry);
                registry.Register<StillCat>("StillCat");
                registry.Register<FakeLevel>("FakeLevel");
            },
            true);
        // Built before the first Load, so that components which need the player manager can be
        // given this one.
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(hits).As<IPlayerManager>();
        scope = builder.Build();
    }
    // Throws with the path when the component is missing, so a mistake in a test's JSON ends in a
    // clear message and not in a null dereference.
    template <class T>
    [[nodiscard]] T& Get(std::string_view path) const {
        auto component = Find(path).GetComponent<T>();
        if (!component) {
            throw std::runtime_error("nothing of that type on " + std::string(path));
        }
        return *component;
    }
};

TEST_F(LifecycleTest, AppearingAndVanishingObjectsFollowTheGameAndARestartPutsThemBack) {
    Load(R"({"name": "Plank", "components": [{"type": "DisableAfterGameStart"}]},
            {"name": "Block", "components": [{"type": "EnableAfterGameStart"}]})");
    auto& plank = Get<DisableAfterGameStart>("Plank");
    auto& block = Get<EnableAfterGameStart>("Block");
    auto shown = [&] { return std::pair{plank.Object().ActiveSelf(), block.Object().ActiveSelf()}; };
    EXPECT_EQ(shown(), std::pair(true, true)) << "as authored, so that the level finds both";

    // Each step holds a pointer to an interface method, so one table can drive both objects
    // through the same events. The expected pair is plank first, block second, and the two are
    // opposite after each event.
    struct Step {
        const char* event;
        void (IGameEventsHandler::*send)();
        std::pair<bool, bool> expected;  // plank, block
    };
    const Step steps[] = {
        {"initialise", &IGameEventsHandler::OnGameInitialize, {true, false}},
        {"start", &IGameEventsHandler::OnGameStart, {false, true}},
        {"restart", &IGameEventsHandler::OnGameRestart, {true, false}},
        {"start again", &IGameEventsHandler::OnGameStart, {false, true}},
    };
    for (const auto& step : steps) {
        (static_cast<IGameEventsHandler&>(plank).*step.send)();
        (static_cast<IGameEventsHandler&>(block).*step.send)();
        EXPECT_EQ(shown(), step.expected) << "after " << step.event;
        if (step.send == &IGameEventsHandler::OnGameStart) {
            // The finish is sent only after a start, and the visibility that the start set has to
            // outlast it.
            plank.OnGameFinish(true);
            block.OnGameFinish(true);
            EXPECT_EQ(shown(), step.expected) << "the end of the game changes nothing";
        }
    }
}

TEST_F(LifecycleTest, AFragileObstacleVanishesAtAnyTouchUntilARestart) {
    // The targets are the glass itself, written as ".", and a second root object given by an
    // absolute path, so one touch hides both. The ball's underside starts at 0.8 and the top of
    // the glass is at 0.1, which leaves a fall of 0.7 before they meet.
    Load(R"({"name": "Glass", "components": [{"type": "BoxCollider", "size": [4, 0.2]},
                                             {"type": "DisableOnHit", "targets": [".", "/Shine"]}]},
            {"name": "Shine"},
            {"name": "Ball", "position": [0, 1], "components": [{"type": "Rigidbody"},
                                                               {"type": "CircleCollider", "radius": 0.2}]})");
    auto& glass = Get<DisableOnHit>("Glass");
    glass.OnGameInitialize();
    Seconds(0.2);
    EXPECT_TRUE(glass.Object().ActiveSelf()) << "nothing touched it yet";
    Seconds(0.5);
    EXPECT_FALSE(glass.Object().ActiveSelf()) << "the falling ball broke it before play started";
    EXPECT_FALSE(Find("Shine").ActiveSelf());
    Seconds(0.5);
    // The hidden glass must also stop colliding, or the ball would still be resting on top of it.
    EXPECT_LT(Find("Ball").GetTransform().Position().y, -0.5f) << "and fell through where it was";

    // Neither a start nor a finish brings the glass back; only the restart below does.
    glass.OnGameStart();
    glass.OnGameFinish(false);
    EXPECT_FALSE(glass.Object().ActiveSelf());
    glass.OnGameRestart();
    EXPECT_TRUE(glass.Object().ActiveSelf());
    EXPECT_TRUE(Find("Shine").ActiveSelf());
}

TEST_F(LifecycleTest, AScaledInObjectGrowsFromGameStartAndARestartShrinksItMidway) {
    // The authored scale of 2 is there to show that it is not the goal: the object grows from 0 to
    // 1.
    Load(R"({"name": "Block", "scale": [2, 2], "components": [{"type": "ScaleUpAfterGameStart", "scaleTime": 1}]})");
    auto& block = Get<ScaleUpAfterGameStart>("Block");
    auto& transform = block.GetTransform();
    block.OnGameInitialize();
    EXPECT_TRUE(Near(transform.LocalScale(), {0, 0}));
    Seconds(0.5);
    EXPECT_TRUE(Near(transform.LocalScale(), {0, 0})) << "waits for play";

    block.OnGameStart();
    Seconds(0.5);
    float midway = transform.LocalScale().x;
    // The bounds are loose so that the check does not depend on the exact easing curve.
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 1.f);
    block.OnGameRestart();
    EXPECT_TRUE(Near(transform.LocalScale(), {0, 0}));
    // A full scale time passes after the restart. A tween left running would have had time to
    // finish and show itself here.
    Seconds(1);
    EXPECT_TRUE(Near(transform.LocalScale(), {0, 0})) << "the growth was stopped, not left to finish";

    block.OnGameStart();
    Seconds(1.1);
    EXPECT_TRUE(Near(transform.LocalScale(), {1, 1})) << "full size is one, whatever the authored scale";
    engine->GetWorld().Destroy(block.Object());
    Seconds(0.1);  // a destroyed object's tween ends with it
}

TEST_F(LifecycleTest, TheStartBannerShowsWaitsAndHidesAgainAfterEveryRestart) {
    // One showing takes 2 seconds: 0.5 to grow, 1 at full size and 0.5 to shrink.
    Load(R"({"name": "Banner", "components": [{"type": "LevelStartMessage", "target": "Ribbon",
               "showAnimationTime": 0.5, "showTime": 1, "hideAnimationTime": 0.5}],
             "children": [{"name": "Ribbon"}]})");
    auto& banner = Get<LevelStartMessage>("Banner");
    auto& ribbon = Find("Banner/Ribbon").GetTransform();
    banner.OnGameInitialize();
    EXPECT_TRUE(Near(ribbon.LocalScale(), {0, 0}));
    Seconds(0.25);
    EXPECT_GT(ribbon.LocalScale().x, 0.2f);
    EXPECT_LT(ribbon.LocalScale().x, 1.f);
    // One second in: the growth ended at 0.5, and half a second of the full-size wait is left.
    Seconds(0.75);
    EXPECT_TRUE(Near(ribbon.LocalScale(), {1, 1})) << "shown in full";

    engine->GetTime().SetTimeScale(0);
    // Only 1 second of the banner remained, so 3 seconds would have ended it if it ignored the
    // time scale.
    Seconds(3);
    EXPECT_TRUE(Near(ribbon.LocalScale(), {1, 1})) << "a paused game keeps the banner up";
    engine->GetTime().SetTimeScale(1);
    // The remaining 0.5 of waiting and 0.5 of hiding now run, with a tenth to spare.
    Seconds(1.1);
    EXPECT_TRUE(Near(ribbon.LocalScale(), {0, 0}));
    EXPECT_FALSE(banner.Showing());

    banner.OnGameStart();
    banner.OnGameRestart();
    EXPECT_TRUE(banner.Showing()) << "a restart plays it again";
    // Past the 0.5 of growth and still within the wait, so the next restart interrupts a banner at
    // full size.
    Seconds(0.7);
    EXPECT_TRUE(Near(ribbon.LocalScale(), {1, 1}));
    banner.OnGameRestart();
    EXPECT_TRUE(Near(ribbon.LocalScale(), {0, 0})) << "a restart during the banner first jumps to its end";
    Seconds(0.25);
    EXPECT_GT(ribbon.LocalScale().x, 0.2f) << "and then grows it from nothing again";
    EXPECT_LT(ribbon.LocalScale().x, 1.f);
    // With 0.25 already played, 1.75 is left, so the second showing ends within these 2 seconds.
    Seconds(2);
    EXPECT_TRUE(Near(ribbon.LocalScale(), {0, 0}));
}

TEST_F(LifecycleTest, ATurningObjectPointsBackAlongItsMovementUntilTheRestart) {
    Load(R"({"name": "Trail", "position": [1, 2], "rotation": 30,
             "components": [{"type": "RotateToMovementDirection"}]})");
    auto& trail = Get<RotateToMovementDirection>("Trail");
    auto& transform = trail.GetTransform();
    // Moves the object before play, so the position at the start, (3, 2), differs from the
    // authored (1, 2).
    transform.SetPosition({3, 2});
    Steps(1);
    EXPECT_FLOAT_EQ(transform.Rotation(), 30) << "idle before play";

    trail.OnGameStart();
    struct Move {
        Vec2 by;
        float rotation;  // degrees, modulo a whole turn
    };
    // The rotation is the angle of the movement plus 180. Moving right is 0 and gives 180, moving
    // up is 90 and gives 270, and moving down and left is 225, which gives 405, or 45. Without
    // movement there is no direction, so the last 45 stays.
    const Move moves[] = {{{1, 0}, 180}, {{0, 1}, 270}, {{-1, -1}, 45}, {{0, 0}, 45}};
    for (const auto& move : moves) {
        transform.SetPosition(transform.Position() + move.by);
        Steps(1);
        // fmod keeps the sign of its input, so two whole turns are added first: -90 becomes 630
        // and then 270.
        float turned = std::fmod(transform.Rotation() + 720, 360.f);
        EXPECT_NEAR(turned, move.rotation, 0.01f) << "after moving by " << move.by.x << ", " << move.by.y;
    }

    trail.OnGameRestart();
    EXPECT_FALSE(trail.Active());
    // The four moves add up to nothing, so the object already stands at (3, 2). The check shows
    // that the restart does not send it to its authored place at (1, 2).
    EXPECT_TRUE(Near(transform.Position(), {3, 2}));
    EXPECT_FLOAT_EQ(transform.Rotation(), 30);
    transform.SetPosition({5, 2});
    Steps(1);
    EXPECT_FLOAT_EQ(transform.Rotation(), 30) << "idle after the restart";
}

TEST_F(LifecycleTest, EachHitHangsACloudOverTheCatAndARestartKeepsThemForTheNextHits) {
    // The offset lifts a cloud 1.5 above the cat, so a cat at (2, -1) gets its cloud at (2, 0.5).
    Load(R"({"name": "Clouds", "components": [{"type": "SpawnCloudOnLose",
               "cloudTemplate": "templates/lifecycle/storm_cloud", "spawnOffset": [0, 1.5, 0]}]},
            {"name": "Cat", "position": [2, -1], "components": [{"type": "StillCat"}]})");
    auto& clouds = Get<SpawnCloudOnLose>("Clouds");
    auto cat = eng::Ref<IPlayer>(Find("Cat").GetComponent<StillCat>());
    clouds.OnGameInitialize();
    EXPECT_TRUE(clouds.Clouds().empty());

    hits->Hit(cat);  // an attack reaches the manager twice
    hits->Hit(cat);
    // Hits are not merged: two in a row on the same cat hang two clouds in the same place.
    ASSERT_EQ(clouds.Clouds().size(), 2u);
    for (auto& cloud : clouds.Clouds()) {
        EXPECT_TRUE(Near(cloud->GetTransform().Position(), {2, 0.5f}));
        EXPECT_EQ(cloud->Parent(), &clouds.Object());
    }
    // Raw pointers are kept so that the clouds can be recognised later. The objects live on in the
    // pool, so the addresses still mean the same clouds.
    auto first = clouds.Clouds()[0].Raw();
    auto second = clouds.Clouds()[1].Raw();
    Seconds(1);  // the clouds play their animation

    clouds.OnGameRestart();
    // The restart moves the clouds from the active list to the pool and switches them off, but
    // does not destroy them.
    EXPECT_TRUE(clouds.Clouds().empty());
    ASSERT_EQ(clouds.Pool().size(), 2u);
    for (auto& cloud : clouds.Pool()) {
        EXPECT_FALSE(cloud->ActiveSelf());
    }

    // The cat moves so that a reused cloud left at its old place would be noticed.
    Find("Cat").GetTransform().SetPosition({-1, 0});
    hits->Hit(cat);
    ASSERT_EQ(clouds.Clouds().size(), 1u);
    EXPECT_EQ(clouds.Clouds()[0].Raw(), second) << "the last pooled cloud is reused first";
    EXPECT_TRUE(clouds.Clouds()[0]->ActiveSelf());
    // A cloud from the pool is placed anew over the cat: (-1, 0) plus the offset is (-1, 1.5).
    EXPECT_TRUE(Near(clouds.Clouds()[0]->GetTransform().Position(), {-1, 1.5f}));
    hits->Hit(cat);
    EXPECT_EQ(clouds.Clouds()[1].Raw(), first);
    hits->Hit(cat);
    // The second and third hits after the restart take the last pooled cloud and then make a new
    // one, so the parent holds two old clouds and one copy.
    EXPECT_EQ(clouds.Object().Children().size(), 3u) << "a copy is made only when the pool is empty";
}

TEST_F(LifecycleTest, TheDeveloperOverlayShowsTheInkLeftAsStarsAndTheSecondsLeft) {
    // "/Level" is looked up from the scene's root, while the slider, the text and the stars are
    // children of the overlay and are given by plain names.
    Load(R"({"name": "Level", "components": [{"type": "FakeLevel"}]},
            {"name": "Overlay", "components": [{"type": "DevUI", "basicGameplay": "/Level", "drawingResource": "Ink",
               "timer": "Timer", "star1": "Star1", "star2": "Star2", "star3": "Star3"}],
             "children": [{"name": "Ink", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
                          {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                          {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"}]})");
    auto& level = Get<FakeLevel>("Level");
    auto& ink = Get<eng::Slider>("Overlay/Ink");
    // Draws the three stars as text, a star for shown and a dot for hidden, so that a failed check
    // shows the whole row at once.
    auto stars = [&] {
        std::string shown;
        for (const char* star : {"Overlay/Star1", "Overlay/Star2", "Overlay/Star3"}) {
            shown += Find(star).ActiveSelf() ? '*' : '.';
        }
        return shown;
    };
    EXPECT_FLOAT_EQ(ink.Value(), 1);
    EXPECT_EQ(stars(), "***");
    EXPECT_EQ(Get<eng::Text>("Overlay/Timer").GetText(), "7");

    struct Case {
        float remaining;
        float bar;
        const char* stars;
    };
    // The first ink heard was 1, so the bar equals the remaining ink. Three stars hold down to
    // 0.66, two are left at 0.5 and one at 0.32. The last star stays at exactly 0 and goes only
    // below it, where the bar stops at 0. The final case shows that the stars come back when the
    // ink is refilled.
    const Case cases[] = {{0.7f, 0.7f, "***"}, {0.66f, 0.66f, "***"}, {0.5f, 0.5f, "**."}, {0.32f, 0.32f, "*.."},
                          {0, 0, "*.."},       {-0.1f, 0, "..."},     {1, 1, "***"}};
    for (const auto& c : cases) {
        level.ink.SetValue(c.remaining);
        EXPECT_NEAR(ink.Value(), c.bar, 1e-5f) << c.remaining;
        EXPECT_EQ(stars(), c.stars) << c.remaining;
    }
    // The timer is pushed to the text as soon as the property changes, so no frame has to run in
    // between.
    level.timer.SetValue(3);
    EXPECT_EQ(Get<eng::Text>("Overlay/Timer").GetText(), "3");
}

TEST_F(LifecycleTest, TheDeveloperOverlayStartedBeforeTheLevelMeasuredItsInkTakesTheFirstInkItHears) {
    // This overlay names neither a timer nor stars, so it also shows that they may be left out.
    Load(R"({"name": "Level", "components": [{"type": "FakeLevel", "ink": 0}]},
            {"name": "Overlay", "components": [{"type": "DevUI", "basicGameplay": "/Level", "drawingResource": "Ink"}],
             "children": [{"name": "Ink", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]})");
    auto& ink = Get<eng::Slider>("Overlay/Ink");
    EXPECT_FLOAT_EQ(ink.Value(), 0) << "an empty bar, not a division by zero";
    auto& level = Get<FakeLevel>("Level");
    // The first ink above zero becomes the full amount: 2 of 2 fills the bar, and the later 1 of 2
    // leaves it at a half.
    level.ink.SetValue(2);
    EXPECT_FLOAT_EQ(ink.Value(), 1);
    level.ink.SetValue(1);
    EXPECT_FLOAT_EQ(ink.Value(), 0.5f);
}

}  // namespace
}  // namespace lv
