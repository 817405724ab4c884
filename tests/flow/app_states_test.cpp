/*
 * Drives the application's states from start-up through level loading, play, popups, results and
 * menus, with fake services in place of the real ones. The fakes write their calls into one shared
 * journal, and the tests compare its exact order, since what matters is which step comes before
 * which. Setup callbacks configure a state as the machine goes to it, and subjects on the fakes
 * play the events of a game, such as a win or a closed popup. A win or loss can arrive while the
 * machine is busy, so those tests run frames before they look at the current state.
 */
#include "flow/app_states.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/engine.h"
#include "flow/flow_fakes.h"

namespace lv {
namespace {

using fakes::Journal;

/// A state whose entry takes a frame, like a popup opening.
class SlowState final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& /*injector*/) {}
    // Waiting one frame keeps the machine in transition after the call that started it, which
    // gives a test time to fire events in between.
    eng::Task<> OnEnterAsync() override { co_await eng::NextFrame(); }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
};

class FlowTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the container and the services.
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    fakes::Services services;
    std::shared_ptr<eng::Container> container;
    std::shared_ptr<IAppStateService> states;

    FlowTest() {
        eng::ContainerBuilder builder(nullptr);
        // The container gets the fakes from here, and the tests steer and inspect the same fakes
        // through `services`.
        services.Register(builder);
        container = builder.Build();
        states = container->Resolve<IAppStateService>();
        states->RegisterState(std::make_shared<AppStateBootstrap>());
        states->RegisterState(std::make_shared<AppStateLevelLoading>());
        states->RegisterState(std::make_shared<AppStateInGame>());
        states->RegisterState(std::make_shared<AppStatePopup>());
        states->RegisterState(std::make_shared<AppStateMenu>());
        states->RegisterState(std::make_shared<AppStateWin>());
        states->RegisterState(std::make_shared<AppStateLose>());
        states->RegisterState(std::make_shared<SlowState>());
    }
    // Disposes the container while the fakes and the engine still exist.
    ~FlowTest() override { container->Dispose(); }

    // Looks at the journal and leaves it as it is, whereas TakeSteps empties it.
    Journal& Steps() { return *services.journal; }
    /// The journal from now on.
    Journal TakeSteps() { return std::exchange(*services.journal, {}); }
    template <class T>
    [[nodiscard]] bool IsCurrent() const {
        // With no current state the cast gives null, so the answer is false for every type.
        return dynamic_cast<T*>(states->Machine().CurrentState()) != nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Runs frames without moving the clock: work that waits for a frame goes on, but no
            // virtual time passes.
            engine.RunFrame();
        }
    }
    // The setup may be null, in which case the state keeps the settings it already has.
    eng::Task<> Load(std::function<void(AppStateLevelLoading&)> setup) {
        return states->GoToStateAsync<AppStateLevelLoading>(std::move(setup));
    }
};

TEST_F(FlowTest, StartUpBringsTheServicesUpInOrderThenOpensTheLastLevelBehindTheHomeScreen) {
    auto started = states->GoToStateAsync<AppStateBootstrap>();
    // With these fakes start-up ends within the call, so no frame is run. Result then rethrows an
    // error if there was one.
    ASSERT_TRUE(started.IsCompleted());
    started.Result();
    // The overlay goes up and down twice: once around the services and once around the loading of
    // the last level, which start-up leads into.
    EXPECT_EQ(Steps(), (Journal{"young.init",
                                "overlay.up",
                                "tracking.request",
                                "levels.init(4)",
                                "editorTutorial.init",
                                "settings.init",
                                "ui.init",
                                "collectibles.init",
                                "hints.init",
                                "money.init",
                                "hats.init",
                                "skins.init",
                                "toasts.init",
                                "popups.init",
                                "marks.init",
                                "quests.init",
                                "calendar.init",
                                "ownLevels.init",
                                "music.init",
                                "sound.init",
                                "ads.init",
                                "look.init",
                                "reaction.enable",
                                "connectivity.init",
                                "analytics.init",
                                "remoteConfig.init",
                                "crashes.init",
                                "cloud.init",
                                "cloud.sync",
                                "onlineLevels.init",
                                "overlay.down",
                                "overlay.up",
                                "controller.loadLastOpened",
                                "reaction.cat(Normal)",
                                "screens.show(home,instantly)",
                                "overlay.down"}));
    EXPECT_TRUE(IsCurrent<AppStateMenu>());
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0) << "the level behind the menu stands still";
}

