/*
 * Checks the gameplay, reward and lose screens used for user levels. These screens report presses
 * through observables such as OnBack and OnRetry, so the container holds just a sound recorder and
 * a wallet, and each test counts events in local variables. Open loads a JSON scene, injects those
 * two and initialises the screen; the level and the rewards are then handed over by setters. Most
 * checks concern the time from Show to Hide: what is followed while the screen is visible, and
 * that showing it again does not double a press.
 */
#include "ui/screens/play/user_level_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/scene_json.h"
#include "ui/screens/play/play_screens.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

// A level that the test moves by hand. It differs from a real one in that Restart only counts, and
// win and lose share a subject that is never fired here.
struct Level final : IMainLevelContext, eng::Managed {
    eng::ReactiveProperty<float> ink{1};
    eng::ReactiveProperty<int> timer{15};
    eng::ReactiveProperty<int> stars;
    eng::Subject<> none;
    std::string message;
    int restarts = 0;
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> ShowAsync() override { return eng::CompletedTask(); }
    eng::Task<> HideAsync() override { return eng::CompletedTask(); }
    void Restart() override { ++restarts; }
    const eng::IObservable<>& OnLose() const override { return none; }
    const eng::IObservable<>& OnWin() const override { return none; }
    const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override { return ink; }
    const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return stars; }
    const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return timer; }
    const std::string& LevelMessage() const override { return message; }
    void SetHardMode() override {}
};

using test::Obj;
using test::ScreenScene;
using test::TextObj;
// Adds an Image beside the Button. The lose scene names the same object both as a rating button
// and as its indicator.
std::string ButtonObj(const std::string& name) {
    return Obj(name, R"({"type": "Image"}, {"type": "Button"})");
}
class UserLevelScreensTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override { RegisterPlayScreenComponents(registry); }
    void SetUp() override {
        UiTest::SetUp();
        Start();
    }
    void TearDown() override {
        // The scene goes first, because its objects were injected from the container; the base
        // fixture comes last.
        scene.reset();
        scope.reset();
        UiTest::TearDown();
    }
    template <class T>
    eng::Ref<T> Open(const std::string& json) {
        eng::ContainerBuilder builder(nullptr);
        // Lends the fixture's recorders to the container. The empty deleters keep shared_ptr from
        // deleting members it does not own.
        builder.RegisterInstance(std::shared_ptr<ISoundService>(&sounds, [](auto*) {}));
        builder.RegisterInstance(std::shared_ptr<IMoneyService>(&wallet, [](auto*) {}));
        scope = builder.Build();
        scene = Load(json);
        scope->InjectHierarchy(*scene->Roots()[0]);
        auto screen = scene->Roots()[0]->GetComponent<T>();
        Finish(screen->Initialize());
        return screen;
    }
    // The path starts below the Panel of the first root and must name an existing object, since
    // the result is dereferenced at once.
    eng::GameObject& At(const std::string& path) { return *scene->Roots()[0]->Find("Panel/" + path); }
    void Click(const std::string& path) { At(path).GetComponent<eng::Button>()->OnPointerClick({}); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<eng::Text>()->GetText(); }
    int Clicks() const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), SoundType::ClickButtonClip));
    }

    test::RecordingSounds sounds;
    test::RecordingWallet wallet;
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::Scene> scene;
};

TEST_F(UserLevelScreensTest, ThePlayScreenFollowsTheGivenLevelFromShowToHide) {
    auto screen = Open<UserLevelGameplayScreen>(ScreenScene(
        R"({"type": "UserLevelGameplayScreen", "animatedUiPanel": ".", "retryButton": "Panel/Retry",
            "backButton": "Panel/Back", "timerText": "Panel/Timer", "drawingResourceSlider": "Panel/Ink"})",
        ButtonObj("Retry") + "," + ButtonObj("Back") + "," + TextObj("Timer") + "," +
            Obj("Ink", R"({"type": "Slider", "value": 0.2})")));
    // Subscribed once, before the first show. The count has to keep working across every hide and
    // show that follows.
    int backs = 0;
    auto subscription = screen->OnBack().Subscribe([&backs] { ++backs; });

    // Without a level, retry does nothing at all and the labels keep what they show.
    Finish(screen->Show(true));
    Click("Retry");
    // Not even a click sound: without a level the retry press is ignored as a whole, while Back
    // below still clicks and reports.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(TextAt("Timer"), "");
    Click("Back");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Clicks(), 1);
    Finish(screen->Hide(true));

    auto level = std::make_shared<Level>();
    // The level is handed over while the screen is hidden, and the next Show binds to it.
    screen->SetContext(eng::Ref<IMainLevelContext>::To(*level));
    Finish(screen->Show(true));
    EXPECT_EQ(TextAt("Timer"), "15");
    // The scene gives the slider 0.2, so a value of 1 can only have come from the level.
    EXPECT_FLOAT_EQ(At("Ink").GetComponent<eng::Slider>()->Value(), 1);
    level->timer.SetValue(14);
    level->ink.SetValue(0.4f);
    EXPECT_EQ(TextAt("Timer"), "14");
    EXPECT_FLOAT_EQ(At("Ink").GetComponent<eng::Slider>()->Value(), 0.4f);

    // A hide and a show again: one press still restarts once.
    Finish(screen->Hide(true));
    level->timer.SetValue(9);
    EXPECT_EQ(TextAt("Timer"), "14") << "hidden, it follows nothing";
    Finish(screen->Show(true));
    // This is the second show with the same level, so a subscription left from the first would
    // count two restarts here.
    Click("Retry");
    EXPECT_EQ(level->restarts, 1);
    Click("Back");
    EXPECT_EQ(backs, 2);
}

