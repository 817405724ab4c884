/*
 * Drives the real quest states through the app's state service and checks the journal, wallet,
 * screens and time scale after each move. The fixture registers the common fakes, puts its own
 * controller, screens and wallet on top, registers the states and starts each test on the home
 * screen. A test then plays a quest, ends the level or presses a button by firing a subject, runs
 * a few frames and looks at the state reached. Entries pile up in the shared journal, so TakeSteps
 * has to be called between phases to compare one phase alone.
 */
#include "flow/quest_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <typeindex>

#include "engine/runtime/engine.h"
#include "flow/flow_fakes.h"

namespace lv {
namespace {

using fakes::Journal;

/// A quest level: it journals restarts and hard mode, and wins or loses when told to.
class QuestLevel final : public IMainLevelContext, public eng::Managed, public fakes::Step {
public:
    using Step::Step;
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> ShowAsync() override { return eng::CompletedTask(); }
    eng::Task<> HideAsync() override { return eng::CompletedTask(); }
    // Restart and hard mode are journalled here, unlike in the common level fake, because retrying
    // a quest has to show the first without a repeat of the second.
    void Restart() override { (void)Run("restart"); }
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return lose; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return win; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override {
        return _ink;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return _stars; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return _timer; }
    [[nodiscard]] const std::string& LevelMessage() const override { return _message; }
    void SetHardMode() override { (void)Run("hard"); }
    // Fired by the tests. The controller that loaded this level passes them on as its own win and
    // lose.
    eng::Subject<> win, lose;

private:
    eng::ReactiveProperty<float> _ink{1};
    eng::ReactiveProperty<int> _stars, _timer{15};
    std::string _message = "level_1";
};

/// A level controller whose every load makes a new level, which reports its ends as the real controller does.
class QuestController final : public ILevelController, public fakes::Step {
public:
    using Step::Step;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override {
        return _roadmap;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return _level; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override {
        return _status;
    }
    // Attempts and the level number are one property, which stays at 1 here whatever is loaded.
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return _level; }
    [[nodiscard]] const eng::IObservable<>& OnLevelWin() const override { return _win; }
    [[nodiscard]] const eng::IObservable<>& OnLevelLose() const override { return _lose; }
    [[nodiscard]] const eng::IObservable<int>& OnLevelSkip() const override { return _skip; }
    [[nodiscard]] eng::Ref<ILevelContext> CurrentLevelContext() const override { return level; }
    eng::Task<> LoadLastOpenedLevel() override { return Load("loadLastOpened"); }
    eng::Task<> LoadLevel(std::string name, int number) override {
        return Load("load(" + name + "," + std::to_string(number) + ")");
    }
    eng::Task<> LoadNextLevel() override { return Load("loadNext"); }
    // Only writes the entry: the level object and its subscriptions remain until the next load
    // replaces them.
    eng::Task<> UnloadLevel() override { return Run("unload"); }
    void RestartLevel() override { (void)Run("restart"); }
    void SkipLevel() override {}

