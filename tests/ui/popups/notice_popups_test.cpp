/*
 * Tests the daily reward, jungle, space, water and delete level popups in scenes put together from
 * JSON strings. Small builder functions produce the objects, Open loads and injects a scene and
 * initializes its popup, and Tap presses buttons by name. The services behind the popups are
 * scripted or recording ones shared between fixture and container, so a test sets their fields
 * before a step and reads them after it. A request for the menu ends in RecordedMenu, which turns
 * it into a line of text to compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/level_editor_save_manager.h"
#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "flow/app_states.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/delete_level_popup.h"
#include "ui/popups/event_popups.h"
#include "ui/popups/popup_components.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

// Joins strings into the JSON of one object: a RectTransform first, then `components` if there are
// some, then a children array if there is one. Nothing is escaped, so a name must not hold quotes,
// and both lists are passed as comma-separated JSON without their brackets.
std::string Object(const std::string& name, const std::string& components, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" +
           (components.empty() ? "" : ", " + components) + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}
std::string Label(const std::string& name) {
    return Object(name, R"({"type": "Text"})");
}
std::string Press(const std::string& name) {
    return Object(name, R"({"type": "Image"}, {"type": "Button"})");
}
/// A reward indicator named `name` whose parts are prefixed with it.
std::string Indicator(const std::string& name) {
    // For `Reward` this gives RewardMoney with RewardMoneyText inside and RewardCoins with
    // RewardCoinsText inside. The prefix keeps the parts of differently named indicators apart.
    return Object(name,
                  R"({"type": "DailyQuestRewardIndicator", "moneyIndicator": ")" + name +
                      R"(Money", "coinsIndicator": ")" + name + R"(Coins", "moneyValueText": ")" + name +
                      R"(MoneyText", "coinsValueText": ")" + name + R"(CoinsText"})",
                  Object(name + "Money", "", Label(name + "MoneyText")) + "," +
                      Object(name + "Coins", "", Label(name + "CoinsText")));
}
/// A popup root of one popup component over a panel of `children`.
std::string PopupScene(const std::string& component, const std::string& children) {
    return R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, )" + component +
           R"(, {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
             "canvasSettings": "animations/orders", "animation": "animations/fade"}],
             "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
           children + "]}]}]}";
}

/// A calendar whose steps, claims and hours the test sets; a claim counts one more step and announces it.
class ScriptedCalendar final : public IDailyRewardService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    [[nodiscard]] const std::vector<DailyQuestRewardContainer>& Rewards() const override { return rewards; }
    [[nodiscard]] const eng::IObservable<>& OnRewardsUpdate() const override { return updates; }
    [[nodiscard]] int RewardsClaimed() const override { return claimed; }
    [[nodiscard]] bool IsRewardAvailable() const override { return available; }
    [[nodiscard]] int HoursRemaining() const override { return hours; }
    // Refuses without changing a field when no claim is due. Otherwise the fields change first and
    // the observers hear of it last, so a popup that rereads the service inside OnNext sees the
    // new state: from claimed 3 and hours -2 to claimed 4, no claim due and hours 24.
    bool TryClaimReward() override {
        if (!available) {
            return false;
        }
        ++claimed;
        available = false;
        hours = 24;
        updates.OnNext();
        return true;
    }
    std::vector<DailyQuestRewardContainer> rewards;
    eng::Subject<> updates;
    int claimed = 0;
    bool available = false;
    int hours = 24;
};

// Takes the place of the levels group screen. It is a component so that a scene can hold it, and a
// screen so that the menu state's setup can be run on it. Of the calls made to it, it keeps only
// the roadmap.
class LevelsGroupStandIn final : public eng::Component, public ILevelsGroupScreen {
public:
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> Show(bool /*instantly*/) override { return eng::CompletedTask(); }
    eng::Task<> Hide(bool /*instantly*/) override { return eng::CompletedTask(); }
    ILevelsGroupScreen& SetTargetRoadmap(std::string value) override {
        roadmap = std::move(value);
        return *this;
    }
    std::string roadmap;
};

/// The menu state, entered for the record only: which screen, which roadmap, and whether at once.
class RecordedMenu final : public AppStateMenu {
public:
    eng::Task<> OnEnterAsync() override {
        std::string entry = TargetScreen() == typeid(ILevelsGroupScreen) ? "levels group" : "other";
        // The setup is what puts the roadmap on the screen, so it has to run before the name is
        // read. Without a setup or a screen the entry has no roadmap, for example `levels group
        // animated`.
        if (ScreenSetup() && screen) {
            ScreenSetup()(*screen);
            entry += " " + screen->roadmap;
        }
        // With the roadmap Jungle and no instant flag the entry becomes `levels group Jungle
        // animated`, the text the jungle test compares with.
        entries.push_back(entry + (Instantly() ? " at once" : " animated"));
        return eng::CompletedTask();
    }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
    std::vector<std::string> entries;
    eng::Ref<LevelsGroupStandIn> screen;
};