TEST_F(FlowTest, AFailedStartUpStepStopsStartUpLowersTheOverlayAndTellsThePlayer) {
    *services.failing = "money.init";
    // `failing` holds the text of the journal entry whose step is to fail. The step is still
    // written down before it fails, so money.init appears below and hats.init, which would follow,
    // does not.
    auto started = states->GoToStateAsync<AppStateBootstrap>();
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_THROW(started.Result(), eng::Error);
    Journal expected{"young.init",          "overlay.up",    "tracking.request", "levels.init(4)",
                     "editorTutorial.init", "settings.init", "ui.init",          "collectibles.init",
                     "hints.init",          "money.init",    "overlay.down",     "notice.show(startup_failed)"};
    EXPECT_EQ(Steps(), expected);
    EXPECT_EQ(services.overlay->counter, 0);
    // Start-up was the first state and its entry failed, so there is no state to be in, and the
    // machine is idle again.
    EXPECT_EQ(states->Machine().CurrentState(), nullptr);
    EXPECT_FALSE(states->Machine().InTransition());
}

TEST_F(FlowTest, LevelLoadingLoadsByItsModeThenPlaysWithTheOverlayLoweredAfterThePlayScreen) {
    struct Case {
        std::function<void(AppStateLevelLoading&)> mode;
        std::string load;
    };
    // Pairs each way of choosing a level with the one controller call it must lead to.
    std::vector<Case> cases{
        {[](AppStateLevelLoading& s) { s.SetLastOpenedLevel(); }, "controller.loadLastOpened"},
        {[](AppStateLevelLoading& s) { s.SetNextLevel(); }, "controller.loadNext"},
        {[](AppStateLevelLoading& s) { s.SetLevelManually("Space", 3); }, "controller.load(Space,3)"},
        {[](AppStateLevelLoading& s) { s.SetSameLevel(); }, "controller.restart"},
    };
    for (auto& test : cases) {
        auto loaded = Load([&test](AppStateLevelLoading& s) {
            test.mode(s);
            s.SetNextStateLevel();
        });
        ASSERT_TRUE(loaded.IsCompleted()) << test.load;
        loaded.Result();
        auto steps = TakeSteps();
        // The machine is shared by all rounds. From the second round on, the load starts from
        // play, and leaving play adds two entries at the front. They are checked and cut off so
        // that the rest compares alike.
        if (steps.front() == "ads.noBanner") {  // leaving the previous game
            EXPECT_EQ(steps.at(1), "level.hide");
            steps.erase(steps.begin(), steps.begin() + 2);
        }
        // The play screen is shown while the overlay still covers it, and the overlay comes down
        // last.
        EXPECT_EQ(steps, (Journal{"overlay.up", test.load, "ads.banner", "screens.show(play,instantly)",
                                  "toasts.toast(level_1)", "level.show", "overlay.down"}));
        EXPECT_TRUE(IsCurrent<AppStateInGame>());
        // A load that succeeds clears its mode, so a later load has to choose again.
        EXPECT_EQ(states->Machine().GetState<AppStateLevelLoading>()->Mode(), AppStateLevelLoading::LoadingMode::None);
        EXPECT_EQ(engine.GetTime().TimeScale(), 1);
    }

    // The mode is used up by each load; the next state stays.
    auto again = Load(nullptr);
    ASSERT_TRUE(again.IsCompleted());
    // The inner catch checks the message and throws again, so that EXPECT_THROW can check the type
    // as well.
    EXPECT_THROW(
        {
            try {
                again.Result();
            } catch (const eng::Error& e) {
                EXPECT_STREQ(e.what(), "Loading mode wasn't specified");
                throw;
            }
        },
        eng::Error);
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(states->Machine().GetState<AppStateLevelLoading>()->Next(), AppStateLevelLoading::NextState::Level);
}

TEST_F(FlowTest, AFailedLevelLoadLowersTheOverlayAndTellsThePlayer) {
    *services.failing = "controller.loadNext";
    auto loaded = Load([](AppStateLevelLoading& s) { s.SetNextLevel().SetNextStateMenuShopScreen(); });
    // A failed load is a completed task too; the error waits in it until Result is called.
    ASSERT_TRUE(loaded.IsCompleted());
    EXPECT_THROW(loaded.Result(), eng::Error);
    EXPECT_EQ(Steps(),
              (Journal{"overlay.up", "controller.loadNext", "overlay.down", "notice.show(level_load_failed)"}));
    EXPECT_EQ(services.overlay->counter, 0);
    // After a failure the mode is kept, unlike after a load that succeeds.
    EXPECT_EQ(states->Machine().GetState<AppStateLevelLoading>()->Mode(), AppStateLevelLoading::LoadingMode::NextLevel);
    EXPECT_FALSE(states->Machine().InTransition());
}

