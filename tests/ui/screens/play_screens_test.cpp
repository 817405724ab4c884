/*
 * Drives the play, level-complete and level-lost screens against fake services and checks what the
 * player sees and what the services were asked to do. A test describes a scene as JSON; Open loads
 * it, injects the fakes and initialises the screen, and after Show the presses go straight to the
 * buttons. Results are read back from labels, scene objects and the fakes' logs and counters. The
 * container only borrows the fakes from the fixture, so a test can change an answer between two
 * presses. The last test leaves Open aside and lets the scene's own installer supply the services.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/pointer.h"
#include "harness/ui/ui_scene_installer.h"
#include "support/scene_json.h"
#include "ui/screens/play/play_screens.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

// ---- Fakes of the services the screens talk to ----

struct Requests final : IScreenStateRequests {
    // Accepted requests in call order. A refused one leaves no entry, so an unchanged log is how
    // the tests see that a press was dropped.
    std::vector<std::string> log;
    bool busy = false;  // a transition is running
    // Turns a request into short text that a test can compare: NextLevel with Level gives
    // "next/play". A mode other than NextLevel reads "same", and a target that is neither Level
    // nor MenuHomeScreen reads "/shop".
    static std::string Name(LevelLoadingMode mode, LevelLoadingNextState next) {
        std::string text = mode == LevelLoadingMode::NextLevel ? "next" : "same";
        return text + (next == LevelLoadingNextState::Level            ? "/play"
                       : next == LevelLoadingNextState::MenuHomeScreen ? "/home"
                                                                       : "/shop");
    }
    // The variant that fails by exception. The throw happens inside a coroutine body, so it goes
    // to the promise of the returned task, and the log line after it is skipped. The Try variants
    // below report the same state as a false result instead.
    eng::Task<> GoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) override {
        if (busy) {
            throw eng::Error("in transition");
        }
        log.push_back("loading " + Name(mode, next));
        co_return;
    }
    // Writes the same log text as the throwing variant, so the expectations hold whichever of the
    // two a screen calls.
    eng::Task<bool> TryGoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) override {
        if (!busy) {
            log.push_back("loading " + Name(mode, next));
        }
        return eng::FromResult(!busy);
    }
    eng::Task<bool> TryGoToMenuHomeAsync() override {
        if (!busy) {
            log.push_back("menu home");
        }
        return eng::FromResult(!busy);
    }
    // Logged apart from the level-loading requests: the lose screen's retry is expected here,
    // while the play screen's retry goes to the level controller and leaves this log empty.
    eng::Task<bool> TryRestartInGameAsync() override {
        if (!busy) {
            log.push_back("in game restart");
        }
        return eng::FromResult(!busy);
    }
};

// Answers a rewarded video at once with whatever the test last put in answer. The tag is recorded
// before the answer is given, so failed and unavailable videos are counted in tags as well.
struct Ads final : IAdvertisementService {
    AdvertisementStatus answer = AdvertisementStatus::Completed;
    std::vector<std::string> tags;
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowBanner() override {}
    void HideBanner() override {}
    eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) override {
        tags.push_back(tag);
        return eng::FromResult(answer);
    }
    eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() override {
        return eng::FromResult(AdvertisementStatus::Completed);
    }
};

// Keeps every sound in the order played, which lets a test check both the first sound of a screen
// and the number of button clicks.
struct Sounds final : ISoundService {
    std::vector<SoundType> played;
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void PlayOneShortSound(SoundType sound) override { played.push_back(sound); }
};

struct Messages final : IPopupMessageService {
    std::vector<std::pair<std::string, PopupMessageType>> shown;
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowMessage(const std::string& text, PopupMessageType type) override { shown.emplace_back(text, type); }
};

// Starts in the state of a level whose hint is not bought yet: the button is wanted and the
// display is not. Unlocking flips both properties, so a screen that observes them is notified
// during the call itself.
struct Hints final : ILevelHintService {
    int unlocks = 0;
    eng::ReactiveProperty<bool> display{false};
    eng::ReactiveProperty<bool> button{true};
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<bool>& NeedsLevelDisplay() override { return display; }
    eng::ReactiveProperty<bool>& NeedsButton() override { return button; }
    void UnlockOnCurrentLevel() override {
        ++unlocks;
        button.SetValue(false);
        display.SetValue(true);
    }
};

// A level whose ink and timer the test moves by hand. Win and lose share one subject that is never
// fired here, so the level does not end by itself.
struct Context final : eng::Managed, IMainLevelContext {
    eng::ReactiveProperty<float> ink{1};
    eng::ReactiveProperty<int> timer{7};
    eng::ReactiveProperty<int> stars;
    eng::Subject<> none;
    std::string message;
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> ShowAsync() override { return eng::CompletedTask(); }
    eng::Task<> HideAsync() override { return eng::CompletedTask(); }
    void Restart() override {}
    const eng::IObservable<>& OnLose() const override { return none; }
    const eng::IObservable<>& OnWin() const override { return none; }
    const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override { return ink; }
    const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return stars; }
    const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return timer; }
    const std::string& LevelMessage() const override { return message; }
    void SetHardMode() override {}
};

// Stands for a loaded level 5 with three stars. Restart and skip only count calls; the level
// number stays at 5 after a skip, which lets a test skip the same level twice.
struct Controller final : ILevelController {
    eng::ReactiveProperty<std::string> roadmap{std::string("Normal")};
    eng::ReactiveProperty<int> level{5};
    eng::ReactiveProperty<LevelCompletionStatus> status{LevelCompletionStatus::ThreeStars};
    eng::ReactiveProperty<int> attempts;
    eng::Subject<> win, lose;
    eng::Subject<int> skip;
    // The controller owns the context and hands out a reference to it, so a test that changes ink
    // or timer here changes what the screen is watching.
    std::shared_ptr<Context> context = std::make_shared<Context>();
    int restarts = 0;
    int skips = 0;
    const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override { return roadmap; }
    const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return level; }
    const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override { return status; }
    const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return attempts; }
    const eng::IObservable<>& OnLevelWin() const override { return win; }
    const eng::IObservable<>& OnLevelLose() const override { return lose; }
    const eng::IObservable<int>& OnLevelSkip() const override { return skip; }
    eng::Ref<ILevelContext> CurrentLevelContext() const override { return eng::Ref<ILevelContext>::To(*context); }
    eng::Task<> LoadLastOpenedLevel() override { return eng::CompletedTask(); }
    eng::Task<> LoadLevel(std::string, int) override { return eng::CompletedTask(); }
    eng::Task<> LoadNextLevel() override { return eng::CompletedTask(); }
    eng::Task<> UnloadLevel() override { return eng::CompletedTask(); }
    void RestartLevel() override { ++restarts; }
    void SkipLevel() override { ++skips; }
};

// Money and coins start at different values, 120 and 9, so a label bound to the wrong one shows up
// in the text comparison.
struct Wallet final : IMoneyService {
    eng::ReactiveProperty<int> money{120};
    eng::ReactiveProperty<int> coins{9};
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<int>& CurrentMoney() override { return money; }
    eng::ReactiveProperty<int>& CurrentCoins() override { return coins; }
};

// Models a reward that has been paid once already: total is what the wallet received, and doubling
// pays the same amount again.
struct Reward final : IRewardService {
    // Has to be set before DoubleAndClaimReward runs, which dereferences it; the fixture does so
    // in SetUp.
    Wallet* wallet = nullptr;
    int total = 20;
    int doubles = 0;
    int TotalCurrentReward() const override { return total; }
    void GenerateAndClaimReward(int, int, const std::string&) override {}
    void DoubleAndClaimReward() override {
        ++doubles;
        // Pay first, double second. With 120 in the wallet and a total of 20 this gives 140 and a
        // new total of 40; in the other order the wallet would receive 40 and end at 160.
        wallet->money.SetValue(wallet->money.Value() + total);
        total *= 2;
    }
};

// Remembers statuses by level index alone and ignores the roadmap name. A level that was never
// stored reads as ZeroStars, and reading does not add an entry, so an empty map proves that
// nothing was written.
struct Statuses final : ILevelsStatusService {
    std::map<int, LevelCompletionStatus> stored;
    eng::ReactiveProperty<int> counter;
    const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string&) override { return counter; }
    const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(const std::string&) override { return counter; }
    void SetLevelStatus(const std::string&, int level, LevelCompletionStatus status) override {
        stored[level] = status;
    }
    LevelCompletionStatus GetLevelStatus(const std::string&, int level) override {
        return stored.contains(level) ? stored[level] : LevelCompletionStatus::ZeroStars;
    }
};

// ---- Scenes ----

using test::Obj;
using test::ScreenScene;
using test::TextObj;
std::string ButtonObj(const std::string& name) {
    return Obj(name, R"({"type": "Button"})");
}
// Builds one star inside its own slot. The slot stays put while the star moves, which gives the
// restart check a position to compare with. The drop takes 0.1 s up and 0.2 s down, and its
// targets, Up and Down, have to exist in the scene that uses this.
std::string Star(int i) {
    std::string n = std::to_string(i);
    return Obj("Slot" + n, "",
               Obj("Star" + n,
                   R"({"type": "CanvasGroup"}, {"type": "DropElementUI", "upPosition": "Root/Panel/Up",
                       "durationMoveToUp": 0.1, "endPosition": "Root/Panel/Down", "durationMoveToEnd": 0.2,
                       "canvasGroup": "."})"));
}

// Owns the fakes, the container and the scene for one test. GoogleTest builds a new fixture for
// each test, so logs and counters start empty.
class PlayScreensTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        RegisterPlayScreenComponents(registry);
        RegisterScreenHarnessComponents(registry);
    }
    void SetUp() override {
        UiTest::SetUp();
        // Links the two fakes before a test can double a reward.
        reward.wallet = &wallet;
        // The files are written before Start. The tests rely on these texts: "Level" becomes
        // "Level 5" on the labels, and the other one is the message expected when no video is
        // loaded. The coin template is the icon that the win scene names.
        Write("locale/en.json", R"({"level": "Level", "ads_not_loaded": "No video right now"})");
        Write("templates/coin.json", R"({"name": "Coin", "components": [{"type": "RectTransform"}]})");
        Start();
    }
    void TearDown() override {
        // Releases the container before the base fixture is torn down, the reverse of the order in
        // which they came up.
        scope.reset();
        UiTest::TearDown();
    }
    /// Loads the scene and injects its screen as the scene's scope would, then initialises it.
    template <class T>
    eng::Ref<T> Open(const std::string& json) {
        eng::ContainerBuilder builder(nullptr);
        // The deleters do nothing because the fakes are members of the fixture; a normal
        // shared_ptr would try to delete them. The same holds for the registrations below.
        builder.RegisterInstance(std::shared_ptr<IScreenStateRequests>(&requests, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<IAdvertisementService>(&ads, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<ISoundService>(&sounds, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<IPopupMessageService>(&messages, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<ILevelHintService>(&hints, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<ILevelController>(&controller, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<IMoneyService>(&wallet, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<IRewardService>(&reward, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<ILevelsStatusService>(&statuses, [](auto*) {}));
        scope = builder.Build();
        scene = Load(json);
        // Injection comes before Initialize, so the services are in place when the screen starts.
        // The screen is expected on the first root object, which is also where the path helpers
        // begin.
        scope->InjectHierarchy(*scene->Roots()[0]);
        auto screen = scene->Roots()[0]->GetComponent<T>();
        Finish(screen->Initialize());
        return screen;
    }
    eng::Ref<eng::Button> ButtonAt(const std::string& path) {
        return scene->Roots()[0]->Find("Panel/" + path)->GetComponent<eng::Button>();
    }
    std::string TextAt(const std::string& path) {
        return scene->Roots()[0]->Find("Panel/" + path)->GetComponent<eng::Text>()->GetText();
    }
    // Calls the button's click handler directly with default event data, so the test needs no
    // pointer position or layout. The scene has to be opened first.
    void Click(const std::string& path) { ButtonAt(path)->OnPointerClick(eng::PointerEventData{}); }
    // Counts the click clip alone. Other sounds a screen plays, such as the lose sound, do not
    // disturb the totals.
    int Clicks() const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), SoundType::ClickButtonClip));
    }

    Requests requests;
    Ads ads;
    Sounds sounds;
    Messages messages;
    Hints hints;
    Controller controller;
    Wallet wallet;
    Reward reward;
    Statuses statuses;
    // Declared after the fakes, and members are destroyed in reverse order. The scene and the
    // container therefore go first and do not outlive the objects they borrow; moving these two
    // above the fakes would break that.
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::Scene> scene;
};

// ---- Play screen ----

std::string PlayScene() {
    // The paths in the component JSON must match the objects listed after it. Up and Down are
    // empty markers that the stars use as targets of their drop.
    return ScreenScene(
        R"({"type": "MainPlayScreen", "animatedUiPanel": "Root", "levelIndicator": "Root/Panel/Level",
            "retryButton": "Root/Panel/Retry", "levelsButton": "Root/Panel/Levels", "tipButton": "Root/Panel/Tip",
            "timerText": "Root/Panel/Timer", "drawingResourceSlider": "Root/Panel/Ink",
            "starsIndicator": "Root/Panel/Stars"})",
        TextObj("Level") + "," + ButtonObj("Retry") + "," + ButtonObj("Levels") + "," + ButtonObj("Tip") + "," +
            TextObj("Timer") + "," + Obj("Ink", R"({"type": "Slider"})") + "," + Obj("Up") + "," + Obj("Down") + "," +
            Obj("Stars",
                R"({"type": "StarsIndicator", "star1": "Root/Panel/Stars/Slot1/Star1",
                    "star2": "Root/Panel/Stars/Slot2/Star2", "star3": "Root/Panel/Stars/Slot3/Star3"})",
                Star(1) + "," + Star(2) + "," + Star(3)));
}

TEST_F(PlayScreensTest, PlayScreenFollowsInkAndCountdownOfTheLevelAndDropsStarsInOrder) {
    auto screen = Open<MainPlayScreen>(PlayScene());
    auto& context = *controller.context;
    // Set before Show and different from the default of 1, so the slider check proves that the
    // screen takes over the current value and not only later changes.
    context.ink.SetValue(0.8f);
    Finish(screen->Show(true));
    EXPECT_EQ(TextAt("Level"), "Level 5");
    EXPECT_EQ(TextAt("Timer"), "7");
    auto slider = scene->Roots()[0]->Find("Panel/Ink")->GetComponent<eng::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    context.timer.SetValue(3);
    EXPECT_EQ(TextAt("Timer"), "3");

    auto stars = scene->Roots()[0]->Find("Panel/Stars")->GetComponent<StarsIndicator>();
    // The band edges themselves drop nothing; each star drops at the first value below its edge.
    struct Step {
        float ink;
        bool star1, star2, star3;
    };
    // The ink only falls and the drops add up: 0.65 takes star 3, 0.32 takes star 2, and -0.01
    // takes star 1, so exactly 0 still leaves one star. No frame runs inside the loop, which means
    // IsDropped has to change with the value and not at the end of the animation.
    for (Step step :
         {Step{0.66f, false, false, false}, Step{0.65f, false, false, true}, Step{0.33f, false, false, true},
          Step{0.32f, false, true, true}, Step{0.0f, false, true, true}, Step{-0.01f, true, true, true}}) {
        context.ink.SetValue(step.ink);
        // The ink may go below zero while the slider stops at its lower end: -0.01 is shown as 0.
        EXPECT_FLOAT_EQ(slider->Value(), std::max(step.ink, 0.0f));
        EXPECT_EQ(stars->IsDropped(1), step.star1) << step.ink;
        EXPECT_EQ(stars->IsDropped(2), step.star2) << step.ink;
        EXPECT_EQ(stars->IsDropped(3), step.star3) << step.ink;
    }
    // A restart in the middle of a drop: every star back, opaque, at its slot.
    Frame(0.1);
    auto star3 = scene->Roots()[0]->Find("Panel/Stars/Slot3/Star3");
    // Only 0.1 s of the 0.3 s drop has passed, so the stars are still moving when full ink calls
    // them back.
    context.ink.SetValue(1);
    EXPECT_FALSE(stars->IsDropped(1) || stars->IsDropped(2) || stars->IsDropped(3));
    EXPECT_FLOAT_EQ(star3->GetComponent<eng::CanvasGroup>()->Alpha(), 1);
    auto slot = scene->Roots()[0]->Find("Panel/Stars/Slot3")->GetTransform().Position();
    EXPECT_FLOAT_EQ(star3->GetTransform().Position().x, slot.x);
    EXPECT_FLOAT_EQ(star3->GetTransform().Position().y, slot.y);
    // Half a second is longer than a whole drop. If the cancelled animation were still running, it
    // would have changed the alpha by now.
    Play(0.5);
    EXPECT_FLOAT_EQ(star3->GetComponent<eng::CanvasGroup>()->Alpha(), 1);
}

TEST_F(PlayScreensTest, PlayScreenButtonsRestartGoHomeAndBuyTheHintOncePerShow) {
    auto screen = Open<MainPlayScreen>(PlayScene());
    Finish(screen->Show(true));
    // One show and hide before the real one. A subscription left over from the first show would
    // make the next Retry restart the level twice.
    Finish(screen->Hide(true));
    Click("Retry");  // hidden: nothing listens
    EXPECT_EQ(controller.restarts, 0);
    Finish(screen->Show(true));
    Click("Retry");
    EXPECT_EQ(controller.restarts, 1);  // one subscription per show
    EXPECT_TRUE(requests.log.empty());
    Click("Levels");
    // Only the transition fake is asked to leave; the restart above went to the controller and
    // wrote nothing here.
    EXPECT_EQ(requests.log, std::vector<std::string>{"menu home"});
    requests.busy = true;
    Click("Levels");  // dropped during a transition
    EXPECT_EQ(requests.log.size(), 1u);

    // Without a video the hint stays locked and the player gets the localised text in red.
    ads.answer = AdvertisementStatus::NotLoaded;
    Click("Tip");
    EXPECT_EQ(hints.unlocks, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], std::make_pair(std::string("No video right now"), PopupMessageType::Red));
    ads.answer = AdvertisementStatus::Completed;
    // The same button works again after the failed attempt. The message list is not cleared, but
    // the tag list must now hold both tries.
    Click("Tip");
    EXPECT_EQ(hints.unlocks, 1);
    EXPECT_EQ(ads.tags, (std::vector<std::string>{"showHintButton", "showHintButton"}));
    // Retry once, Levels twice and Tip twice. The press that is refused during a transition still
    // clicks, while the one on the hidden screen does not.
    EXPECT_EQ(Clicks(), 5);
}

// ---- Level-complete screen ----

std::string WinScene() {
    // The icons fly from From to the Money label, with seven of them at most and 0.05 s between
    // spawns. Each completion star names its own object as the end of its flight.
    return ScreenScene(
        R"({"type": "WinScreen", "animatedUiPanel": "Root", "levelNumber": "Root/Panel/Level",
            "backButton": "Root/Panel/Back", "hatShopButton": "Root/Panel/Shop", "moneyIndicator": "Root/Panel/Money",
            "coinsIndicator": "Root/Panel/Coins", "moneyIcon": "templates/coin", "countElements": 7,
            "collectableElementsUI": "Root/Panel/Flight", "startPosition": "Root/Panel/From",
            "endPosition": "Root/Panel/Money", "collectedMoney": "Root/Panel/Earned",
            "collectedButton": "Root/Panel/Collect", "doubleCollectedButton": "Root/Panel/Double",
            "retryFirstCompleteButton": "Root/Panel/Retry1", "nextLevelButton": "Root/Panel/Next",
            "retrySecondCompleteButton": "Root/Panel/Retry2",
            "stars": ["Root/Panel/S1", "Root/Panel/S2", "Root/Panel/S3"]})",
        TextObj("Level") + "," + ButtonObj("Back") + "," + ButtonObj("Shop") + "," + TextObj("Money") + "," +
            TextObj("Coins") + "," + TextObj("Earned") + "," + Obj("From") + "," +
            Obj("Flight", R"({"type": "CollectableElementsUI", "deltaSpawnDuration": 0.05, "sleepDuration": 0.2})") +
            "," + ButtonObj("Collect") + "," + ButtonObj("Double") + "," + ButtonObj("Retry1") + "," +
            ButtonObj("Next") + "," + ButtonObj("Retry2") + "," +
            Obj("S1",
                R"({"type": "LevelCompletionStar", "spawnPosition": "Root/Panel/From", "endPosition": "Root/Panel/S1"})") +
            "," +
            Obj("S2",
                R"({"type": "LevelCompletionStar", "spawnPosition": "Root/Panel/From", "endPosition": "Root/Panel/S2"})") +
            "," +
            Obj("S3",
                R"({"type": "LevelCompletionStar", "spawnPosition": "Root/Panel/From", "endPosition": "Root/Panel/S3"})"));
}

// One reward and each text the money label shows on the way, the starting one included.
struct FlightCase {
    int reward;
    std::vector<std::string> labels;
};

// Adds a parameter to the fixture, so one test body runs once for each reward in the list below.
class WinFlightTest : public PlayScreensTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(WinFlightTest, MoneyCountsUpIconByIconToTheExactTotalThenPausesAndLoadsTheNextLevel) {
    reward.total = GetParam().reward;
    // The label must start at the wallet minus the reward. For a reward of 20 the wallet holds 120
    // and the screen opens at 100, whatever the reward is.
    wallet.money.SetValue(100 + reward.total);  // the reward is in the wallet already
    auto screen = Open<WinScreen>(WinScene());
    Finish(screen->Show(true));
    EXPECT_EQ(TextAt("Money"), "100");
    EXPECT_EQ(TextAt("Coins"), "9");
    EXPECT_EQ(TextAt("Earned"), std::to_string(reward.total));
    EXPECT_EQ(TextAt("Level"), "Level 5");

    int arrived = 0;
    auto arrivals = scene->Roots()[0]
                        ->Find("Panel/Flight")
                        ->GetComponent<CollectableElementsUI>()
                        ->OnCollectElement()
                        .Subscribe([&] { ++arrived; });
    Click("Collect");
    // With a reward of 0 there is no flight to block the buttons, so the second press is made only
    // when icons are on their way.
    if (reward.total >= 1) {
        Click("Next");  // blocked while collecting: no sound, no second request
    }
    EXPECT_EQ(Clicks(), 1);
    std::vector<std::string> labels{TextAt("Money")};
    double seconds = 0;
    // Time of the last label change. It stays at -1 when no icon lands, and the checks that use it
    // are skipped in that case.
    double lastIcon = -1;
    // Runs frame by frame until the request for the next level arrives. The limit of 10 simulated
    // seconds ends the loop if it never does, and the log check below then fails.
    while (requests.log.empty() && seconds < 10) {
        Frame(1.0 / 60);
        seconds += 1.0 / 60;
        // Records changes only. Two icons landing in one frame would leave a single label, so the
        // exact list also proves that they land apart; the spawn gap of 0.05 s is three frames
        // long.
        if (TextAt("Money") != labels.back()) {
            labels.push_back(TextAt("Money"));
            lastIcon = seconds;
        }
    }
    EXPECT_EQ(labels, GetParam().labels);
    // The first label is there before any icon lands, hence the minus one: 20 gives eight labels
    // and seven events.
    EXPECT_EQ(arrived, static_cast<int>(labels.size()) - 1) << "one event for each icon that lands";
    ASSERT_EQ(requests.log, std::vector<std::string>{"loading next/play"});
    if (reward.total >= 1) {
        EXPECT_LT(lastIcon, 1.5);                    // the money arrives within a second and a half
        // The tolerance equals three frames of 1/60 s.
        EXPECT_NEAR(seconds - lastIcon, 0.5, 0.05);  // then the 500 ms pause
        EXPECT_FALSE(ButtonAt("Retry1")->IsInteractable());
    } else {
        EXPECT_LT(seconds, 0.05);  // no icons, no pause
        EXPECT_TRUE(ButtonAt("Retry1")->IsInteractable());
    }
    EXPECT_FALSE(screen->Blocked());
}

// The amount is split over at most seven icons, and the last one brings the remainder. 20 / 7
// gives 2, so six icons add 12 and the seventh adds 8, from 112 to 120. A reward of 3 sends three
// icons of 1, and 0 sends none.
INSTANTIATE_TEST_SUITE_P(Rewards, WinFlightTest,
                         ::testing::Values(FlightCase{0, {"100"}}, FlightCase{3, {"100", "101", "102", "103"}},
                                           FlightCase{20, {"100", "102", "104", "106", "108", "110", "112", "120"}}));

TEST_F(PlayScreensTest, DoubleRewardIsPaidOnlyForACompletedVideo) {
    wallet.money.SetValue(120);
    auto screen = Open<WinScreen>(WinScene());
    Finish(screen->Show(true));
    // Both answers that are not a completed video must behave alike: no payment, one message each,
    // and buttons that respond again.
    for (auto answer : {AdvertisementStatus::NotLoaded, AdvertisementStatus::Failed}) {
        ads.answer = answer;
        Click("Double");
        EXPECT_EQ(reward.doubles, 0);
        EXPECT_EQ(wallet.money.Value(), 120);
        EXPECT_FALSE(screen->Blocked());  // the buttons work again
    }
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(requests.log.empty());

    ads.answer = AdvertisementStatus::Completed;
    Click("Double");
    EXPECT_EQ(reward.doubles, 1);
    EXPECT_EQ(wallet.money.Value(), 140);
    // The label shows the doubled total, 20 + 20, while the wallet grew by the second 20 only.
    EXPECT_EQ(TextAt("Earned"), "40");
    // Long enough for the flight and the pause after it, so the count has ended and the next level
    // has been requested.
    Play(2.5);
    EXPECT_EQ(TextAt("Money"), "140");
    EXPECT_EQ(requests.log, std::vector<std::string>{"loading next/play"});
    EXPECT_EQ(ads.tags.back(), "collectX2Button");
}

TEST_F(PlayScreensTest, WinScreenWaysOutAndAFailedRequestUnblocks) {
    // No reward means no icons, so each way out can be pressed without waiting for a flight.
    reward.total = 0;
    auto screen = Open<WinScreen>(WinScene());
    Finish(screen->Show(true));
    struct Way {
        std::string button, request;
    };
    for (const Way& way :
         {Way{"Back", "loading next/home"}, Way{"Shop", "loading next/shop"}, Way{"Retry1", "loading same/play"}}) {
        // Cleared before each press, so the comparison sees the request of this button alone.
        requests.log.clear();
        Click(way.button);
        Frame();
        EXPECT_EQ(requests.log, std::vector<std::string>{way.request}) << way.button;
    }
    requests.busy = true;
    Click("Next");
    Frame();
    EXPECT_FALSE(screen->Blocked());  // the player can press again
    requests.busy = false;
    requests.log.clear();
    // No frame runs between these two presses. The first is accepted and keeps the screen blocked,
    // so the second must not add a request.
    Click("Retry2");
    Click("Next");  // the screen is on its way out
    EXPECT_EQ(requests.log, std::vector<std::string>{"loading same/play"});
    EXPECT_TRUE(screen->Blocked());
}

TEST_F(PlayScreensTest, StarsOfTheWinFlyInOneByOneAndAHideResetsThemAll) {
    controller.status.SetValue(LevelCompletionStatus::TwoStars);
    auto screen = Open<WinScreen>(WinScene());
    auto star = [&](int i) { return scene->Roots()[0]->Find("Panel/S" + std::to_string(i)); };
    // Puts all three stars into their hidden state first. A star that is active later must then
    // have been brought in by the show.
    for (int i = 1; i <= 3; ++i) {
        star(i)->GetComponent<LevelCompletionStar>()->Hide();
    }
    Finish(screen->Show(true));
    Play(0.5);
    EXPECT_TRUE(star(1)->ActiveSelf());
    EXPECT_FALSE(star(2)->ActiveSelf());  // waits for the first
    Play(1.2);
    EXPECT_TRUE(star(2)->ActiveSelf());
    EXPECT_FLOAT_EQ(star(1)->GetTransform().LocalScale().x, 1);
    Play(2);
    // After 3.7 s in total the third star is still missing, because the level was won with two
    // stars.
    EXPECT_FALSE(star(3)->ActiveSelf());
    Finish(screen->Hide(true));
    // The third star is checked too, although it never flew in: hiding resets all of them to
    // inactive and scale 0, ready for the next show.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(star(i)->ActiveSelf());
        EXPECT_FLOAT_EQ(star(i)->GetTransform().LocalScale().x, 0);
    }
}

// ---- Level-lost screen ----

std::string LoseScene() {
    return ScreenScene(
        R"({"type": "LoseScreen", "animatedUiPanel": "Root", "skipButton": "Root/Panel/Skip",
            "retryButton": "Root/Panel/Retry", "shopButton": "Root/Panel/Shop", "backButton": "Root/Panel/Back",
            "levelNumberIndicator": "Root/Panel/Level", "moneyIndicator": "Root/Panel/Money",
            "coinsIndicator": "Root/Panel/Coins"})",
        ButtonObj("Skip") + "," + ButtonObj("Retry") + "," + ButtonObj("Shop") + "," + ButtonObj("Back") + "," +
            TextObj("Level") + "," + TextObj("Money") + "," + TextObj("Coins"));
}

TEST_F(PlayScreensTest, LoseScreenButtonsAskForTheirStates) {
    auto screen = Open<LoseScreen>(LoseScene());
    Finish(screen->Show(true));
    EXPECT_EQ(TextAt("Level"), "Level 5");
    EXPECT_EQ(TextAt("Money"), "120");
    EXPECT_EQ(TextAt("Coins"), "9");
    // The lose sound must be the very first one, before any button click.
    EXPECT_EQ(sounds.played.front(), SoundType::LoseSound);
    Click("Retry");
    Click("Shop");
    Click("Back");
    EXPECT_EQ(requests.log, (std::vector<std::string>{"in game restart", "loading next/shop", "loading next/home"}));
    EXPECT_TRUE(statuses.stored.empty());
    requests.busy = true;
    Click("Back");  // dropped: only the click sound
    EXPECT_EQ(requests.log.size(), 3u);
    // Retry, Shop and Back, plus the Back that was refused.
    EXPECT_EQ(Clicks(), 4);
}

TEST_F(PlayScreensTest, SkipCountsTheLevelWithOneStarUnlessWonAndOnlyAfterACompletedVideo) {
    auto screen = Open<LoseScreen>(LoseScene());
    Finish(screen->Show(true));
    // A failed video must change nothing except for one message: no skip, no stored status, no
    // request.
    ads.answer = AdvertisementStatus::Failed;
    Click("Skip");
    EXPECT_EQ(controller.skips, 0);
    EXPECT_TRUE(statuses.stored.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(requests.log.empty());

    ads.answer = AdvertisementStatus::Completed;
    Click("Skip");
    EXPECT_EQ(controller.skips, 1);
    // Levels are shown from 1 and stored from 0. Using at() makes the test fail when the entry is
    // missing, where the index operator would quietly create one.
    EXPECT_EQ(statuses.stored.at(4), LevelCompletionStatus::OneStar);  // level 5 is index 4
    EXPECT_EQ(requests.log, std::vector<std::string>{"loading next/play"});

    // The fake controller is still on level 5, so the second skip meets the same index with a
    // better result already stored.
    statuses.stored[4] = LevelCompletionStatus::ThreeStars;
    Click("Skip");
    EXPECT_EQ(statuses.stored.at(4), LevelCompletionStatus::ThreeStars);  // a won level keeps its stars
    EXPECT_EQ(ads.tags.back(), "skipLevelButton");
}

// ---- The screen scene's scope ----

/// The lose scene with its scope first and a stand-in level that exists only when the scene is opened alone.
std::string ScopedLoseScene() {
    // Inserts two objects right after the first opening bracket of the scene text, which must
    // therefore be the one that starts the object list. The inserted text ends with a comma,
    // because the screen's root follows it.
    auto scene = LoseScene();
    auto objects = scene.find('[') + 1;
    return scene.substr(0, objects) +
           R"({"name": "Scope", "components": [{"type": "UISceneInstaller", "uiScreen": "/Root",
                                                "testModeObjects": "/TestLevel"}]},
              {"name": "TestLevel", "components": [{"type": "TestMainLevelContext", "level": 7}]},)" +
           scene.substr(objects);
}

TEST_F(PlayScreensTest, ScreenSceneOpenedAloneShowsItselfWithStandInsAndUnderTheAppUsesTheAppsServices) {
    {
        // No outer container exists in this half. Initialize and Show are not called here either,
        // so what appears after half a second is the work of the scene itself.
        auto alone = Load(ScopedLoseScene());
        Play(0.5);
        auto root = alone->Find("Root");
        EXPECT_EQ(root->Find("Panel/Money")->GetComponent<eng::Text>()->GetText(), "140");  // the stand-in wallet
        EXPECT_EQ(root->Find("Panel/Level")->GetComponent<eng::Text>()->GetText(), "Level 7");
        EXPECT_TRUE(root->Find("Panel")->ActiveSelf());  // shown by its entry point
        EXPECT_TRUE(alone->Find("TestLevel")->ActiveSelf());
        // The first copy is unloaded and a frame is run before the same scene is loaded again, so
        // the two copies do not exist side by side.
        engine->GetWorld().UnloadScene(alone);
        Frame();
    }
    eng::ContainerBuilder builder(nullptr);
    builder.RegisterInstance(std::shared_ptr<IScreenStateRequests>(&requests, [](auto*) {}));
    builder.RegisterInstance(std::shared_ptr<IAdvertisementService>(&ads, [](auto*) {}));
    builder.RegisterInstance(std::shared_ptr<ISoundService>(&sounds, [](auto*) {}));
    builder.RegisterInstance(std::shared_ptr<IPopupMessageService>(&messages, [](auto*) {}));
    builder.RegisterInstance(std::shared_ptr<ILevelController>(&controller, [](auto*) {}));
    builder.RegisterInstance(std::shared_ptr<IMoneyService>(&wallet, [](auto*) {}));
    builder.RegisterInstance(std::shared_ptr<ILevelsStatusService>(&statuses, [](auto*) {}));
    auto app = builder.Build();
    // Has to be taken before Load, since the scene's scope picks its parent while loading, and it
    // is held to the end of the test. The name is legal: override is a keyword only in certain
    // places of a declaration.
    auto override = app->OverrideParent();
    scene = Load(ScopedLoseScene());
    EXPECT_FALSE(scene->Find("TestLevel")->ActiveSelf());
    EXPECT_FALSE(scene->Find("Scope")->GetComponent<UISceneInstaller>()->IsTestMode());
    auto screen = scene->Find("Root")->GetComponent<LoseScreen>();
    // Under an application container the test initialises and shows the screen itself, as the
    // screen's owner would.
    Finish(screen->Initialize());
    Finish(screen->Show(true));
    auto root = scene->Find("Root");
    EXPECT_EQ(root->Find("Panel/Money")->GetComponent<eng::Text>()->GetText(), "120");  // the application's wallet
    // Goes through Find because the Click helper starts at the first root, which in this scene is
    // the Scope object and not the screen.
    root->Find("Panel/Back")->GetComponent<eng::Button>()->OnPointerClick(eng::PointerEventData{});
    EXPECT_EQ(requests.log, std::vector<std::string>{"loading next/home"});
}

}  // namespace
}  // namespace lv