class MenuOnlyStates final : public IAppStateService {
public:
    // The body runs once both members are built, so `menu` can be used here although it is
    // declared further down. The recorder sits under the type AppStateMenu, so that requests for
    // the menu reach it.
    MenuOnlyStates() { _machine.RegisterState<AppStateMenu>(menu); }
    AsyncStateMachine& Machine() override { return _machine; }
    std::shared_ptr<RecordedMenu> menu = std::make_shared<RecordedMenu>();

private:
    AsyncStateMachine _machine;
};

class RecordingLevelStore final : public ILevelEditorSaveManager {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    std::optional<LevelDataContainer> GetCurrentContainer() const override { return std::nullopt; }
    std::optional<std::string> GetCurrentId() const override { return std::nullopt; }
    void SetupCurrentContext() override {}
    eng::Task<bool> SaveCurrentLevel(bool) override { co_return false; }
    void SelectLevel(std::shared_ptr<SavedLevelContainer>) override {}
    std::shared_ptr<SavedLevelContainer> SelectedLevel() const override { return nullptr; }
    void SelectSnapshotLevel() override {}
    // The one call that leaves a trace here; saving reports false, and selecting or publishing
    // does nothing.
    void DeleteSavedLevel(std::shared_ptr<SavedLevelContainer> level) override { deleted.push_back(level); }
    void ConfirmPublish(std::shared_ptr<SavedLevelContainer>, std::string) override {}
    const SavedLevelList& SavedLevels() const override { return levels; }
    const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const override { return updated; }
    std::vector<std::shared_ptr<SavedLevelContainer>> deleted;
    SavedLevelList levels;
    eng::Subject<eng::Unit> updated;
};

class NoticePopupsTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        RegisterPopupComponents(registry);
        registry.Register<LevelsGroupStandIn>("LevelsGroupStandIn");
    }
    void SetUp() override {
        UiTest::SetUp();
        Write("locale/en.json", R"({"hours_remaining": "Next in"})");
        Write("templates/card.json", R"({"name": "Card", "components": [{"type": "RectTransform"},
            {"type": "DailyRewardCard", "claimedContainer": "Claimed", "notClaimedContainer": "NotClaimed",
             "rewardIndicator": "Reward"}], "children": [)" +
                                         Object("Claimed", "") + "," + Object("NotClaimed", "") + "," +
                                         Indicator("Reward") + "]}");
        Start();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(calendar).As<IDailyRewardService>();
        // The cast gives the pointer the interface's type, so the instance is registered as
        // IAppStateService with no As call.
        builder.RegisterInstance(std::static_pointer_cast<IAppStateService>(states));
        builder.RegisterInstance(store).As<ILevelEditorSaveManager>();
        scope = builder.Build();
    }
    void TearDown() override {
        scene.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // Loads a scene, injects it and returns its popup of type T, initialized but not shown.
    // Injection comes before the first frame and before InitializeAsync, so the components have
    // their services in both. The scene is kept in the fixture because Find and Tap work on it;
    // opening again replaces it.
    template <class T>
    eng::Ref<T> Open(const std::string& json) {
        scene = Load(json);
        auto& root = *scene->Roots()[0];
        scope->InjectHierarchy(root);
        Frame();
        auto popup = root.GetComponent<T>();
        Finish(popup->InitializeAsync());
        return popup;
    }
    // Looks under Panel for a name or a path such as `Available/ClaimButton`. A missing object
    // throws with its name, which fails the test with a readable reason instead of dereferencing
    // null.
    eng::GameObject& Find(const std::string& name) const {
        auto* found = scene->Roots()[0]->Find("Panel")->Find(name);
        if (found == nullptr) {
            throw std::runtime_error("no " + name);
        }
        return *found;
    }
    // Calls the button's click handler directly with a default event, so no pointer position is
    // involved.
    void Tap(const std::string& name) { Find(name).GetComponent<eng::Button>()->OnPointerClick({}); }

    std::shared_ptr<ScriptedCalendar> calendar = std::make_shared<ScriptedCalendar>();
    std::shared_ptr<MenuOnlyStates> states = std::make_shared<MenuOnlyStates>();
    std::shared_ptr<RecordingLevelStore> store = std::make_shared<RecordingLevelStore>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::Scene> scene;
};