TEST_F(FlowTest, AScreenThatFailsAfterALoadLowersTheOverlayOnceAndTellsThePlayer) {
    *services.failing = "screens.show(home,instantly)";
    // The level itself loads here; the failure comes from the home screen shown after it, at a
    // point where the overlay is still up.
    auto loaded = Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateMenuHomeScreen(); });
    ASSERT_TRUE(loaded.IsCompleted());
    EXPECT_THROW(loaded.Result(), eng::Error);
    // Zero means one lowering for one raising. A second lowering, by the menu and by the error
    // path both, would give -1.
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(Steps().back(), "notice.show(level_load_failed)");

    // The action left on the menu does not lower anybody else's overlay later.
    *services.failing = "";
    // Raises the overlay on behalf of somebody else, to 1. If the menu still ran the action left
    // from the failed load, the counter would fall to 0 when the menu is entered again.
    services.overlay->StartLoading().Result();
    states->GoToStateAsync<AppStateMenu>().Result();
    EXPECT_EQ(services.overlay->counter, 1);
}

TEST_F(FlowTest, TheFirstEndOfAGameLeadsToItsResultOnce) {
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    TakeSteps();
    // Both results are fired before a frame runs. The loss came first and decides, and the win
    // leaves no trace in the journal.
    services.controller->lose.OnNext();
    services.controller->win.OnNext();
    Frames(2);
    EXPECT_TRUE(IsCurrent<AppStateLose>());
    // After a loss the interstitial comes before the cat's reaction; after a win it is the other
    // way round.
    EXPECT_EQ(Steps(),
              (Journal{"ads.noBanner", "level.hide", "ads.interstitial", "reaction.cat(Sad)", "screens.show(lose)"}));
    EXPECT_EQ(engine.GetTime().TimeScale(), 1) << "the level goes on behind the result";
}

TEST_F(FlowTest, AWinWhileAPopupOpensStillReachesTheWinScreenOnReturn) {
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    // SlowState acts as the popup. Its entry waits for the next frame, so the win below falls into
    // the middle of the transition.
    auto popup = states->TryGoToStateAsync<SlowState>();
    ASSERT_TRUE(states->Machine().InTransition());
    services.controller->win.OnNext();  // the cat wins in the frame the poster was collected
    Frames(2);
    ASSERT_TRUE(popup.IsCompleted());
    EXPECT_TRUE(IsCurrent<SlowState>()) << "a result doesn't cut a popup short";

    TakeSteps();
    // Entering play again runs its whole entry first, and only then is the remembered win acted
    // on. That is why the journal holds the steps into play followed by the steps out of it.
    states->GoToStateAsync<AppStateInGame>().Result();
    Frames(2);
    EXPECT_TRUE(IsCurrent<AppStateWin>());
    // No load or overlay entry appears, because a return to play goes on with the same level. The
    // payment names the stars gained, the level and the roadmap, here 0, 1 and Normal.
    EXPECT_EQ(Steps(), (Journal{"ads.banner", "screens.show(play)", "toasts.toast(level_1)", "level.show",
                                "ads.noBanner", "level.hide", "reaction.cat(Happy)", "ads.interstitial",
                                "reward.pay(0,1,Normal)", "screens.show(win)"}));
}

TEST_F(FlowTest, AWinDuringATransitionAwayFromPlayIsReachedOnceTheMachineIsIdle) {
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    // The win fires from the setup callback, as part of the transition itself, not after the call
    // has returned as in the test before. Here it takes over from SlowState without a return to
    // play.
    auto slow = states->GoToStateAsync<SlowState>([this](SlowState&) { services.controller->win.OnNext(); });
    Frames(3);
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_TRUE(IsCurrent<AppStateWin>());
}

