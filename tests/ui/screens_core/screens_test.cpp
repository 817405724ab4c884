/*
 * Puts the panel, the screen loader, the screen service and the popup service through their rules
 * on a running engine, with tiny JSON scenes standing for real screens. The fixture writes scenes
 * and configs to disk, registers the component names those scenes use and builds one container
 * from which the loaders and services are resolved. A test initializes a loader first, because the
 * services refuse to work before that, and then shows or hides by interface type. Time moves only
 * when a test runs frames, so a state in the middle of an animation can be checked. The panel's
 * active flag, the canvas order and the returned tasks tell what has happened.
 */
#include <gtest/gtest.h>

#include "core/config/configurations.h"
#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/screens_core/base_screen.h"
#include "ui/screens_core/popup_loader.h"
#include "ui/screens_core/popup_service.h"
#include "ui/screens_core/ui_loader.h"
#include "ui/screens_core/ui_screen_service.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

/// A screen or popup scene: a canvas whose panel fades or scales.
std::string PanelScene(const std::string& component, const std::string& animation = "fade") {
    // The component text goes in as one more element of the root's component list, so it must be a
    // complete JSON object with no comma at either end. The panel is a child of the root: hiding
    // it deactivates only the child, and the canvas and screen component on the root stay active.
    // The animation name is completed to a path, so "scale" becomes "animations/scale".
    return R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, )" + component +
           R"(, {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
                "canvasSettings": "animations/orders", "animation": "animations/)" +
           animation + R"("}],
           "children": [{"name": "Panel", "components": [{"type": "RectTransform"}]}]}]})";
}

class TestScreen : public ABaseScreen {
public:
    void Describe(eng::Fields& fields) override { ABaseScreen::Describe(fields); }
    // Opens the panel to the tests, which judge from it whether a screen is shown.
    const eng::Ref<AnimatedUIPanel>& GetPanel() const { return Panel(); }
    int setups = 0;
};
// Each screen joins a concrete type, named in its scene's JSON, with the interface that the
// services are asked for. Tests show by interface and cast back to the concrete type to check what
// they got.
class HomeScreen final : public TestScreen, public IHomeScreen {};
class PlayScreen final : public TestScreen, public IMainPlayScreen {};
class ShopScreen final : public TestScreen, public IShopScreen {};

class TestPopup : public ABasePopup {
public:
    const eng::IObservable<>& OnClosed() const override { return _closed; }
    eng::Subject<> _closed;
};
// The setup methods return the popup itself to satisfy the chaining interface and ignore their
// arguments.
class QuestionPopup final : public TestPopup, public IQuestionPopup {
public:
    const eng::IObservable<>& OnApply() const override { return _closed; }
    IQuestionPopup& SetAdsPrice() override { return *this; }
    IQuestionPopup& SetCoinsPrice(int /*coins*/, bool /*enableTransaction*/) override { return *this; }
    IQuestionPopup& DisablePrice() override { return *this; }
    IQuestionPopup& Setup(const std::string& /*text*/, const std::string& /*buttonText*/,
                          std::function<void()> /*onClick*/) override {
        return *this;
    }
};
class WarningPopup final : public TestPopup, public IWarningMessagePopup {
public:
    IWarningMessagePopup& SetText(const std::string& /*text*/) override { return *this; }
};
/// Fails its own show.
class BrokenPopup final : public TestPopup, public IOurGamesPopup {
public:
    // This is a plain function, not a coroutine, so the error leaves the call itself instead of
    // being stored in a returned task. The caller has to cope with a throw at that point, after
    // the popup's scene has already loaded.
    eng::Task<> Show() override { throw eng::Error("no picture"); }
};

