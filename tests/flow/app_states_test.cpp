#include "flow/app_states.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "flow/flow_fakes.h"

namespace lv {
namespace {

using fakes::Journal;

/// A state whose entry takes a frame, like a popup opening.
class SlowState final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& /*injector*/) {}
    eng::Task<> OnEnterAsync() override { co_await eng::NextFrame(); }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
};

class FlowTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    fakes::Services services;
    std::shared_ptr<eng::Container> container;
    std::shared_ptr<IAppStateService> states;

    FlowTest() {
        eng::ContainerBuilder builder(nullptr);
        services.Register(builder);
        container = builder.Build();
        states = container->Resolve<IAppStateService>();
        states->RegisterState(std::make_shared<AppStateBootstrap>());
        states->RegisterState(std::make_shared<AppStateLevelLoading>());
        states->RegisterState(std::make_shared<AppStateInGame>());
        states->RegisterState(std::make_shared<AppStateMenu>());
        states->RegisterState(std::make_shared<AppStateWin>());
        states->RegisterState(std::make_shared<AppStateLose>());
        states->RegisterState(std::make_shared<SlowState>());
    }
    ~FlowTest() override { container->Dispose(); }

    Journal& Steps() { return *services.journal; }
    /// The journal from now on.
    Journal TakeSteps() { return std::exchange(*services.journal, {}); }
    template <class T>
    [[nodiscard]] bool IsCurrent() const {
        return dynamic_cast<T*>(states->Machine().CurrentState()) != nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame();
        }
    }
    eng::Task<> Load(std::function<void(AppStateLevelLoading&)> setup) {
        return states->GoToStateAsync<AppStateLevelLoading>(std::move(setup));
    }
};

TEST_F(FlowTest, StartUpBringsTheServicesUpInOrderThenOpensTheLastLevelBehindTheHomeScreen) {
    auto started = states->GoToStateAsync<AppStateBootstrap>();
    ASSERT_TRUE(started.IsCompleted());
    started.Result();
    EXPECT_EQ(Steps(), (Journal{"overlay.up",
                                "levels.init(4)",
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
                                "music.init",
                                "sound.init",
                                "look.init",
                                "overlay.down",
                                "overlay.up",
                                "controller.loadLastOpened",
                                "screens.show(home,instantly)",
                                "overlay.down"}));
    EXPECT_TRUE(IsCurrent<AppStateMenu>());
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0) << "the level behind the menu stands still";
}

TEST_F(FlowTest, AFailedStartUpStepStopsStartUpLowersTheOverlayAndTellsThePlayer) {
    *services.failing = "money.init";
    auto started = states->GoToStateAsync<AppStateBootstrap>();
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_THROW(started.Result(), eng::Error);
    Journal expected{"overlay.up", "levels.init(4)",    "settings.init",
                     "ui.init",    "collectibles.init", "hints.init",
                     "money.init", "overlay.down",      "notice.show(startup_failed)"};
    EXPECT_EQ(Steps(), expected);
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(states->Machine().CurrentState(), nullptr);
    EXPECT_FALSE(states->Machine().InTransition());
}

TEST_F(FlowTest, LevelLoadingLoadsByItsModeThenPlaysWithTheOverlayLoweredAfterThePlayScreen) {
    struct Case {
        std::function<void(AppStateLevelLoading&)> mode;
        std::string load;
    };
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
        if (steps.front() == "level.hide") {  // leaving the previous game
            steps.erase(steps.begin());
        }
        EXPECT_EQ(steps, (Journal{"overlay.up", test.load, "screens.show(play,instantly)", "toasts.toast(level_1)",
                                  "level.show", "overlay.down"}));
        EXPECT_TRUE(IsCurrent<AppStateInGame>());
        EXPECT_EQ(states->Machine().GetState<AppStateLevelLoading>()->Mode(), AppStateLevelLoading::LoadingMode::None);
        EXPECT_EQ(engine.GetTime().TimeScale(), 1);
    }

    // The mode is used up by each load; the next state stays.
    auto again = Load(nullptr);
    ASSERT_TRUE(again.IsCompleted());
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
    ASSERT_TRUE(loaded.IsCompleted());
    EXPECT_THROW(loaded.Result(), eng::Error);
    EXPECT_EQ(Steps(),
              (Journal{"overlay.up", "controller.loadNext", "overlay.down", "notice.show(level_load_failed)"}));
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(states->Machine().GetState<AppStateLevelLoading>()->Mode(), AppStateLevelLoading::LoadingMode::NextLevel);
    EXPECT_FALSE(states->Machine().InTransition());
}

TEST_F(FlowTest, TheFirstEndOfAGameLeadsToItsResultOnce) {
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    TakeSteps();
    services.controller->lose.OnNext();
    services.controller->win.OnNext();
    Frames(2);
    EXPECT_TRUE(IsCurrent<AppStateLose>());
    EXPECT_EQ(Steps(), (Journal{"level.hide", "screens.show(lose)"}));
    EXPECT_EQ(engine.GetTime().TimeScale(), 0);
}

TEST_F(FlowTest, AWinWhileAPopupOpensStillReachesTheWinScreenOnReturn) {
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    auto popup = states->TryGoToStateAsync<SlowState>();
    ASSERT_TRUE(states->Machine().InTransition());
    services.controller->win.OnNext();  // the cat wins in the frame the poster was collected
    Frames(2);
    ASSERT_TRUE(popup.IsCompleted());
    EXPECT_TRUE(IsCurrent<SlowState>()) << "a result doesn't cut a popup short";

    TakeSteps();
    states->GoToStateAsync<AppStateInGame>().Result();
    Frames(2);
    EXPECT_TRUE(IsCurrent<AppStateWin>());
    EXPECT_EQ(Steps(), (Journal{"screens.show(play)", "toasts.toast(level_1)", "level.show", "level.hide",
                                "screens.show(win)"}));
}

TEST_F(FlowTest, AWinDuringATransitionAwayFromPlayIsReachedOnceTheMachineIsIdle) {
    Load([](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateLevel(); }).Result();
    auto slow = states->GoToStateAsync<SlowState>([this](SlowState&) { services.controller->win.OnNext(); });
    Frames(3);
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_TRUE(IsCurrent<AppStateWin>());
}

}  // namespace
}  // namespace lv