TEST_F(FlowTest, AWinStoresABetterResultAndPaysTheStarsGained) {
    struct Case {
        LevelCompletionStatus stored;
        int stars;
        LevelCompletionStatus after;
        std::string paid;
    };
    using S = LevelCompletionStatus;
    // The payment is the new stars minus the stored ones, with Locked counted as 0. Two stars on a
    // locked level pay 2, and three over a stored two pay 1. One star over a stored two gives -1
    // and leaves the stored result alone, since only a better one replaces it.
    for (const Case& c : {Case{S::Locked, 2, S::TwoStars, "reward.pay(2,4,Space)"},
                          Case{S::ZeroStars, 3, S::ThreeStars, "reward.pay(3,4,Space)"},
                          Case{S::TwoStars, 1, S::TwoStars, "reward.pay(-1,4,Space)"},
                          Case{S::TwoStars, 3, S::ThreeStars, "reward.pay(1,4,Space)"},
                          Case{S::ThreeStars, 3, S::ThreeStars, "reward.pay(0,4,Space)"}}) {
        services.controller->roadmap.SetValue("Space");
        services.controller->level.SetValue(4);
        // Results are stored under the roadmap's name and the level number less one, so level 4 of
        // Space is Space3.
        services.statuses->stored = {{"Space3", c.stored}};
        services.controller->context->stars.SetValue(c.stars);
        Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
        // Throws away the steps of loading, so that only those of the win are searched below.
        TakeSteps();
        services.controller->win.OnNext();
        Frames(2);
        ASSERT_TRUE(IsCurrent<AppStateWin>());
        EXPECT_EQ(services.statuses->stored["Space3"], c.after) << c.stars;
        auto steps = TakeSteps();
        // Only the payment and the last step are checked here; the full order of a win is covered
        // by the popup test above.
        EXPECT_NE(std::find(steps.begin(), steps.end(), c.paid), steps.end()) << c.paid;
        EXPECT_EQ(steps.back(), "screens.show(win)");
        EXPECT_EQ(engine.GetTime().TimeScale(), 1);
    }
}

TEST_F(FlowTest, ALostLevelShowsTheYoungSadCatInYoungMode) {
    services.young->young.SetValue(true);
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    TakeSteps();
    services.controller->lose.OnNext();
    Frames(2);
    // The same steps as for any other loss, with only the cat's reaction changed.
    EXPECT_EQ(Steps(), (Journal{"ads.noBanner", "level.hide", "ads.interstitial", "reaction.cat(SadYoung)",
                                "screens.show(lose)"}));
}