std::string RewardPopupScene() {
    return PopupScene(R"({"type": "DailyRewardPopup", "canvas": "Root", "animatedUIPanel": "Root",
        "claimButton": "ClaimButton", "closeButton": "CloseButton", "claimAvailableContainer": "Available",
        "claimNotAvailableContainer": "NotAvailable", "todayReward": "Today", "hoursRemainingText": "Hours",
        "cardContainer": "Cards", "dailyRewardCardPrefab": "templates/card"})",
                      Object("Available", "", Press("ClaimButton") + "," + Indicator("Today")) + "," +
                          Object("NotAvailable", "") + "," + Press("CloseButton") + "," + Label("Hours") + "," +
                          Object("Cards", ""));
}

TEST_F(NoticePopupsTest, TheCalendarShowsACardPerStepTodaysRewardAndAClaimMarksOneMoreAtOnce) {
    // Step i pays 10 + i coins, so a text tells which step it came from: 17 is index 7, 13 is
    // index 3.
    for (int i = 0; i < 16; ++i) {
        calendar->rewards.push_back(DailyQuestRewardContainer{}.AddCoins(10 + i));
    }
    // Three claimed steps mean that indexes 0 to 2 are marked and index 3 is today's. The hours
    // are already below zero while a claim is due, and the popup must hide the label rather than
    // print -2.
    calendar->claimed = 3;
    calendar->available = true;
    calendar->hours = -2;
    auto popup = Open<DailyRewardPopup>(RewardPopupScene());
    Finish(popup->Show());
    ASSERT_EQ(popup->Cards().size(), 16U);
    // Reads the marks afresh on each call, in card order, and checks on the way that each card
    // shows exactly one of its two containers: with both on or both off the two flags would be
    // equal.
    auto claimedCards = [&] {
        std::vector<bool> marks;
        for (auto& card : popup->Cards()) {
            EXPECT_NE(card->Object().Find("Claimed")->ActiveSelf(), card->Object().Find("NotClaimed")->ActiveSelf());
            marks.push_back(card->Object().Find("Claimed")->ActiveSelf());
        }
        return marks;
    };
    std::vector<bool> expected(16, false);
    expected[0] = expected[1] = expected[2] = true;
    EXPECT_EQ(claimedCards(), expected);
    EXPECT_EQ(popup->Cards()[7]
                  ->Object()
                  .Find("Reward")
                  ->Find("RewardCoins")
                  ->Find("RewardCoinsText")
                  ->GetComponent<eng::Text>()
                  ->GetText(),
              "17");
    EXPECT_FALSE(popup->Cards()[7]->Object().Find("Reward")->Find("RewardMoney")->ActiveSelf()) << "pays no money";
    EXPECT_TRUE(Find("Available").ActiveSelf());
    EXPECT_FALSE(Find("NotAvailable").ActiveSelf());
    EXPECT_EQ(Find("Available")
                  .Find("Today")
                  ->Find("TodayCoins")
                  ->Find("TodayCoinsText")
                  ->GetComponent<eng::Text>()
                  ->GetText(),
              "13")
        << "the fourth step";
    EXPECT_FALSE(Find("Hours").ActiveSelf()) << "no hours once a claim is due";

    // No frame is run between the tap and the checks: the claim is announced inside
    // TryClaimReward, and the popup has to be up to date by the time the tap returns.
    Tap("Available/ClaimButton");
    expected[3] = true;
    EXPECT_EQ(claimedCards(), expected);
    EXPECT_FALSE(Find("Available").ActiveSelf());
    EXPECT_TRUE(Find("NotAvailable").ActiveSelf());
    EXPECT_TRUE(Find("Hours").ActiveSelf());
    EXPECT_EQ(Find("Hours").GetComponent<eng::Text>()->GetText(), "Next in 24");
    EXPECT_EQ(popup->Cards().size(), 16U);

    calendar->rewards.resize(5);  // a reload brought a shorter calendar: the extra cards go
    calendar->updates.OnNext();
    // The frame lets the removed cards leave the tree, so that the container's children are down
    // to 5 as well as the popup's own list.
    Frame();
    EXPECT_EQ(popup->Cards().size(), 5U);
    EXPECT_EQ(Find("Cards").Children().size(), 5U);

    int closed = 0;
    auto subscription = popup->OnClosed().Subscribe([&] { ++closed; });
    Tap("CloseButton");
    EXPECT_EQ(closed, 1);
}

