/*
 * Runs the daily quest popup against a scene, a card template and a locale file written by the
 * test, with scripted or counting services behind it. SetUp writes the files, starts the engine,
 * builds a container of the three services, injects the scene and initializes the popup. A test
 * then fills the quest list, shows the popup and reads the cards back from the scene. Clicks go
 * straight to the buttons, and their effect is read from the hide count and from the state
 * machine's current state.
 */
#include "ui/popups/daily_quest_popup.h"
#include "support/scene_json.h"

#include <gtest/gtest.h>

#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "flow/quest_states.h"
#include "ui/popups/popup_components.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

/// A quest of another kind than a hard level, which the popup skips.
struct OtherQuest final : IDailyQuest {
    // The callback is dropped, so this quest never reports completion; it serves as a list entry
    // of another type.
    void AtachOnCompelteCallback(std::function<void()>) override {}
};

struct Quests final : IDailyQuestService {
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    int GetHoursRemaining() override { return 21; }
    // Returns what `list` holds at the time of the call, so a test can add quests after the popup
    // was initialized.
    std::vector<std::shared_ptr<IDailyQuest>> GetDailyQuests() override { return list; }
    std::vector<std::shared_ptr<IDailyQuest>> list;
};

struct Popups final : IPopupService {
    eng::Task<eng::Ref<IPopup>> ShowPopup(std::type_index, Setup) override { co_return eng::Ref<IPopup>{}; }
    eng::Task<> HideCurrentPopup() override {
        ++hides;
        return eng::CompletedTask();
    }
    int hides = 0;
};

struct States final : IAppStateService {
    States() {
        // The recorder is registered under the real state's type, so a request for
        // AppStateQuestHardLevelLoading lands on it and the dynamic_cast in the play test still
        // finds that type.
        machine.RegisterState<AppStateQuestHardLevelLoading>(
            std::make_shared<test::Recorded<AppStateQuestHardLevelLoading>>());
    }
    AsyncStateMachine& Machine() override { return machine; }
    AsyncStateMachine machine;
};

using test::Obj;
const std::string kText = R"({"type": "Text"})";
const std::string kButton = R"({"type": "Image"}, {"type": "Button"})";

class DailyQuestPopupTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override { RegisterPopupComponents(registry); }
    void SetUp() override {
        UiTest::SetUp();
        Write("locale/en.json", R"({"hours_remaining": "Hours left:", "level": "Level"})");
        Write("templates/card.json",
              Obj("Card",
                  R"({"type": "DailyQuestHardLevelCard", "playButton": "Open/Play", "notCompletedPanel": "Open",
                      "completedPanel": "Done", "rewardIndicator": "Reward", "levelText": "Level"})",
                  Obj("Level", kText) + "," +
                      Obj("Reward",
                          R"({"type": "DailyQuestRewardIndicator", "moneyIndicator": "Money",
                              "coinsIndicator": "Coins", "moneyValueText": "Money/Value",
                              "coinsValueText": "Coins/Value"})",
                          Obj("Money", "", Obj("Value", kText)) + "," + Obj("Coins", "", Obj("Value", kText))) +
                      "," + Obj("Open", "", Obj("Play", kButton)) + "," + Obj("Done", "", "", false)));
        Start();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(quests).As<IDailyQuestService>();
        builder.RegisterInstance(popups).As<IPopupService>();
        builder.RegisterInstance(states).As<IAppStateService>();
        scope = builder.Build();
        // Cards starts with a Sample label in it, content that the popup has to clear on its first
        // show.
        scene =
            Load(R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"},
            {"type": "DailyQuestPopup", "canvas": "Root", "animatedUIPanel": "Root",
             "questCardsContainer": "Cards", "closeButton": "Close", "questCardTemplate": "templates/card",
             "hoursRemainingText": "Hours"},
            {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel", "canvasSettings": "animations/orders",
             "animation": "animations/fade"}],
            "children": [)" +
                 Obj("Panel", "",
                     Obj("Cards", "", Obj("Sample", kText)) + "," + Obj("Close", kButton) + "," + Obj("Hours", kText)) +
                 "]}]}");
        // Injection comes before InitializeAsync, so the popup has its services by the time it
        // initializes.
        scope->InjectHierarchy(*scene->Roots()[0]);
        popup = scene->Roots()[0]->GetComponent<DailyQuestPopup>();
        Finish(popup->InitializeAsync());
    }
    void TearDown() override {
        // The scene goes before the container that injected it, and both go before the base
        // fixture tears down.
        scene.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // Adds a hard level quest worth 10 coins and no money to the end of today's list. It is
    // injected before it may be marked completed, so MarkCompleted runs on a quest that has its
    // services. The returned pointer is the one in the list, which lets a test compare identities.
    std::shared_ptr<DailyQuestHardLevel> Quest(int level, bool completed) {
        DailyQuestRewardContainer reward;
        reward.AddCoins(10);
        auto quest = std::make_shared<DailyQuestHardLevel>("Normal", level, reward);
        scope->Inject(*quest);
        if (completed) {
            quest->MarkCompleted();
        }
        quests->list.push_back(quest);
        return quest;
    }
    std::vector<std::shared_ptr<eng::GameObject>> Cards() {
        std::vector<std::shared_ptr<eng::GameObject>> cards;
        for (auto& child : scene->Roots()[0]->Find("Panel/Cards")->Children()) {
            // An object on its way out can still be listed among the children; counting it would
            // mix the last show's cards with the new ones.
            if (!child->IsDestroying()) {
                cards.push_back(child);
            }
        }
        return cards;
    }
    static std::string TextOf(eng::GameObject& card, const std::string& path) {
        return card.Find(path)->GetComponent<eng::Text>()->GetText();
    }

    std::shared_ptr<Quests> quests = std::make_shared<Quests>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
    std::shared_ptr<States> states = std::make_shared<States>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::Scene> scene;
    eng::Ref<DailyQuestPopup> popup;
};

