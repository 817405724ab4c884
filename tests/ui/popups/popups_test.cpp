/*
 * Drives the question, warning and other-games popups through a running engine and checks what a
 * press on their buttons does to the wallet, the toasts and the OnApply and OnClosed events.
 * Scenes are JSON text, with small helpers making the child objects. SetUp puts recording services
 * in a container; OpenQuestion then loads a scene, injects those services, prices the popup and
 * shows it, after which a test presses with Tap and reads the results. The warning and other-games
 * tests load a scene of their own and inject nothing from the container.
 */
#include <gtest/gtest.h>

#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/popups/popup_components.h"
#include "ui/popups/question_popup.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

/// Answers each rewarded request with the status it was given, when the test says so.
class ScriptedAds final : public IAdvertisementService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowBanner() override {}
    void HideBanner() override {}
    // The returned task stays open until the test calls TrySetResult on `pending`. Each request
    // replaces the completion source of the one before, so a test has to answer a request before
    // it causes the next.
    eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) override {
        tags.push_back(tag);
        pending.emplace();
        return pending->GetTask();
    }
    eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() override { co_return AdvertisementStatus::Failed; }
    std::vector<std::string> tags;
    std::optional<eng::TaskCompletionSource<AdvertisementStatus>> pending;
};

// The name is pasted into the JSON as it is, so it must hold no quotes or backslashes. The same
// goes for Press and Badge.
std::string Label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
}
std::string Press(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Button"}]})";
}
// The label is a child of the badge, not a sibling, which is why TextOf needs two lookups below
// the panel.
std::string Badge(const std::string& name, const std::string& label) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}], "children": [)" + Label(label) +
           "]}";
}

class PopupsTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override { RegisterPopupComponents(registry); }
    void SetUp() override {
        UiTest::SetUp();
        // The toast texts that the tests expect come from here: a refused price must show "Not
        // enough" and an unwatched video "No video now", so changing a text means changing the
        // expectations too.
        Write("locale/en.json", R"({"ads_not_loaded": "No video now", "not_enough_money": "Not enough"})");
        Start();
        eng::ContainerBuilder builder(nullptr);
        // Each service is registered under its own type and its interface, so the test can set and
        // read the same object that the popup reaches through the interface.
        builder.Register<ScriptedAds>().AsSelf().As<IAdvertisementService>();
        builder.Register<test::RecordingToasts>().AsSelf().As<IPopupMessageService>();
        builder.Register<test::RecordingWallet>().AsSelf().As<IMoneyService>();
        scope = builder.Build();
        ads = scope->Resolve<ScriptedAds>();
        toasts = scope->Resolve<test::RecordingToasts>();
        wallet = scope->Resolve<test::RecordingWallet>();
    }
    void TearDown() override {
        // The popup reference and the scene go first, then the services, then the container that
        // made them, so that none of these is still held when UiTest::TearDown runs.
        popup = nullptr;
        scene.reset();
        ads.reset();
        toasts.reset();
        wallet.reset();
        scope.reset();
        UiTest::TearDown();
    }
    /// A fresh question popup, set up with an action that counts, initialised and shown after `price`.
    void OpenQuestion(const std::function<void(QuestionPopup&)>& price) {
        // The popup's fields refer to objects by name, so the names passed to Label, Press and
        // Badge below must match the strings in the QuestionPopup component.
        scene =
            Load(R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"},
            {"type": "QuestionPopup", "canvas": "Root", "animatedUIPanel": "Root", "text": "Text",
             "buttonText": "ButtonText", "acceptButton": "AcceptButton", "backgroundTouchArea": "BackgroundTouchArea",
             "backButton": "BackButton", "adsIndicator": "AdsIndicator", "moneyIndicator": "MoneyIndicator",
             "coinsIndicator": "CoinsIndicator", "moneyText": "MoneyText", "coinsText": "CoinsText"},
            {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
             "canvasSettings": "animations/orders", "animation": "animations/fade"}],
            "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
                 Label("Text") + "," + Label("ButtonText") + "," + Press("AcceptButton") + "," +
                 Press("BackgroundTouchArea") + "," + Press("BackButton") + "," + Badge("AdsIndicator", "Ad") + "," +
                 Badge("MoneyIndicator", "MoneyText") + "," + Badge("CoinsIndicator", "CoinsText") + "]}]}]}");
        auto& root = *scene->Roots()[0];
        // Injection comes before InitializeAsync and any press, because accepting a price needs
        // the wallet, toast and ads services from the container.
        scope->InjectHierarchy(root);
        popup = root.GetComponent<QuestionPopup>();
        Finish(popup->InitializeAsync());
        popup->Setup("Open it?", "Open", [this] { ++actions; });
        // Stores how many actions had run when the event came. An entry of 1 after the first
        // acceptance proves that the action ran before OnApply; the opposite order would store 0.
        applySubscription = popup->OnApply().Subscribe([this] { applied.push_back(actions); });
        closedSubscription = popup->OnClosed().Subscribe([this] { ++closes; });
        // The price is set after Setup and before Show, so the badges and their texts are already
        // settled when the popup appears.
        price(*popup);
        Finish(popup->Show());
    }
    // Calls the button's click handler directly, without going through pointer input or hit
    // testing. The name must be that of a panel child made with Press, since the lookups are not
    // checked for null.
    void Tap(const std::string& name) {
        popup->Object().Find("Panel")->Find(name)->GetComponent<eng::Button>()->OnPointerClick({});
    }
    bool Visible(const std::string& name) { return popup->Object().Find("Panel")->Find(name)->ActiveSelf(); }
    std::string TextOf(const std::string& badge, const std::string& label) {
        return popup->Object().Find("Panel")->Find(badge)->Find(label)->GetComponent<eng::Text>()->GetText();
    }

    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<ScriptedAds> ads;
    std::shared_ptr<test::RecordingToasts> toasts;
    std::shared_ptr<test::RecordingWallet> wallet;
    std::shared_ptr<eng::Scene> scene;
    eng::Ref<QuestionPopup> popup;
    // Kept as members because the presses that raise these events come after OpenQuestion has
    // returned. Opening another popup replaces both.
    eng::Subscription applySubscription, closedSubscription;
    int actions = 0;
    int closes = 0;
    std::vector<int> applied;  // the count of actions run when each OnApply came
};