class ScreensTest : public test::UiTest {
protected:
    // These names must match the "type" strings in the scenes written by SetUp.
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        registry.Register<HomeScreen>("HomeScreen");
        registry.Register<PlayScreen>("PlayScreen");
        registry.Register<ShopScreen>("ShopScreen");
        registry.Register<QuestionPopup>("QuestionPopup");
        registry.Register<WarningPopup>("WarningPopup");
        registry.Register<BrokenPopup>("BrokenPopup");
    }
    // The order matters: files are written before anything loads them, the two record types are
    // registered before the configs are loaded, and the loaded configs go into the container
    // before the loaders are resolved.
    void SetUp() override {
        UiTest::SetUp();
        Write("scenes/home.json", PanelScene(R"({"type": "HomeScreen", "animatedUiPanel": "Root"})"));
        Write("scenes/play.json", PanelScene(R"({"type": "PlayScreen", "animatedUiPanel": "Root"})", "scale"));
        Write("scenes/shop.json", PanelScene(R"({"type": "ShopScreen", "animatedUiPanel": "Root"})"));
        // A valid scene without any screen component: it loads, but the search for the settings
        // screen in it comes up empty. The config below names it as the settings screen.
        Write("scenes/broken.json", R"({"objects": [{"name": "Nothing"}]})");
        Write("scenes/question.json",
              PanelScene(R"({"type": "QuestionPopup", "canvas": "Root", "animatedUIPanel": "Root"})", "scale"));
        Write("scenes/warning.json",
              PanelScene(R"({"type": "WarningPopup", "canvas": "Root", "animatedUIPanel": "Root"})"));
        Write("config/ui.json", R"({"homeScreen": "scenes/home", "mainGameModeScreen": "scenes/play",
                                    "shopScreen": "scenes/shop", "settingsScreen": "scenes/broken"})");
        // The scene itself is complete, so this popup fails only when it is shown.
        Write("scenes/broken_popup.json",
              PanelScene(R"({"type": "BrokenPopup", "canvas": "Root", "animatedUIPanel": "Root"})"));
        Write("config/popups.json", R"({"questionPopup": "scenes/question", "warningMessagePopup": "scenes/warning",
                                        "ourGamesPopup": "scenes/broken_popup"})");
        Start();
        eng::RegisterRecordAssets<UiConfiguration>(*engine);
        eng::RegisterRecordAssets<PopupConfiguration>(*engine);
        auto& content = engine->GetModule<eng::Content>();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(content.Load<UiConfiguration>("config/ui"));
        builder.RegisterInstance(content.Load<PopupConfiguration>("config/popups"));
        builder.Register<UiLoader>().As<IUiLoader>();
        builder.Register<UiScreenService>().AsSelf();
        builder.Register<PopupLoader>().As<IPopupLoader>();
        builder.Register<PopupService>().AsSelf();
        scope = builder.Build();
        // Tests initialize this loader and then use the screen service, which works only because
        // both share the one instance held by the scope. The popup loader is resolved in the tests
        // on the same terms.
        loader = scope->Resolve<IUiLoader>();
        screens = scope->Resolve<UiScreenService>();
        popups = scope->Resolve<PopupService>();
    }
    // Services go first, then the loader, then the scope, and all of them before the base fixture
    // is torn down, so nothing resolved here is kept beyond it.
    void TearDown() override {
        screens.reset();
        popups.reset();
        loader.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // Reads the active flag and not the alpha or scale, so a panel still fading in or out counts
    // as shown.
    bool Shown(const TestScreen& screen) { return screen.GetPanel()->Object().Find("Panel")->ActiveSelf(); }

    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<IUiLoader> loader;
    std::shared_ptr<UiScreenService> screens;
    std::shared_ptr<PopupService> popups;
};