    // Empty until the first load and replaced by each later one. A test that wants to compare or
    // fire an earlier level must keep its own pointer.
    std::shared_ptr<QuestLevel> level;

private:
    // Shared by the three ways of loading, which differ in the entry they write. The level is in
    // place before that entry, so it is already available to whoever awaits the task.
    eng::Task<> Load(const std::string& what) {
        // Built directly and not through Make, so it writes to the same journal but has its own
        // failing name, which services.failing does not reach.
        level = std::make_shared<QuestLevel>(_journal, "level");
        // Drops the links to the previous level before joining the new one. Without this a late
        // win of an old level would still be reported as a win of the current one.
        _ends.DisposeAll();
        _ends.Add(level->win.Subscribe([this] { _win.OnNext(); }));
        _ends.Add(level->lose.Subscribe([this] { _lose.OnNext(); }));
        return Run(what);
    }
    eng::ReactiveProperty<std::string> _roadmap{std::string("Normal")};
    eng::ReactiveProperty<int> _level{1};
    eng::ReactiveProperty<LevelCompletionStatus> _status;
    eng::Subject<> _win, _lose;
    eng::Subject<int> _skip;
    DisposablesCache _ends;
};

// Keeps money and coins apart, as checking a reward requires: a quest paying 10 coins must turn 30
// into 40 and leave the money at 5. It writes no entries.
class Wallet final : public IMoneyService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    [[nodiscard]] eng::ReactiveProperty<int>& CurrentMoney() override { return money; }
    [[nodiscard]] eng::ReactiveProperty<int>& CurrentCoins() override { return coins; }
    eng::ReactiveProperty<int> money{5}, coins{30};
};

struct PlayScreen final : IUserLevelGameplayScreen {
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> Show(bool) override { return eng::CompletedTask(); }
    eng::Task<> Hide(bool) override { return eng::CompletedTask(); }
    [[nodiscard]] const eng::IObservable<>& OnBack() const override { return back; }
    // Keeps what the state passes in, so a test can check that the screen was given the level now
    // loaded.
    void SetContext(eng::Ref<IMainLevelContext> given) override { context = std::move(given); }
    eng::Subject<> back;
    eng::Ref<IMainLevelContext> context;
};

struct RewardScreen final : IBaseWinScreen {
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> Show(bool) override { return eng::CompletedTask(); }
    eng::Task<> Hide(bool) override { return eng::CompletedTask(); }
    [[nodiscard]] const eng::IObservable<>& OnBack() const override { return back; }
    void SetMoneyReward(int amount) override { money = amount; }
    void SetCoinsReward(int amount) override { coins = amount; }
    eng::Subject<> back;
    // Starts at -1, which no reward here uses, so a later 0 proves that the state set it and did
    // not just leave it out.
    int money = -1, coins = -1;
};

struct LoseScreen final : IUserLevelLoseScreen {
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> Show(bool) override { return eng::CompletedTask(); }
    eng::Task<> Hide(bool) override { return eng::CompletedTask(); }
    [[nodiscard]] const eng::IObservable<>& OnRetry() const override { return retry; }
    [[nodiscard]] const eng::IObservable<>& OnBack() const override { return back; }
    void SetRatingAllowed(bool allowed) override { rating = allowed; }
    eng::Subject<> retry, back;
    // Starts out true so that a false can only come from the state calling SetRatingAllowed.
    bool rating = true;
};

/// Shows one screen object per kind, running the setup on it, and names what it shows.
class QuestScreens final : public IUiScreenService, public fakes::Step {
public:
    using Step::Step;
    eng::Task<> ShowScreen(std::type_index type, Setup setup, bool showInstantly, bool) override {
        // Stays null for the home and main play screens, which are named in the journal but have
        // no object here.
        IUiScreen* screen = nullptr;
        std::string name = "other";
        if (type == typeid(IUserLevelGameplayScreen)) {
            screen = &play, name = "questPlay";
        } else if (type == typeid(IBaseWinScreen)) {
            screen = &reward, name = "reward";
        } else if (type == typeid(IUserLevelLoseScreen)) {
            screen = &lose, name = "questLose";
        } else if (type == typeid(IHomeScreen)) {
            name = "home";
        } else if (type == typeid(IMainPlayScreen)) {
            name = "play";
        }
        // The setup needs an object to act on, so for screens without one it is skipped. It runs
        // before the entry is written.
        if (setup && screen) {
            setup(*screen);
        }
        return Run("show(" + name + (showInstantly ? ",instantly" : "") + ")");
    }
    // The same three objects serve every showing. A state that left a subscription behind would
    // therefore answer a later press as well, which the tests can detect.
    PlayScreen play;
    RewardScreen reward;
    LoseScreen lose;
};

class QuestFlowTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the services and states and destroyed after
    // them. The virtual clock keeps real time out of the tests.
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    fakes::Services services;
    // Made through services, so it shares the journal, and it takes the same name as the fake it
    // replaces. Expected entries read alike with either controller.
    std::shared_ptr<QuestController> controller = services.Make<QuestController>("controller");
    std::shared_ptr<QuestScreens> screens = services.Make<QuestScreens>("screens");
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<eng::Container> container;
    std::shared_ptr<IAppStateService> states;
    std::shared_ptr<DailyQuestHardLevel> quest;
    // Counts the completion callbacks of every quest made by MakeQuest.
    int saves = 0;

    QuestFlowTest() {
        eng::ContainerBuilder builder(nullptr);
        services.Register(builder);
        // These three interfaces already have fakes from Register. The tests rely on the later
        // registration being the one resolved, so this block has to stay below that call.
        builder.RegisterInstance(controller).As<ILevelController>();
        builder.RegisterInstance(screens).As<IUiScreenService>();
        builder.RegisterInstance(wallet).As<IMoneyService>();
        container = builder.Build();
        states = container->Resolve<IAppStateService>();
        states->RegisterState(std::make_shared<AppStateLevelLoading>());
        states->RegisterState(std::make_shared<AppStateMenu>());
        states->RegisterState(std::make_shared<AppStateInGame>());
        states->RegisterState(std::make_shared<AppStateWin>());
        states->RegisterState(std::make_shared<AppStateLose>());
        states->RegisterState(std::make_shared<AppStateQuestHardLevelLoading>());
        states->RegisterState(std::make_shared<AppStateQuestHardLevel>());
        states->RegisterState(std::make_shared<AppStateQuestHardLevelWin>());
        states->RegisterState(std::make_shared<AppStateQuestHardLevelLose>());
        // Made only now because MakeQuest injects the quest from the built container.
        quest = MakeQuest(81);
        GoHome();
    }
    // Disposes of the container while the engine, services and screens still exist, since members
    // are destroyed only after this body has run.
    ~QuestFlowTest() override { container->Dispose(); }

