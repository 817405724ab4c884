/*
 * Checks that the reaction scene shows one pose of the cat at a time, dresses it in the selected
 * hat and offers its camera picture to a screen. SetUp writes the scene and its configuration as
 * files, then builds a container with the real loader and service and a hand-driven selection. The
 * tests act through ICinematicSceneService and Look::Wear. EnableAsync brings the scene into the
 * world, where Root finds it again so that Active and HatOn can read the poses.
 */
#include <gtest/gtest.h>

#include "engine/di/container_builder.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"
#include "ui/reaction/cinematic_scene.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

/// A selection that the test changes by hand; the records are plain, their pictures already "loaded".
class Look final : public IPlayerViewService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const override { return hatName; }
    const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const override { return skinName; }
    std::shared_ptr<const Hat> SelectedHatObject() const override { return hat; }
    std::shared_ptr<const Skin> SelectedSkinObject() const override { return skin; }
    eng::Task<> SelectHat(std::string /*hat*/) override { return eng::CompletedTask(); }
    eng::Task<> SelectSkin(std::string /*skin*/) override { return eng::CompletedTask(); }
    eng::Task<> SetLastAvailable() override { return eng::CompletedTask(); }

    // The hat object is stored before the name changes, because a change of the name is what tells
    // listeners to read SelectedHatObject. In the other order they would fetch the previous hat.
    void Wear(std::string name, std::shared_ptr<Hat> newHat) {
        hat = std::move(newHat);
        hatName.SetValue(std::move(name));
    }
    eng::ReactiveProperty<std::string> hatName{"none"};
    eng::ReactiveProperty<std::string> skinName{"cat"};
    std::shared_ptr<Hat> hat;
    // A plain record with nothing filled in. It gives the view a skin to read, and the tests here
    // make no check on the faces.
    std::shared_ptr<Skin> skin = std::make_shared<Skin>();
};

// Needs a running engine, since the sprite is made for the current engine's Display; call it after
// Start. Each call makes a new sprite, so two hats can be told apart by comparing pointers.
std::shared_ptr<Hat> HatWithPicture() {
    auto hat = std::make_shared<Hat>();
    hat->sprite.key = "art/hat";
    hat->sprite.loaded = eng::Sprite::FromSvg(
        eng::Engine::Current().GetModule<eng::Display>(),
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)", {});
    return hat;
}

class ReactionTest : public test::UiTest {
protected:
    // The render components are needed as well as the two cinematic ones, because the scene uses
    // Camera and SpriteRenderer.
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        eng::RegisterRenderComponents(registry);
        registry.Register<CinematicSceneView>("CinematicSceneView");
        registry.Register<CinematicSceneImage>("CinematicSceneImage");
    }
    void SetUp() override {
        UiTest::SetUp();
        std::string poses;
        // Every pose starts inactive, so a pose found active later was switched on by the view.
        // The comma goes before each entry but the first, which keeps the joined list valid JSON.
        for (const char* pose : {"Neutral", "Happy", "Sad", "SadYoung"}) {
            poses += std::string(poses.empty() ? "" : ",") + R"({"name": ")" + pose +
                     R"(", "active": false, "children": [{"name": "Hat", "components": [{"type": "SpriteRenderer"}]},
                      {"name": "Face", "components": [{"type": "SpriteRenderer"}]}]})";
        }
        // The paths such as "Neutral/Hat" are relative to the Reaction object, so a renamed pose
        // must be changed in the list above, here, and in Active.
        Write("scenes/reaction.json", R"({"objects": [{"name": "Reaction", "components": [{"type": "CinematicSceneView",
            "neutral": "Neutral", "happy": "Happy", "sad": "Sad", "sadYoung": "SadYoung",
            "hatsPlayerView": {"hats": ["Neutral/Hat", "Happy/Hat", "Sad/Hat", "SadYoung/Hat"]},
            "skinsPlayerView": {"neutral": "Neutral/Face", "happy": "Happy/Face", "sads": "Sad/Face",
                                "sadsYoung": "SadYoung/Face"}, "camera": "PictureCamera", "pictureSize": 64}],
            "children": [{"name": "PictureCamera", "components": [{"type": "Camera"}]}, )" +
                                          poses + "]}]}");
        // Names the scene without its ".json" ending, as the Load call below does for this
        // configuration.
        Write("config/cinematic.json", R"({"cinematicScene": "scenes/reaction"})");
        Start();
        // The record type has to be registered with the engine before the Load call below can
        // produce one.
        eng::RegisterRecordAssets<CinematicSceneConfiguration>(*engine);
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(
            engine->GetModule<eng::Content>().Load<CinematicSceneConfiguration>("config/cinematic"));
        // Available as itself and as the interface, so that Wear on `look` reaches the view
        // through the service it was given.
        builder.Register<Look>().AsSelf().As<IPlayerViewService>();
        builder.Register<CinematicSceneLoader>().As<ICinematicSceneLoader>();
        builder.Register<CinematicSceneService>().As<ICinematicSceneService>();
        scope = builder.Build();
        look = scope->Resolve<Look>();
        service = scope->Resolve<ICinematicSceneService>();
    }
    void TearDown() override {
        // The service and the selection are released before their container, and all three before
        // the engine is taken down.
        service.reset();
        look.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // The loader brings the scene in by itself and the test gets no handle to it, so it is
    // searched for by its component. Other scenes may be loaded at the same time, as in the screen
    // test. Throwing gives a readable failure where the scene is absent.
    eng::GameObject& Root() {
        for (auto& scene : engine->GetWorld().Scenes()) {
            for (auto& root : scene->Roots()) {
                if (root->GetComponent<CinematicSceneView>()) {
                    return *root;
                }
            }
        }
        throw std::runtime_error("no reaction scene");
    }
    /// The names of the active reaction objects.
    std::vector<std::string> Active() {
        // Names come out in this fixed order, so a comparison with a single name also proves that
        // the other three poses are off.
        std::vector<std::string> names;
        for (const char* pose : {"Neutral", "Happy", "Sad", "SadYoung"}) {
            if (Root().Find(pose)->ActiveSelf()) {
                names.emplace_back(pose);
            }
        }
        return names;
    }
    std::shared_ptr<eng::Sprite> HatOn(const char* pose) {
        return Root().Find(pose)->Find("Hat")->GetComponent<eng::SpriteRenderer>()->GetSprite();
    }

    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<Look> look;
    std::shared_ptr<ICinematicSceneService> service;
};