TEST_F(NoticePopupsTest, JunglePlayTellsTheNoticeOnceThenAsksForTheJungleLevelGroupsAnimated) {
    auto popup = Open<JungleEventPopup>(PopupScene(
        R"({"type": "JungleEventPopup", "canvas": "Root", "animatedUIPanel": "Root",
            "playButton": "PlayButton", "backButton": "BackButton"})",
        Press("PlayButton") + "," + Press("BackButton") + "," + Object("Group", R"({"type": "LevelsGroupStandIn"})")));
    // Without a screen the recorder could not run the setup, and its entry would lack the roadmap.
    states->menu->screen = Find("Group").GetComponent<LevelsGroupStandIn>();
    Finish(popup->Show());
    int played = 0;
    int closed = 0;
    // Notes how many menu entries exist at the moment the play action fires. A 0 means the menu
    // had not been entered yet, an order that the final counts alone could not show.
    std::vector<size_t> entriesAtPlay;
    auto playSubscription = popup->OnPlayAction().Subscribe([&] {
        ++played;
        entriesAtPlay.push_back(states->menu->entries.size());
    });
    auto closeSubscription = popup->OnClosed().Subscribe([&] { ++closed; });
    Tap("PlayButton");
    Frame();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(entriesAtPlay, std::vector<size_t>{0}) << "the notice hears of it before the menu is asked";
    EXPECT_EQ(states->menu->entries, std::vector<std::string>{"levels group Jungle animated"});
    EXPECT_EQ(closed, 0);
    Tap("BackButton");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(played, 1);
}

TEST_F(NoticePopupsTest, SpaceFreePlayAsksForTheSpaceLevelGroupsAndRaisesNothing) {
    auto popup =
        Open<SpaceEventPopup>(PopupScene(R"({"type": "SpaceEventPopup", "canvas": "Root", "animatedUIPanel": "Root",
            "freePlayButton": "FreePlayButton", "backButton": "BackButton"})",
                                         Press("FreePlayButton") + "," + Press("BackButton") + "," +
                                             Object("Group", R"({"type": "LevelsGroupStandIn"})")));
    states->menu->screen = Find("Group").GetComponent<LevelsGroupStandIn>();
    // The button is switched off beforehand, so that finding it active proves the show turned it
    // on.
    Find("FreePlayButton").SetActive(false);
    Finish(popup->Show());
    EXPECT_TRUE(Find("FreePlayButton").ActiveSelf());
    int closed = 0;
    auto subscription = popup->OnClosed().Subscribe([&] { ++closed; });
    Tap("FreePlayButton");
    Frame();
    EXPECT_EQ(states->menu->entries, std::vector<std::string>{"levels group Space animated"});
    EXPECT_EQ(closed, 0);
    Tap("BackButton");
    EXPECT_EQ(closed, 1);
}

TEST_F(NoticePopupsTest, HidingTheWaterPopupMidMoveLeavesItsDecorationAtTheEndPoint) {
    auto popup = Open<WaterEventPopup>(PopupScene(
        R"({"type": "WaterEventPopup", "canvas": "Root", "animatedUIPanel": "Root", "playButton": "PlayButton",
            "backButton": "BackButton", "waterAnimationComponent": "Wave"})",
        Press("PlayButton") + "," + Press("BackButton") + "," +
            R"({"name": "Wave", "components": [{"type": "RectTransform"},
                {"type": "MoveToPointComponent", "allAnimationDuration": 2, "endPoint": "End"}]},
               {"name": "End", "components": [{"type": "RectTransform", "anchoredPosition": [3, 4]}]})"));
    auto& wave = Find("Wave");
    Finish(popup->Show());
    // The move lasts 2 and 0.2 of it is played, so the decoration must be strictly between its
    // start and x = 3. Only then does the check after the hide show that the rest of the way was
    // jumped.
    Play(0.2);
    auto midway = wave.GetTransform().Position();
    EXPECT_GT(midway.x, 0.0F);
    EXPECT_LT(midway.x, 3.0F);
    Finish(popup->Hide());
    auto end = wave.GetTransform().Position();
    EXPECT_NEAR(end.x, 3.0F, 1e-3);
    EXPECT_NEAR(end.y, 4.0F, 1e-3);
}

TEST_F(NoticePopupsTest, DeleteRemovesTheTargetLevelThenClosesAndBackOnlyCloses) {
    auto popup =
        Open<DeleteLevelPopup>(PopupScene(R"({"type": "DeleteLevelPopup", "canvas": "Root", "animatedUIPanel": "Root",
            "deleteButton": "DeleteButton", "backButton": "BackButton"})",
                                          Press("DeleteButton") + "," + Press("BackButton")));
    Finish(popup->Show());
    int closed = 0;
    auto subscription = popup->OnClosed().Subscribe([&] { ++closed; });
    // Back is pressed while no target level is set; the empty list of deletions shows that it just
    // closes.
    Tap("BackButton");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(store->deleted.empty());
    auto level = std::make_shared<SavedLevelContainer>();
    // This line also sets the target, which the delete below needs. The setter returns the popup
    // itself, so the addresses match and calls can be chained.
    EXPECT_EQ(&popup->SetTargetLevel(level), popup.Get());
    Tap("DeleteButton");
    EXPECT_EQ(closed, 2);
    ASSERT_EQ(store->deleted.size(), 1U);
    EXPECT_EQ(store->deleted[0], level);
}

}  // namespace
}  // namespace lv