    // Builds a quest on the "Normal" roadmap that pays 10 coins and no money. The callback refers
    // to the fixture, so the quest must not complete after the test has ended.
    std::shared_ptr<DailyQuestHardLevel> MakeQuest(int level) {
        DailyQuestRewardContainer reward;
        reward.AddCoins(10);
        auto made = std::make_shared<DailyQuestHardLevel>("Normal", level, reward);
        container->Inject(*made);
        made->AtachOnCompelteCallback([this] { ++saves; });
        return made;
    }
    void GoHome() {
        states
            ->GoToStateAsync<AppStateLevelLoading>(
                [](AppStateLevelLoading& s) { s.SetLastOpenedLevel().SetNextStateMenuHomeScreen(); })
            .Result();
        // Throws away the entries of getting home, so a test's first comparison starts with its
        // own steps.
        TakeSteps();
    }
    /// From the home screen into the quest's level, as its card does.
    void Play(const std::shared_ptr<DailyQuestHardLevel>& played) {
        // Only starts the move. The frames that follow let it finish, and the assertion then
        // catches a quest that would need longer. A failed assertion leaves this helper, not the
        // test that called it.
        auto started = played->GoToQuest();
        Frames(2);
        ASSERT_TRUE(started.IsCompleted());
        started.Result();
        ASSERT_TRUE(IsCurrent<AppStateQuestHardLevel>());
    }
    // Empties the vector itself and leaves the shared pointer alone, so all fakes go on writing to
    // the same journal. Calling it without using the result is the way to discard entries.
    Journal TakeSteps() { return std::exchange(*services.journal, {}); }
    template <class T>
    [[nodiscard]] bool IsCurrent() const {
        // Also false when there is no current state, as a dynamic cast of a null pointer gives
        // null.
        return dynamic_cast<T*>(states->Machine().CurrentState()) != nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame();
        }
    }
    float TimeScale() { return engine.GetTime().TimeScale(); }
};