TEST_F(UserLevelScreensTest, TheRewardScreenShowsThePanelsOfWhatWasEarnedAndFollowsTheWallet) {
    wallet.money.SetValue(120);
    wallet.coins.SetValue(40);
    auto screen = Open<BaseWinScreen>(ScreenScene(
        R"({"type": "BaseWinScreen", "animatedUiPanel": ".", "backButton": "Panel/Back",
            "moneyIndicator": "Panel/Money", "coinsIndicator": "Panel/Coins", "coinsRewardPanel": "Panel/CoinsPanel",
            "moneyRewardPanel": "Panel/MoneyPanel", "moneyRewardIndicator": "Panel/MoneyPanel/Amount",
            "coinsRewardIndicator": "Panel/CoinsPanel/Amount"})",
        ButtonObj("Back") + "," + TextObj("Money") + "," + TextObj("Coins") + "," +
            Obj("CoinsPanel", "", TextObj("Amount")) + "," + Obj("MoneyPanel", "", TextObj("Amount"))));
    // Both panels are hidden after Initialize, before any reward is set.
    EXPECT_FALSE(At("CoinsPanel").ActiveSelf());
    EXPECT_FALSE(At("MoneyPanel").ActiveSelf());
    struct Case {
        int money, coins;
        bool moneyShown, coinsShown;
    };
    // A panel is shown for amounts above zero. 0 and -5 hide the money panel and 7 brings it up;
    // the coins go the other way in the last case, which proves that a visible panel is hidden
    // again.
    for (const Case& c : {Case{0, 30, false, true}, Case{-5, 10, false, true}, Case{7, 0, true, false}}) {
        screen->SetMoneyReward(c.money);
        screen->SetCoinsReward(c.coins);
        EXPECT_EQ(At("MoneyPanel").ActiveSelf(), c.moneyShown) << c.money;
        EXPECT_EQ(At("CoinsPanel").ActiveSelf(), c.coinsShown) << c.coins;
    }
    EXPECT_EQ(TextAt("MoneyPanel/Amount"), "7");
    // The last case set the coins to 0, yet the label still reads 10 from the case before: hiding
    // the panel leaves its text alone.
    EXPECT_EQ(TextAt("CoinsPanel/Amount"), "10");

    Finish(screen->Show(true));
    EXPECT_EQ(TextAt("Money"), "120");
    // Changed while the screen is visible, so the labels must follow the wallet and not just copy
    // it at Show.
    wallet.money.SetValue(125);
    wallet.coins.SetValue(50);
    EXPECT_EQ(TextAt("Money"), "125");
    EXPECT_EQ(TextAt("Coins"), "50");

    int backs = 0;
    auto subscription = screen->OnBack().Subscribe([&backs] { ++backs; });
    Click("Back");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Clicks(), 0) << "this back button makes no sound";
}

TEST_F(UserLevelScreensTest, TheLoseScreenReportsRetryAndBackAndOffersNoRating) {
    auto screen = Open<UserLevelLoseScreenUI>(ScreenScene(
        R"({"type": "UserLevelLoseScreenUI", "animatedUiPanel": ".", "retryButton": "Panel/Retry",
            "backButton": "Panel/Back", "likeButton": "Panel/Like", "likeIndicator": "Panel/Like",
            "dislikeButton": "Panel/Dislike", "dislikeIndicator": "Panel/Dislike"})",
        ButtonObj("Retry") + "," + ButtonObj("Back") + "," + ButtonObj("Like") + "," + ButtonObj("Dislike")));
    int retries = 0, backs = 0;
    auto retry = screen->OnRetry().Subscribe([&retries] { ++retries; });
    auto back = screen->OnBack().Subscribe([&backs] { ++backs; });
    // The rating buttons stay hidden whether rating is allowed or not. Show runs twice here
    // without a Hide between, and the single events expected below prove that this does not
    // subscribe twice.
    for (bool allowed : {false, true}) {
        screen->SetRatingAllowed(allowed);
        Finish(screen->Show(true));
        EXPECT_FALSE(At("Like").ActiveSelf()) << allowed;
        EXPECT_FALSE(At("Dislike").ActiveSelf()) << allowed;
    }
    Click("Retry");
    Click("Back");
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(backs, 1);
    // One click sound for each of the two buttons, unlike the silent back button of the reward
    // screen.
    EXPECT_EQ(Clicks(), 2);
}

}  // namespace
}  // namespace lv