TEST_F(ScreensTest, PanelFiresItsEventsInOrderAndCompletesARunningAnimationFirst) {
    auto scene = Load(PanelScene(R"({"type": "HomeScreen", "animatedUiPanel": "Root"})"));
    auto root = scene->Roots()[0];
    auto panel = root->GetComponent<AnimatedUIPanel>();
    auto& canvas = *root->GetComponent<eng::Canvas>();
    auto& panelObject = *root->Find("Panel");
    std::vector<std::string> events;
    // The returned callback copies the name but refers to the event list, so the list must outlive
    // the subscriptions. It does, being declared before them.
    auto record = [&](const char* name) { return [&events, name] { events.emplace_back(name); }; };
    auto s1 = panel->OnShowStart().Subscribe(record("show start"));
    auto s2 = panel->OnShowEnd().Subscribe(record("show end"));
    auto s3 = panel->OnHideStart().Subscribe(record("hide start"));
    auto s4 = panel->OnHideEnd().Subscribe(record("hide end"));

    // Before initialization the failure comes back through the task; a second initialization
    // further down throws from the call.
    EXPECT_EQ(ErrorOf(panel->Show(false)), "UI panel not initialized");
    panel->Initialize();
    EXPECT_FALSE(panelObject.ActiveSelf());
    EXPECT_THROW(panel->Initialize(), eng::Error);

    // Instant show: the look first, then both events, inside the call.
    auto instant = panel->Show(true);
    EXPECT_TRUE(instant.IsCompleted());
    // The canvas order is 5 while shown and falls to 1 on hiding, which lets a new screen cover
    // one that is leaving.
    EXPECT_EQ(canvas.SortingOrder(), 5);
    EXPECT_FLOAT_EQ(panelObject.GetComponent<eng::CanvasGroup>()->Alpha(), 1);  // added on first use
    // An instant hide deactivates before its events fire.
    bool activeAtHideStart = true;
    // The flag starts as true, so the check also fails if the event never fires.
    auto s5 = panel->OnHideStart().Subscribe([&] { activeAtHideStart = panelObject.ActiveSelf(); });
    EXPECT_TRUE(panel->Hide(true).IsCompleted());
    EXPECT_FALSE(activeAtHideStart);
    // Disposed so that the animated hide below no longer writes the flag.
    s5.Dispose();
    EXPECT_EQ(canvas.SortingOrder(), 1);

    // A hide during an animated show: the show ends fully shown, its task completes, then the hide runs.
    events.clear();
    engine->GetTime().SetTimeScale(0);  // panels animate in real time
    auto show = panel->Show(false);
    // One frame gets the show under way without finishing it; otherwise the hide would have
    // nothing to interrupt.
    Frame();
    EXPECT_FALSE(show.IsCompleted());
    auto hide = panel->Hide(false);
    EXPECT_TRUE(show.IsCompleted());
    // The show's end is reported before the hide's start, and "hide end" is still absent because
    // the hide has only begun.
    EXPECT_EQ(events, (std::vector<std::string>{"show start", "show end", "hide start"}));
    EXPECT_TRUE(panelObject.ActiveSelf());
    Finish(hide, 30);
    EXPECT_FALSE(panelObject.ActiveSelf());
    EXPECT_EQ(events.back(), "hide end");
}

TEST_F(ScreensTest, ScalePanelAlwaysGrowsFromZeroAndDestroyedPanelFiresNoEnd) {
    auto scene = Load(PanelScene(R"({"type": "HomeScreen", "animatedUiPanel": "Root"})", "scale"));
    auto root = scene->Roots()[0];
    auto panel = root->GetComponent<AnimatedUIPanel>();
    // A reference into the scene, so it is not used again after the unload below.
    auto& transform = root->Find("Panel")->GetTransform();
    panel->Initialize();
    auto show = panel->Show(false);
    // Checked before any frame runs, so the starting scale must be set within the call to Show.
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0);  // not the hide scale of 0.5
    Finish(show, 30);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1);
    bool ended = false;
    auto sub = panel->OnHideEnd().Subscribe([&] { ended = true; });
    auto hide = panel->Hide(false);
    Frame();
    // The hide has begun but not ended when its scene is unloaded. The task is let go, and the
    // frames played next carry out the unload and would expose an end event fired by a leftover
    // animation.
    engine->GetModule<eng::SceneLoader>().UnloadAsync(scene).Forget();
    Play(0.5);
    EXPECT_FALSE(ended);
}

