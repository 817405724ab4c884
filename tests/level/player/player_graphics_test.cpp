/*
 * Loads the cat's template into a headless engine, injects test services and drives the cat by
 * game events, hits and clock steps, checking poses, sprites, sounds and what a restart undoes.
 * SetUp builds the engine and an empty scene; a test then calls Initialize before it touches the
 * cat, and moves time on with Frame or Seconds. The look and sounds objects are shared with the
 * cat through the container, so a test changes the one and reads the other. Game events are direct
 * calls to the handlers, so their effects can be checked without a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/device/display.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "level/player/cat_skin.h"
#include "level/player/player_components.h"
#include "level/player/player_fixture.h"

namespace lv::testing {
namespace {

using State = CatSkin::State;

/// The authored cat, made from its template with the look, young mode and sounds the test controls.
class CatTemplateTest : public ::testing::Test {
protected:
    // Borrowed: SetUp moves the owning pointer into the engine, so this one is good only until
    // TearDown resets the engine.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<FakePlayerViewService> look = std::make_shared<FakePlayerViewService>();
    std::shared_ptr<CountingSoundService> sounds = std::make_shared<CountingSoundService>();
    std::shared_ptr<eng::GameObject> cat;
    std::vector<eng::Ref<IGameEventsHandler>> handlers;

    void SetUp() override {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(eng::Content::FindRoot());
        auto& loader = engine->AddModule<eng::SceneLoader>(*engine);
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        auto& physics = engine->AddModule<eng::Physics>();
        engine->AddModule<eng::Tweens>(*engine);
        engine->AddModule<eng::Graphics>(display).SetSortingLayers({"Default", "Characters", "Effects"});
        physics.SetLayerName(5, "Player");
        // Resolves layer names, here "Player" to 5, so both the name and the resolver are set
        // before the template is instantiated.
        loader.SetLayerResolver([&physics](std::string_view name) { return physics.LayerFromName(name); });
        eng::RegisterSpriteLoader(content, display);
        eng::RegisterPhysicsComponents(engine->Components());
        eng::RegisterRenderComponents(engine->Components());
        eng::RegisterAudioComponents(engine->Components());
        RegisterPlayerComponents(engine->Components());
        scene = engine->GetWorld().CreateScene("test");
        Frame();
    }
    void TearDown() override {
        // The test's references to the cat, its handlers and the container are released first, and
        // the engine after them.
        handlers.clear();
        cat.reset();
        scope.reset();
        engine.reset();
    }

    /// Places the cat and initialises it as a level does.
    void Initialize(bool youngMode = false) {
        // Look and sounds go in as existing instances, so what a test changes or reads on them is
        // what the cat's components use.
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(look).As<IPlayerViewService>();
        builder.RegisterInstance(sounds).As<ISoundService>();
        builder.Register<TestYoungModeService>(youngMode).As<IYoungModeService>();
        scope = builder.Build();
        cat = engine->GetModule<eng::SceneLoader>().Instantiate("templates/cat/cat", *scene);
        // Injection comes before OnGameInitialize, so that the handlers have their services from
        // the first event on.
        scope->InjectHierarchy(*cat);
        handlers = cat->GetComponentsInChildren<IGameEventsHandler>(true);
        ForEach([](IGameEventsHandler& handler) { handler.OnGameInitialize(); });
        Frame();
    }
    template <class F>
    void ForEach(F&& call) {
        for (auto& handler : handlers) {
            call(*handler);
        }
    }
    void Start() {
        ForEach([](IGameEventsHandler& handler) { handler.OnGameStart(); });
    }
    void Restart() {
        ForEach([](IGameEventsHandler& handler) { handler.OnGameRestart(); });
    }
    void Frame() {
        clock->Advance(eng::Time::kFixedStep);
        engine->RunFrame();
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest count of steps: a quotient that
        // floating point leaves just under 20 still gives 20 frames, not 19.
        for (int i = 0; i < static_cast<int>(seconds / eng::Time::kFixedStep + 0.5); ++i) {
            Frame();
        }
    }
    CatSkin& Skin() { return *cat->Find("Graphics")->GetComponent<CatSkin>(); }
    Player& Cat() { return *cat->GetComponent<Player>(); }
    bool Shown(const char* path) { return cat->Find(path)->ActiveInHierarchy(); }
    // Returns the shared sprite itself, so the tests compare identity with the loaded picture, and
    // nullptr means that nothing is shown there.
    std::shared_ptr<eng::Sprite> SpriteOf(const char* path) {
        return cat->Find(path)->GetComponent<eng::SpriteRenderer>()->GetSprite();
    }
    /// A picture that no face of the template shows.
    std::shared_ptr<eng::Sprite> Picture(const char* key) {
        return engine->GetModule<eng::Content>().Load<eng::Sprite>(key);
    }
};

TEST_F(CatTemplateTest, TheLookFollowsTheSelectedSkinAndHat) {
    look->skinObject->sleeping.loaded = Picture("art/cat/sleep-z");
    look->skinObject->frightenedHit.loaded = Picture("art/meadow/stone");
    auto hat = std::make_shared<Hat>();
    hat->sprite.loaded = Picture("art/meadow/tuft");
    look->hatObject = hat;
    Initialize();
    EXPECT_EQ(SpriteOf("Graphics/Sleeping/Head/Face"), look->skinObject->sleeping.loaded);
    EXPECT_EQ(SpriteOf("Graphics/Frightened/Stung/Head/Face"), look->skinObject->frightenedHit.loaded);
    EXPECT_EQ(SpriteOf("Graphics/Happy/Head/Face"), nullptr) << "a picture that is not loaded clears its face";
    // Scared and Stung are separate figures under Frightened, each with its own head and tail, so
    // six hats have to change, not five.
    for (const char* pose : {"Neutral", "Sleeping", "Frightened/Scared", "Frightened/Stung", "Sad", "Happy"}) {
        SCOPED_TRACE(pose);
        EXPECT_EQ(SpriteOf((std::string("Graphics/") + pose + "/Head/Hat").c_str()), hat->sprite.loaded);
        EXPECT_EQ(SpriteOf((std::string("Graphics/") + pose + "/Tail/HatTail").c_str()), nullptr);
    }

    auto other = std::make_shared<lv::Skin>();
    other->sleeping.loaded = Picture("art/meadow/flower-daisy");
    look->skinObject = other;
    // The object is swapped first and the value set after it, since setting the value announces
    // the change. No frame follows, so the new face has to be in place when SetValue returns.
    look->skin.SetValue("Other");
    EXPECT_EQ(SpriteOf("Graphics/Sleeping/Head/Face"), other->sleeping.loaded);
    look->hatObject = nullptr;
    look->hat.SetValue("None");
    EXPECT_EQ(SpriteOf("Graphics/Sleeping/Head/Hat"), nullptr);
}

TEST_F(CatTemplateTest, PosesFollowTheGame) {
    Initialize();
    EXPECT_EQ(Skin().CurrentState(), State::Sleeping);
    EXPECT_TRUE(Shown("Graphics/Sleeping"));
    EXPECT_FALSE(Shown("Graphics/Frightened"));

    Start();
    // Frightened is the parent of Scared and Stung: both states need it active, and the state
    // decides which child shows.
    EXPECT_EQ(Skin().CurrentState(), State::Frigthened);
    EXPECT_TRUE(Shown("Graphics/Frightened/Scared"));
    EXPECT_FALSE(Shown("Graphics/Frightened/Stung"));
    EXPECT_FALSE(Shown("Graphics/Sleeping"));

    ForEach([](IGameEventsHandler& handler) { handler.OnGameFinish(true); });
    EXPECT_EQ(Skin().CurrentState(), State::Happy);
    EXPECT_TRUE(Shown("Graphics/Happy"));
    EXPECT_FALSE(Shown("Graphics/Frightened"));
}

TEST_F(CatTemplateTest, AStungCatTurnsSadUnlessARestartComesFirst) {
    Initialize();
    Start();
    Cat().Attack();
    EXPECT_EQ(Skin().CurrentState(), State::FrigthenedHit);
    EXPECT_TRUE(Shown("Graphics/Frightened/Stung"));
    EXPECT_FALSE(Shown("Graphics/Frightened/Scared"));
    EXPECT_EQ(sounds->played, (std::vector<SoundType>{SoundType::PlayerDieSounds}));
    // Still stung after 0.4 s and sad by 0.6 s, so the delay before the sad pose lies between the
    // two.
    Seconds(0.4);
    EXPECT_EQ(Skin().CurrentState(), State::FrigthenedHit);
    Seconds(0.2);
    EXPECT_EQ(Skin().CurrentState(), State::Sad);

    Restart();
    Start();
    Cat().Attack();
    // At 0.3 s the delay is still running. Another 0.5 s makes 0.8 s, past the 0.6 s by which the
    // first sting had turned sad, so a delay left alive would show here.
    Seconds(0.3);
    Restart();
    Seconds(0.5);
    EXPECT_EQ(Skin().CurrentState(), State::Sleeping) << "the restart cancels the sad pose";
}

TEST_F(CatTemplateTest, InYoungModeAStungCatStaysStung) {
    Initialize(true);
    Start();
    Cat().Attack();
    Seconds(1);
    EXPECT_EQ(Skin().CurrentState(), State::FrigthenedHit);
}

TEST_F(CatTemplateTest, ThePausedGameHoldsTheSadPoseBack) {
    Initialize();
    Start();
    Cat().Attack();
    // At scale 0 frames still run, but the delay must not count them; only after the scale is back
    // at 1 do 0.6 s bring the sad pose.
    engine->GetTime().SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(Skin().CurrentState(), State::FrigthenedHit);
    engine->GetTime().SetTimeScale(1);
    Seconds(0.6);
    EXPECT_EQ(Skin().CurrentState(), State::Sad);
}

TEST_F(CatTemplateTest, StingsWithinTheCooldownCryOnce) {
    Initialize();
    // The stings fall at 0 s and 0.2 s with a restart between them, so the cooldown has to outlive
    // a restart for the count to stay at 1.
    for (int game = 0; game < 2; ++game) {
        Restart();
        Start();
        Cat().Attack();
        Seconds(0.2);
    }
    EXPECT_EQ(sounds->played.size(), 1u);
    // Puts the third sting 0.8 s after the first cry and 0.6 s after the silent sting, late enough
    // for a second cry.
    Seconds(0.4);
    Restart();
    Start();
    Cat().Attack();
    EXPECT_EQ(sounds->played.size(), 2u);
    Restart();
    EXPECT_EQ(cat->Find("DamageEffect")->GetTransform().LocalScale(), (eng::Vec2{0, 0}))
        << "a restart finishes the effect at once";
}

TEST_F(CatTemplateTest, ADamagedCatVanishesIntoACloudThatARestartRemoves) {
    Initialize();
    Start();
    Cat().Damage();
    EXPECT_EQ(Skin().CurrentState(), State::Hidden);
    // Checking Frightened alone covers Scared and Stung, since a child of an inactive object is
    // not active in the hierarchy.
    for (const char* pose : {"Neutral", "Sleeping", "Frightened", "Sad", "Happy"}) {
        EXPECT_FALSE(Shown((std::string("Graphics/") + pose).c_str())) << pose;
    }
    EXPECT_TRUE(sounds->played.empty()) << "only a sting cries";
    auto clouds = [this] {
        int count = 0;
        for (auto& root : scene->Roots()) {
            // A cloud already marked for destruction counts as gone, even if it is still listed
            // among the roots.
            count += root->Name() == "Cloud" && !root->IsDestroying() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(clouds(), 1);
    Restart();
    Frame();
    EXPECT_EQ(clouds(), 0);
    EXPECT_EQ(Skin().CurrentState(), State::Sleeping);
}

}  // namespace
}  // namespace lv::testing