// Writes into the journal the fakes use, so that the place of the notices among the other steps
// can be compared.
class NoticesSpy final : public IStartNotificationPopupService {
public:
    explicit NoticesSpy(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
    eng::Task<> ShowIfNeeded() override {
        _journal->push_back("notices");
        return eng::CompletedTask();
    }

private:
    std::shared_ptr<Journal> _journal;
};

TEST_F(FlowTest, MenuScreensSetTheCatsReactionAndTheHomeScreenRunsTheNoticesAfterTheOverlay) {
    // A machine whose root also has the start-of-menu notices.
    eng::ContainerBuilder builder(nullptr);
    // Registers the same fakes in a second container, so both machines write to one journal. The
    // fixture's own container has no notices service, which is why its start-up journal ends with
    // the overlay.
    services.Register(builder);
    builder.RegisterInstance(std::make_shared<NoticesSpy>(services.journal)).As<IStartNotificationPopupService>();
    auto scope = builder.Build();
    auto machine = scope->Resolve<IAppStateService>();
    machine->RegisterState(std::make_shared<AppStateLevelLoading>());
    machine->RegisterState(std::make_shared<AppStateMenu>());
    machine->RegisterState(std::make_shared<AppStateInGame>());
    machine
        ->GoToStateAsync<AppStateLevelLoading>(
            [](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateMenuHomeScreen(); })
        .Result();
    // The notices come after the overlay is down, so they do not appear beneath it.
    EXPECT_EQ(TakeSteps(), (Journal{"overlay.up", "controller.loadLastOpened", "reaction.cat(Normal)",
                                    "screens.show(home,instantly)", "overlay.down", "notices"}));

    machine->GoToStateAsync<AppStateMenu>([](AppStateMenu& s) { s.SetTargetScreen<ISettingsScreen>(nullptr, false); })
        .Result();
    // Among these screens settings is the one that takes the cat away; shop and home show it as
    // normal. Only home runs the notices.
    EXPECT_EQ(TakeSteps(), (Journal{"look.lastAvailable", "reaction.cat(None)", "screens.show(other)"}));
    machine->GoToStateAsync<AppStateMenu>([](AppStateMenu& s) { s.SetTargetScreen<IShopScreen>(nullptr, false); })
        .Result();
    EXPECT_EQ(TakeSteps(), (Journal{"look.lastAvailable", "reaction.cat(Normal)", "screens.show(shop)"}));
    // The journal is not taken between this call and the next, so the comparison below sees the
    // steps of both.
    machine->GoToStateAsync<AppStateMenu>([](AppStateMenu& s) { s.SetTargetScreen<IHomeScreen>(nullptr, false); })
        .Result();
    machine->GoToStateAsync<AppStateMenu>().Result();  // back from a popup: the same screen, the notices again
    EXPECT_EQ(TakeSteps(), (Journal{"look.lastAvailable", "reaction.cat(Normal)", "screens.show(home)", "notices",
                                    "look.lastAvailable", "reaction.cat(Normal)", "screens.show(home)", "notices"}));
    // The fixture's destructor disposes only its own container, so this one is disposed by hand.
    scope->Dispose();
}

struct Item final : ICollectibleItemInfo {
    // Inside this class the method CollectiblesType hides the enum of the same name, so the type
    // needs `enum` or `lv::` in front of it.
    Item(std::string id, enum CollectiblesType type, std::string sprite) : _id(std::move(id)), _type(type) {
        _sprite.key = std::move(sprite);
    }
    [[nodiscard]] const std::string& Id() const override { return _id; }
    [[nodiscard]] lv::CollectiblesType CollectiblesType() const override { return _type; }
    [[nodiscard]] int MaxAmount() const override { return 1; }
    // Returns a reference into the item, so the item has to outlive its use.
    [[nodiscard]] const eng::ContentRef& Sprite() const override { return _sprite; }

private:
    std::string _id;
    lv::CollectiblesType _type;
    eng::ContentRef _sprite;
};

struct Collected final : ICollectibleInfoData {
    [[nodiscard]] int Amount() const override { return 1; }
};

/// Play with a popup object in a scene, for the collectible popups.
class PopupFlowTest : public FlowTest {
protected:
    // The base fixture is built first, so its engine is ready for this initialiser.
    std::shared_ptr<eng::Scene> scene = engine.GetWorld().CreateScene("popups");
    PopupFlowTest() {
        auto object = engine.GetWorld().CreateObject("Popup", *scene);
        // The fake popup is a real component in a scene, and the popup service has to hold it
        // before a test collects anything.
        services.popups->popup = object->AddComponent<fakes::FakePopup>();
        // Each test starts in play with an empty journal.
        Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
        TakeSteps();
    }
    fakes::FakePopup& Popup() { return *services.popups->popup; }
};

TEST_F(PopupFlowTest, ACollectedPosterPausesPlayUntilItsPopupClosesThenPlayGoesOnUnrestarted) {
    Item poster("poster_moon", CollectiblesType::Poster, "art/posters/moon");
    // Collecting is only announced through the event; play itself must react and open the popup
    // within the next frame.
    container->Resolve<ICollectiblesService>()->OnCollectItem.Invoke("Level_3", poster, Collected{}, 1);
    Frames(1);
    ASSERT_TRUE(IsCurrent<AppStatePopup>());
    // The item's sprite key has travelled through the popup state to the popup.
    EXPECT_EQ(Popup().poster, "art/posters/moon");
    EXPECT_EQ(engine.GetTime().TimeScale(), 0) << "the game waits while the popup is up";
    EXPECT_EQ(TakeSteps(), (Journal{"ads.noBanner", "level.hide", "popup.show(poster)"}));

    // Both closes are fired before a frame runs, yet popup.hide and the steps back into play
    // appear once.
    Popup().closed.OnNext();
    Popup().closed.OnNext();  // a second close changes nothing
    Frames(2);
    ASSERT_TRUE(IsCurrent<AppStateInGame>());
    // There is no controller entry here, which shows that the level was neither loaded nor
    // restarted.
    EXPECT_EQ(TakeSteps(),
              (Journal{"popup.hide", "ads.banner", "screens.show(play)", "toasts.toast(level_1)", "level.show"}))
        << "back to the same game, not restarted";
    EXPECT_EQ(engine.GetTime().TimeScale(), 1);
}

TEST_F(PopupFlowTest, AnItemOfNoKindReturnsToPlayAtOnce) {
    // An item of kind None has no popup to wait for, so nothing in this test fires a close.
    Item nothing("nothing", CollectiblesType::None, "");
    container->Resolve<ICollectiblesService>()->OnCollectItem.Invoke("Level_3", nothing, Collected{}, 1);
    // Leaves frames for a way into the popup state and back out, so that play is judged once
    // things have settled.
    Frames(3);
    EXPECT_TRUE(IsCurrent<AppStateInGame>());
    auto steps = TakeSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "popup.show(other)"), 0);
}

}  // namespace
}  // namespace lv