// Runs one table of prices against a wallet set beforehand, and compares the badge, the action,
// the toasts and both balances for each row.
TEST_F(PopupsTest, PricesOfMoneyAndCoinsAreCheckedAndPaidOnlyInTheirPayingModes) {
    struct Case {
        const char* name;
        std::function<void(QuestionPopup&)> price;
        int money, coins;  // the wallet before
        bool accepted;     // the action ran and OnApply followed
        int moneyAfter, coinsAfter;
        const char* badge;  // the one badge shown, or "" for none
        const char* badgeLabel;
        const char* badgeText;
    };
    // The second argument of a price says whether accepting takes the amount. With true, 80 coins
    // at a price of 50 leave 30; with false, 50 coins are enough and stay 50. The rows sit on the
    // limits: 49 against 50 and 19 against 20 are refused, exactly 20 is accepted. The refused
    // rows "coins unpaid" and "money short" hold plenty of the other currency, which shows that
    // one does not stand in for the other.
    const std::vector<Case> cases{
        {"no price", [](QuestionPopup& p) { p.DisablePrice(); }, 0, 0, true, 0, 0, "", "", ""},
        {"coins owned", [](QuestionPopup& p) { p.SetCoinsPrice(50, false); }, 0, 50, true, 0, 50, "CoinsIndicator",
         "CoinsText", "50"},
        {"coins short", [](QuestionPopup& p) { p.SetCoinsPrice(50, false); }, 0, 49, false, 0, 49, "CoinsIndicator",
         "CoinsText", "50"},
        {"coins paid", [](QuestionPopup& p) { p.SetCoinsPrice(50, true); }, 0, 80, true, 0, 30, "CoinsIndicator",
         "CoinsText", "50"},
        {"coins unpaid", [](QuestionPopup& p) { p.SetCoinsPrice(50, true); }, 100, 10, false, 100, 10, "CoinsIndicator",
         "CoinsText", "50"},
        {"money paid, exactly", [](QuestionPopup& p) { p.SetMoneyPrice(20, true); }, 20, 0, true, 0, 0,
         "MoneyIndicator", "MoneyText", "20"},
        {"money owned", [](QuestionPopup& p) { p.SetMoneyPrice(20, false); }, 25, 0, true, 25, 0, "MoneyIndicator",
         "MoneyText", "20"},
        {"money short", [](QuestionPopup& p) { p.SetMoneyPrice(20, true); }, 19, 99, false, 19, 99, "MoneyIndicator",
         "MoneyText", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so whatever the previous row counted or recorded is cleared
        // first.
        actions = 0;
        applied.clear();
        toasts->shown.clear();
        wallet->money.SetValue(c.money);
        wallet->coins.SetValue(c.coins);
        OpenQuestion(c.price);
        // Checks the hidden badges as well as the shown one, so a price that lights two badges
        // fails.
        for (const char* badge : {"AdsIndicator", "MoneyIndicator", "CoinsIndicator"}) {
            EXPECT_EQ(Visible(badge), std::string(badge) == c.badge) << badge;
        }
        if (*c.badge != 0) {
            EXPECT_EQ(TextOf(c.badge, c.badgeLabel), c.badgeText);
        }
        Tap("AcceptButton");
        EXPECT_EQ(actions, c.accepted ? 1 : 0);
        EXPECT_EQ(applied, c.accepted ? std::vector<int>{1} : std::vector<int>{});  // after the action
        EXPECT_EQ(wallet->money.Value(), c.moneyAfter);
        EXPECT_EQ(wallet->coins.Value(), c.coinsAfter);
        if (c.accepted) {
            EXPECT_TRUE(toasts->shown.empty());
        } else {
            // ASSERT rather than EXPECT, because the next check reads element 0 and needs it to
            // exist.
            ASSERT_EQ(toasts->shown.size(), 1U);
            EXPECT_EQ(toasts->shown[0],
                      (std::pair<std::string, PopupMessageType>{"Not enough", PopupMessageType::Red}));
        }
        // Accepting or being refused does not raise OnClosed. `closes` is not reset between rows,
        // so a close in an earlier row would show here too.
        EXPECT_EQ(closes, 0);
        // The next row loads another scene with the same names. The unload is started without
        // waiting for its task, and the frame gives the engine a step to work on it.
        engine->GetModule<eng::SceneLoader>().UnloadAsync(scene).Forget();
        Frame();
    }
}

// The popup stays usable after an acceptance. 100 coins at 40 each go to 60 and then 20; the third
// press finds 20, less than 40, so it takes nothing and adds no entry to `applied`.
TEST_F(PopupsTest, AnOpenPopupPaysAgainForEachAcceptance) {
    wallet->coins.SetValue(100);
    OpenQuestion([](QuestionPopup& p) { p.SetCoinsPrice(40, true); });
    Tap("AcceptButton");
    Tap("AcceptButton");
    Tap("AcceptButton");  // 20 left: refused
    EXPECT_EQ(wallet->coins.Value(), 20);
    EXPECT_EQ(applied, (std::vector<int>{1, 2}));
}

TEST_F(PopupsTest, AdsPriceRunsTheActionOnlyForAWatchedVideo) {
    OpenQuestion([](QuestionPopup& p) { p.SetAdsPrice(); });
    EXPECT_TRUE(Visible("AdsIndicator"));
    // Both ways of not getting a video are refused alike. Each press makes a new request, so
    // `pending` is read again after every Tap.
    for (auto status : {AdvertisementStatus::NotLoaded, AdvertisementStatus::Failed}) {
        Tap("AcceptButton");
        ads->pending->TrySetResult(status);
        EXPECT_EQ(actions, 0);
        EXPECT_TRUE(applied.empty());
    }
    ASSERT_EQ(toasts->shown.size(), 2U);
    // Entry 1 belongs to the Failed status, which shows the same text as NotLoaded.
    EXPECT_EQ(toasts->shown[1], (std::pair<std::string, PopupMessageType>{"No video now", PopupMessageType::Red}));

    Tap("AcceptButton");
    EXPECT_EQ(actions, 0);  // nothing before the video has ended
    ads->pending->TrySetResult(AdvertisementStatus::Completed);
    // No frame is run between the result and this check, so the popup has to react within the
    // TrySetResult call.
    EXPECT_EQ(applied, std::vector<int>{1});
    // One tag for each of the three presses, refused ones included.
    EXPECT_EQ(ads->tags, (std::vector<std::string>(3, "openSecretMainMenu")));
}

TEST_F(PopupsTest, BackAndBackgroundOnlyClose) {
    OpenQuestion([](QuestionPopup& p) { p.DisablePrice(); });
    Tap("BackButton");
    Tap("BackgroundTouchArea");
    // Both presses count, because the popup reports each one through OnClosed and its buttons
    // still respond after the first.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(applied.empty());
}

TEST_F(PopupsTest, WarningShowsItsTextAndClosesFromItsBackButton) {
    auto warning = Load(R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"},
        {"type": "WarningMessagePopup", "canvas": "Root", "animatedUIPanel": "Root", "text": "Text",
         "backButton": "BackButton"},
        {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel", "canvasSettings": "animations/orders",
         "animation": "animations/fade"}],
        "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
                        Label("Text") + "," + Press("BackButton") + "]}]}]}");
    auto& root = *warning->Roots()[0];
    auto view = root.GetComponent<WarningMessagePopup>();
    Finish(view->InitializeAsync());
    view->SetText("Update the game");
    // Declared before the subscription that captures it by reference, so it is destroyed after it.
    int closed = 0;
    auto sub = view->OnClosed().Subscribe([&] { ++closed; });
    Finish(view->Show());
    EXPECT_EQ(root.Find("Panel")->Find("Text")->GetComponent<eng::Text>()->GetText(), "Update the game");
    root.Find("Panel")->Find("BackButton")->GetComponent<eng::Button>()->OnPointerClick({});
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupsTest, OtherGamesClosesFromItsBackButtonAndFromABackgroundPress) {
    // This popup names its buttons by a path from the root, "Panel/BackButton", where the other
    // popups give the bare name. The local `scene` hides the fixture's member, which stays null in
    // this test.
    auto scene = Load(R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"},
        {"type": "OurGamesPopup", "canvas": "Root", "animatedUIPanel": "Root", "backButton": "Panel/BackButton",
         "backgroundTouchArea": "Panel/BackgroundTouchArea"},
        {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel", "canvasSettings": "animations/orders",
         "animation": "animations/fade"}],
        "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
                      Press("BackgroundTouchArea") + "," + Press("BackButton") + "]}]}]}");
    auto& root = *scene->Roots()[0];
    auto view = root.GetComponent<OurGamesPopup>();
    Finish(view->InitializeAsync());
    int closed = 0;
    auto sub = view->OnClosed().Subscribe([&] { ++closed; });
    Finish(view->Show());
    root.Find("Panel")->Find("BackButton")->GetComponent<eng::Button>()->OnPointerClick({});
    root.Find("Panel")->Find("BackgroundTouchArea")->GetComponent<eng::Button>()->OnPointerClick({});
    EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace lv