TEST_F(ReactionTest, ATypeAskedBeforeTheSceneIsShownWhenItArrivesThenOneReactionAtATime) {
    // Asked for while no scene exists, so the service has to remember the type and apply it once
    // the scene has loaded.
    service->SetCinematicType(CinematicType::Happy);
    Finish(service->EnableAsync());
    EXPECT_EQ(Active(), std::vector<std::string>{"Happy"});

    struct Case {
        CinematicType type;
        std::vector<std::string> active;
    };
    // Normal appears twice to show that repeating a type leaves its pose on. None turns every pose
    // off, and the Happy after it shows that a pose can come back from there.
    for (const auto& [type, active] :
         {Case{CinematicType::Sad, {"Sad"}}, Case{CinematicType::SadYoung, {"SadYoung"}},
          Case{CinematicType::Normal, {"Neutral"}}, Case{CinematicType::Normal, {"Neutral"}},
          Case{CinematicType::None, {}}, Case{CinematicType::Happy, {"Happy"}}}) {
        service->SetCinematicType(type);
        EXPECT_EQ(Active(), active) << eng::EnumName(type);
    }
    // The task is already complete when returned, so no second load is waited for, and the pose
    // set last stays.
    EXPECT_TRUE(service->EnableAsync().IsCompleted());  // a second call changes nothing
    EXPECT_EQ(Active(), std::vector<std::string>{"Happy"});
}

TEST_F(ReactionTest, NothingShowsUntilATypeIsAskedForAndTheCatFollowsTheSelectedHat) {
    // Chosen before the scene exists, so the view must read the current selection on arrival and
    // not just wait for changes.
    look->Wear("crown", HatWithPicture());
    Finish(service->EnableAsync());
    EXPECT_TRUE(Active().empty());
    // Kept in a local because the next Wear replaces the hat this sprite came from.
    auto crown = look->hat->sprite.loaded;
    EXPECT_EQ(HatOn("Sad"), crown);  // every pose wears it, shown or not

    service->SetCinematicType(CinematicType::Sad);
    look->Wear("cap", HatWithPicture());
    // Checked without running a frame: the change of selection itself updates the renderers.
    EXPECT_EQ(HatOn("Sad"), look->hat->sprite.loaded);
    EXPECT_NE(HatOn("Sad"), crown);
    // Taking the hat off must clear the sprite, also on Neutral, which is not the active pose
    // here.
    look->Wear("none", nullptr);
    EXPECT_EQ(HatOn("Neutral"), nullptr);
}

TEST_F(ReactionTest, AScreenShowsTheCatsPictureOnceTheReactionSceneIsThere) {
    auto screen = Load(R"({"objects": [{"name": "Screen", "components": [{"type": "Canvas"}],
        "children": [{"name": "Cat", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
                                                    {"type": "CinematicSceneImage"}]}]}]})");
    auto image = screen->Find("Screen/Cat")->GetComponent<eng::RawImage>();
    // Gives the image component some frames in which it could wrongly show something before the
    // scene is there.
    Play(0.05);
    EXPECT_FALSE(image->IsEnabled()) << "no reaction scene, no picture";

    Finish(service->EnableAsync());
    // The screen's image gets one frame after the load to pick up the picture.
    Frame();
    auto view = Root().GetComponent<CinematicSceneView>();
    ASSERT_NE(view->Picture(), nullptr);
    // 64 is the pictureSize written in the scene.
    EXPECT_EQ(view->Picture()->Width(), 64);
    // The image shows the view's own texture, the same object and not a copy.
    EXPECT_EQ(image->GetTexture(), view->Picture());
    EXPECT_TRUE(image->IsEnabled());
}

}  // namespace
}  // namespace lv