TEST_F(QuestFlowTest, AQuestIsPlayedInHardModeOnItsOwnScreenAfterItsLevelLoadsBehindTheOverlay) {
    Play(quest);
    // Hard mode has to be set after the load, which creates the level, and before the overlay goes
    // down, so the player does not see the level without it.
    EXPECT_EQ(TakeSteps(), (Journal{"look.lastAvailable", "overlay.up", "controller.load(Normal,81)", "level.hard",
                                    "overlay.down", "screens.show(questPlay)"}));
    EXPECT_EQ(services.overlay->counter, 0);
    EXPECT_EQ(screens->play.context.Get(), controller->level.get()) << "the play screen follows the quest's level";
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(QuestFlowTest, EveryWinPaysTheRewardAndLeavesTheQuestCompleted) {
    // The wallet starts at 30 and each win adds 10, hence 40 and then 50. Both rounds use the same
    // quest, so the second shows that a completed one still pays.
    for (int coins : {40, 50}) {
        Play(quest);
        TakeSteps();
        controller->level->win.OnNext();
        Frames(2);
        ASSERT_TRUE(IsCurrent<AppStateQuestHardLevelWin>()) << coins;
        EXPECT_EQ(TakeSteps(), (Journal{"ads.interstitial", "reaction.cat(Happy)", "screens.show(reward)"}));
        EXPECT_EQ(wallet->coins.Value(), coins);
        EXPECT_EQ(wallet->money.Value(), 5);
        EXPECT_TRUE(quest->IsCompleted());
        EXPECT_EQ(saves, coins == 40 ? 1 : 2) << "the quest list is saved on each win";
        EXPECT_EQ(screens->reward.coins, 10);
        // The field started at -1, so this shows that the state passed on a money reward of zero.
        EXPECT_EQ(screens->reward.money, 0);
        EXPECT_EQ(TimeScale(), 1) << "the level goes on behind the reward";

        screens->reward.back.OnNext();
        Frames(2);
        EXPECT_TRUE(IsCurrent<AppStateMenu>());
        // Going home loads the last opened level again, behind the overlay, and shows the home
        // screen at once, since the overlay hides the change.
        EXPECT_EQ(TakeSteps(), (Journal{"overlay.up", "controller.loadLastOpened", "reaction.cat(Normal)",
                                        "screens.show(home,instantly)", "overlay.down"}));
        EXPECT_EQ(TimeScale(), 0);
    }
}

TEST_F(QuestFlowTest, ALossOffersRatinglessRetryInPlaceStillInHardMode) {
    // Young mode changes only the cat's face after a loss. The second round also shows that a
    // quest can be played again after being lost and left.
    for (bool young : {false, true}) {
        services.young->young.SetValue(young);
        Play(quest);
        TakeSteps();
        // Reset in each round, since the screen object is reused and would still hold the false
        // from the round before.
        screens->lose.rating = true;
        controller->level->lose.OnNext();
        Frames(2);
        ASSERT_TRUE(IsCurrent<AppStateQuestHardLevelLose>());
        EXPECT_EQ(TakeSteps(), (Journal{"ads.interstitial", young ? "reaction.cat(SadYoung)" : "reaction.cat(Sad)",
                                        "screens.show(questLose)"}));
        EXPECT_FALSE(screens->lose.rating) << "no user level to rate after a quest";
        EXPECT_EQ(TimeScale(), 0) << "the lost level stands still";

        // Holds on to the lost level so that the retry can be shown to use the same object. A load
        // would have put a new one in the controller.
        auto lost = controller->level;
        screens->lose.retry.OnNext();
        Frames(2);
        ASSERT_TRUE(IsCurrent<AppStateQuestHardLevel>());
        EXPECT_EQ(TakeSteps(), (Journal{"level.restart", "screens.show(questPlay)"}))
            << "the same level again, at once: no overlay, no load, hard mode kept";
        EXPECT_EQ(controller->level, lost);
        EXPECT_EQ(TimeScale(), 1);

        // A second loss after the retry has to lead to the lose state again, from which the back
        // button goes home.
        controller->level->lose.OnNext();
        Frames(2);
        screens->lose.back.OnNext();
        Frames(2);
        EXPECT_TRUE(IsCurrent<AppStateMenu>());
        TakeSteps();
    }
}

TEST_F(QuestFlowTest, LeavingAStateEndsItsSubscriptionsSoALaterQuestAnswersOnce) {
    Play(quest);
    // Keeps the level alive and reachable, as returning to the menu loads another one in its
    // place.
    auto firstLevel = controller->level;
    screens->play.back.OnNext();
    Frames(2);
    ASSERT_TRUE(IsCurrent<AppStateMenu>());
    TakeSteps();

    // The old level's end and the old screens' buttons reach nobody any more.
    firstLevel->win.OnNext();
    screens->reward.back.OnNext();
    screens->lose.retry.OnNext();
    Frames(2);
    EXPECT_TRUE(IsCurrent<AppStateMenu>());
    EXPECT_TRUE(TakeSteps().empty());

    // A second quest on the same screen objects. If the first visit had left handlers on them, the
    // presses below would be answered more than once.
    Play(MakeQuest(82));
    controller->level->win.OnNext();
    controller->level->lose.OnNext();  // the second end of the frame is dropped
    Frames(2);
    ASSERT_TRUE(IsCurrent<AppStateQuestHardLevelWin>());
    TakeSteps();
    screens->reward.back.OnNext();
    Frames(2);
    auto steps = TakeSteps();
    // Two handlers on the back button would each send the player home and so load the last level
    // twice.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "controller.loadLastOpened"), 1) << "one handler per press";
    // 30 plus a single reward of 10: neither the first level's late win nor the loss in the same
    // frame changed the payment.
    EXPECT_EQ(wallet->coins.Value(), 40);
}

TEST_F(QuestFlowTest, AGameLeftForTheMenuIsNotEndedByAQuestPlayedMeanwhile) {
    // Enters the ordinary game and leaves it for the menu without ending it, so the in-game state
    // has been active once before the quest begins.
    states->GoToStateAsync<AppStateInGame>().Result();
    states->GoToStateAsync<AppStateMenu>([](AppStateMenu& s) { s.SetTargetScreen<IHomeScreen>(nullptr, false); })
        .Result();
    Play(quest);
    controller->level->win.OnNext();
    Frames(2);
    ASSERT_TRUE(IsCurrent<AppStateQuestHardLevelWin>());
    screens->reward.back.OnNext();
    Frames(2);
    ASSERT_TRUE(IsCurrent<AppStateMenu>());

    // Enters the same in-game state object again. Had it kept the quest's win from the time it was
    // not active, it would move on to a win within the next frames.
    states->GoToStateAsync<AppStateInGame>().Result();  // the home screen's play button
    Frames(3);
    EXPECT_TRUE(IsCurrent<AppStateInGame>()) << "the quest's win is no win of the game left";
}

}  // namespace
}  // namespace lv