TEST_F(DailyQuestPopupTest, EachShowListsTodaysHardLevelQuestsWithTheirRewardsAndTheHoursLeft) {
    Quest(21, false);
    quests->list.push_back(std::make_shared<OtherQuest>());
    Quest(22, true);
    // The popup is shown twice with no hide in between: if a show appended instead of replacing,
    // the second pass would find four cards, not two.
    for (int show = 0; show < 2; ++show) {
        Finish(popup->Show());
        Frame();
        auto cards = Cards();
        ASSERT_EQ(cards.size(), 2u) << "the scene's own content and the last show's cards are gone";
        // The text is the locale's word plus the quest's level. The 21 in the hours line further
        // down comes from the service and has nothing to do with this level.
        EXPECT_EQ(TextOf(*cards[0], "Level"), "Level 21");
        EXPECT_EQ(TextOf(*cards[1], "Level"), "Level 22");
        EXPECT_TRUE(cards[0]->Find("Open")->ActiveSelf());
        EXPECT_FALSE(cards[0]->Find("Done")->ActiveSelf());
        EXPECT_FALSE(cards[1]->Find("Open")->ActiveSelf()) << "a completed quest has no play button";
        EXPECT_TRUE(cards[1]->Find("Done")->ActiveSelf());
        for (auto& card : cards) {
            EXPECT_TRUE(card->Find("Reward/Coins")->ActiveSelf());
            EXPECT_EQ(TextOf(*card, "Reward/Coins/Value"), "10");
            EXPECT_FALSE(card->Find("Reward/Money")->ActiveSelf()) << "no money in the reward";
        }
        EXPECT_EQ(scene->Roots()[0]->Find("Panel/Hours")->GetComponent<eng::Text>()->GetText(), "Hours left: 21");
    }
}

TEST_F(DailyQuestPopupTest, PlayHidesThePopupThenAsksForTheQuestsLevelAndCloseOnlyReports) {
    Quest(21, false);
    auto second = Quest(22, false);
    int closes = 0;
    auto closed = popup->OnClosed().Subscribe([&closes] { ++closes; });
    Finish(popup->Show());
    Frame();
    scene->Roots()[0]->Find("Panel/Close")->GetComponent<eng::Button>()->OnPointerClick({});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popups->hides, 0) << "the popup never hides itself";

    Cards()[1]->Find("Open/Play")->GetComponent<eng::Button>()->OnPointerClick({});
    // The frame gives the play flow time to go from the hide to the state change before both are
    // checked.
    Frame();
    EXPECT_EQ(popups->hides, 1);
    // Null means the machine is in no state or in another one, and the ASSERT then ends the test
    // before TargetQuest is called. With levels 21 and 22 listed, the second card must hand over
    // the very object made for 22.
    auto* loading = dynamic_cast<AppStateQuestHardLevelLoading*>(states->machine.CurrentState());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->TargetQuest(), second);
}

TEST_F(DailyQuestPopupTest, WithoutHardLevelQuestsThePopupStillShowsTheHoursAndCloses) {
    quests->list.push_back(std::make_shared<OtherQuest>());
    Finish(popup->Show());
    Frame();
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(scene->Roots()[0]->Find("Panel/Hours")->GetComponent<eng::Text>()->GetText(), "Hours left: 21");
}

}  // namespace
}  // namespace lv