TEST_F(ScreensTest, BaseScreenRefusesUseBeforeAndAfterInitialization) {
    auto scene = Load(PanelScene(R"({"type": "HomeScreen", "animatedUiPanel": "Root"})"));
    auto screen = scene->Roots()[0]->GetComponent<HomeScreen>();
    // ErrorOf gives the message of a failure, or "no error" on success, so one helper checks both
    // outcomes. The text differs from the panel's own, which shows that the screen refuses before
    // it reaches its panel. Initializing the screen is enough to make Show work, without touching
    // the panel separately.
    EXPECT_EQ(ErrorOf(screen->Show(true)), "Not initialized");
    EXPECT_EQ(ErrorOf(screen->Hide(true)), "Not initialized");
    EXPECT_EQ(ErrorOf(screen->Initialize()), "no error");
    EXPECT_EQ(ErrorOf(screen->Initialize()), "Already initialized");
    EXPECT_EQ(ErrorOf(screen->Show(true)), "no error");
}

TEST_F(ScreensTest, LoaderNeedsInitializationAndPinsThePlayScreen) {
    EXPECT_EQ(ErrorOf(loader->GetScreen<IHomeScreen>()), "Not initialized");
    auto init = loader->InitializeAsync();
    // Starting the initialization is not enough: requests are refused until its task has
    // completed.
    EXPECT_EQ(ErrorOf(loader->GetScreen<IHomeScreen>()), "Not initialized");  // during the play screen's load
    Finish(init);
    EXPECT_EQ(ErrorOf(loader->InitializeAsync()), "Already initialized");
}

TEST_F(ScreensTest, ScreenServiceKeepsOneCurrentScreenAndReloadsAllButThePlayScreen) {
    Finish(loader->InitializeAsync());
    // Takes hold of the play screen before anything is shown, so that later checks can compare the
    // object itself and not just its type.
    auto play = [&] {
        auto task = loader->GetScreen<IMainPlayScreen>();
        Finish(task);
        return task.Result().As<PlayScreen>();
    }();

    Finish(screens->ShowScreen<IHomeScreen>());
    // This reference turns false once the screen is destroyed, which is how the unload is noticed
    // further down.
    auto home = screens->CurrentScreen().As<HomeScreen>();
    ASSERT_TRUE(home);
    EXPECT_TRUE(Shown(*home));

    // The same type again only runs the setup: no animation, flags ignored.
    int setups = 0;
    auto again = screens->ShowScreen<IHomeScreen>([&](IHomeScreen&) { ++setups; }, false, false);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(Shown(*home));

    // To the play screen: the home scene is unloaded once its hide ended.
    Finish(screens->ShowScreen<IMainPlayScreen>(nullptr, true, false));
    EXPECT_FALSE(home);
    EXPECT_TRUE(Shown(*play));

    // Back to home loads a new screen; the play screen stays loaded, hidden, and comes back as itself.
    Finish(screens->ShowScreen<IHomeScreen>());
    auto secondHome = screens->CurrentScreen().As<HomeScreen>();
    ASSERT_TRUE(secondHome);
    ASSERT_TRUE(play);
    EXPECT_FALSE(Shown(*play));
    Finish(screens->ShowScreen<IMainPlayScreen>());
    EXPECT_EQ(screens->CurrentScreen().As<PlayScreen>().Get(), play.Get());

    // A failing load leaves the current screen current and shown.
    auto broken = screens->ShowScreen<ISettingsScreen>();
    // Runs at most ten frames, so a load that never ends cannot hang the test.
    for (int i = 0; i < 10 && !broken.IsCompleted(); ++i) {
        Frame();
    }
    EXPECT_EQ(ErrorOf(broken), "Can't find instance of type ISettingsScreen");
    EXPECT_EQ(screens->CurrentScreen().As<PlayScreen>().Get(), play.Get());
    EXPECT_TRUE(Shown(*play));
}

TEST_F(ScreensTest, NewScreenIsDrawnInFrontWhileTheOldOneHides) {
    Finish(loader->InitializeAsync());
    Finish(screens->ShowScreen<IHomeScreen>(nullptr, true, true));
    auto home = screens->CurrentScreen().As<HomeScreen>();
    // The canvas belongs to the home scene, which is unloaded after its hide, so it is read only
    // before the show is finished.
    auto& homeCanvas = *home->Object().GetComponent<eng::Canvas>();
    auto show = screens->ShowScreen<IShopScreen>();
    // Once the shop has loaded, both animate together: the home canvas behind, the shop in front.
    for (int i = 0; i < 10 && homeCanvas.SortingOrder() != 1; ++i) {
        Frame();
    }
    // The old canvas has moved back while its panel is still active, which proves the hide is
    // running and not yet over.
    EXPECT_EQ(homeCanvas.SortingOrder(), 1);
    EXPECT_TRUE(home->Object().Find("Panel")->ActiveSelf());
    Finish(show);
    auto shop = screens->CurrentScreen().As<ShopScreen>();
    EXPECT_EQ(shop->Object().GetComponent<eng::Canvas>()->SortingOrder(), 5);
}

TEST_F(ScreensTest, PopupServiceKeepsOnePopupAndASecondShowWaitsForTheFirstToBeHidden) {
    EXPECT_EQ(ErrorOf(popups->ShowPopup<IQuestionPopup>()), "Not initialized");
    Finish(scope->Resolve<IPopupLoader>()->InitializeAsync());
    Finish(popups->HideCurrentPopup());  // nothing current: nothing happens
    Finish(popups->HideCurrentPopup());

    auto question = popups->ShowPopup<IQuestionPopup>();
    Finish(question);
    auto first = question.Result();
    // Another owner asks for a popup while the question is up: it waits, and the question stays current.
    auto warning = popups->ShowPopup<IWarningMessagePopup>();
    Play(1);
    EXPECT_FALSE(warning.IsCompleted());
    // The cast brings the question popup to the base pointer type that the service returns, so the
    // same object is compared.
    EXPECT_EQ(popups->CurrentPopup().Get(), static_cast<IPopup*>(first.Get()));
    // The question's owner hides its own popup; then the warning shows and is current.
    Finish(popups->HideCurrentPopup());
    // The hide task covers the unload as well: once it completes, the popup object is gone.
    EXPECT_FALSE(first);
    Finish(warning);
    EXPECT_TRUE(popups->CurrentPopup().As<WarningPopup>());
    Finish(popups->HideCurrentPopup());
    EXPECT_FALSE(popups->CurrentPopup());

    // The same type again is a fresh scene and object.
    auto again = popups->ShowPopup<IQuestionPopup>();
    Finish(again);
    EXPECT_TRUE(again.Result());
    Finish(popups->HideCurrentPopup());
}

TEST_F(ScreensTest, APopupThatFailsToShowIsUnloadedByTheNextShowInsteadOfBlockingIt) {
    Finish(scope->Resolve<IPopupLoader>()->InitializeAsync());
    auto broken = popups->ShowPopup<IOurGamesPopup>();
    // The failure needs some frames first, since the popup's scene has to load before its show can
    // throw.
    Play(0.1);
    ASSERT_TRUE(broken.IsCompleted());
    EXPECT_EQ(ErrorOf(broken), "no picture");
    // No hide is requested in between. A popup that was shown properly would keep this call
    // waiting, so the service must clear away the failed one itself.
    auto question = popups->ShowPopup<IQuestionPopup>();
    Finish(question, 60);
    EXPECT_TRUE(popups->CurrentPopup().As<QuestionPopup>());
}

TEST_F(ScreensTest, PopupShowCompletesWhileGameTimeIsStopped) {
    Finish(scope->Resolve<IPopupLoader>()->InitializeAsync());
    // With game time stopped, a popup animated on game time would never finish showing.
    engine->GetTime().SetTimeScale(0);
    auto question = popups->ShowPopup<IQuestionPopup>();
    Finish(question, 60);
}

}  // namespace
}  // namespace lv
