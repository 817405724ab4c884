/*
 * Plays arrivals on the home screen and checks which notices come, in what order and how often.
 * `Arrive` starts one pass of the start service, presses the given buttons one after another and
 * returns the journal of that pass. Repeated arrivals within a run test what the service remembers
 * in memory, while `Start` between them tests what it reads back from the save folder. The last
 * test calls the two event services directly, without a pass.
 */
#include <gtest/gtest.h>

#include "meta/notices/notices_fixture.h"

namespace lv {
namespace {

using test::Journal;

class StartNotices : public test::NoticesTest {
protected:
    /// One arrival on the home screen; `answer` presses what each popup needs, in order.
    Journal Arrive(const std::vector<eng::Subject<>*>& answers = {}) {
        auto pass = Get<StartNotificationPopupService>()->ShowIfNeeded();
        for (auto* answer : answers) {
            Press(*answer);
        }
        // The result is read only once the pass has ended, and reading it brings out an error the
        // pass ended with. A pass still waiting, because an answer is missing, fails the check
        // instead.
        EXPECT_TRUE(pass.IsCompleted());
        if (pass.IsCompleted()) {
            pass.Result();
        }
        return Take();
    }
    void SetDate(eng::LocalDateTime date) { clock->SetDate(date); }
};

TEST_F(StartNotices, AFirstStartShowsTheEventThenTheEditorInvitationAndTheQuestsOnlyAtTheNextArrival) {
    Start();
    EXPECT_EQ(Arrive({&popup->closed, &popup->confirmed}), (Journal{"show jungle", "hide", "show image", "hide"}));
    EXPECT_EQ(popup->text, "try_level_editor");
    EXPECT_EQ(popup->confirm, "ok_popup");
    EXPECT_EQ(Arrive(), (Journal{"state popup quests then menu"}));
    EXPECT_EQ(Arrive(), Journal{}) << "once per run";
    SetDate({2026, 3, 11, 9, 0, 0});
    EXPECT_EQ(Arrive(), Journal{}) << "past midnight, still the same run";
}

TEST_F(StartNotices, TheQuestListComesOnceADayOfTheMonthAcrossRuns) {
    Start();
    Arrive({&popup->closed, &popup->closed});  // back closes the invitation as confirm does
    Arrive();
    struct Case {
        eng::LocalDateTime date;
        bool quests;
    };
    // Only the day number counts. The list came on the 10th in the first run, so the evening of
    // the 10th stays quiet and the 11th shows it. The 11th of the next month is again the same
    // number as the last showing and stays quiet; the 12th differs and shows it.
    for (auto [date, quests] : {Case{{2026, 3, 10, 20, 0, 0}, false}, Case{{2026, 3, 11, 8, 0, 0}, true},
                                Case{{2026, 4, 11, 8, 0, 0}, false}, Case{{2026, 4, 12, 8, 0, 0}, true}}) {
        SetDate(date);
        Start();  // a new run
        EXPECT_EQ(Arrive(), quests ? Journal{"state popup quests then menu"} : Journal{})
            << date.month << "-" << date.day;
    }
}

TEST_F(StartNotices, AFirstStartOnTheFirstOfAMonthOpensNoQuestListThatDay) {
    SetDate({2026, 5, 1, 10, 0, 0});
    Start();
    Arrive({&popup->closed, &popup->confirmed});
    EXPECT_EQ(Arrive(), Journal{}) << "the stored default date is a 1st too";
    // Nothing was shown in this run so far, so the once-per-run rule does not stand in the way,
    // and day 2 differs from the stored day 1.
    SetDate({2026, 5, 2, 10, 0, 0});
    EXPECT_EQ(Arrive(), Journal{"state popup quests then menu"});
}

TEST_F(StartNotices, PlayingTheEventEndsThePassAndTheInvitationWaitsForTheNextArrival) {
    Start();
    EXPECT_EQ(Arrive({&popup->played}), (Journal{"show jungle", "hide"}));
    EXPECT_TRUE(saves->HasSaved("EventNotification"));
    // The pass ended at the event, before the invitation was marked as shown. That is why the next
    // arrival still brings the invitation, while the stored event tag keeps the event itself away.
    EXPECT_FALSE(saves->HasSaved("StartNotification"));
    EXPECT_EQ(Arrive({&popup->confirmed}), (Journal{"show image", "hide"}));
    Start();
    EXPECT_EQ(Arrive(), Journal{"state popup quests then menu"}) << "a new run: no invitation again";
}

TEST_F(StartNotices, ANewerVersionComesFirstAndDoesNotEndThePass) {
    remote = std::make_shared<test::FixedRemoteConfig>();
    remote->version = "1.3";
    Start();
    // One popup object serves every request, so the same `closed` stream answers first the warning
    // and then the event. The presses must follow the order of the popups.
    EXPECT_EQ(Arrive({&popup->closed, &popup->closed, &popup->confirmed}),
              (Journal{"show warning", "hide", "show jungle", "hide", "show image", "hide"}));
}

TEST_F(StartNotices, APopupThatGoesWithoutAnAnswerCancelsThePassInsteadOfLeavingItWaiting) {
    // As when the game closes while the event popup is up: a pass left waiting for good would keep the services
    // it holds alive past the end of the game.
    Start();
    auto pass = Get<StartNotificationPopupService>()->ShowIfNeeded();
    Frames();
    ASSERT_FALSE(pass.IsCompleted());
    engine->GetWorld().Destroy(*popupObject);
    // The shared pointer of the test would keep the object alive after `Destroy`, so it has to be
    // dropped as well. The frames after it let the waiting pass notice.
    popupObject.reset();
    Frames();
    EXPECT_TRUE(pass.IsCanceled());
}

TEST_F(StartNotices, TheEventIsShownOnceAndAgainOnlyWhenAnotherEventWasStoredSince) {
    Start();
    auto jungle = Get<JungleEventNotificationService>();
    auto answer = jungle->TryShowEventPopup();
    Press(popup->closed);
    EXPECT_EQ(answer.Result(), EPlayerActionResult::None);
    EXPECT_EQ(saves->Load<ABaseEventNotificationService::SaveDate>("EventNotification").LastTag,
              "JungleEventNotificationService");
    EXPECT_EQ(Take(), (Journal{"show jungle", "hide"}));
    EXPECT_EQ(jungle->TryShowEventPopup().Result(), EPlayerActionResult::None);
    EXPECT_TRUE(Take().empty());

    auto water = Get<WaterEventNotificationService>();  // the twin keeps its own tag in the same file
    auto played = water->TryShowEventPopup();
    Press(popup->played);
    EXPECT_EQ(played.Result(), EPlayerActionResult::Important);
    EXPECT_EQ(Take(), (Journal{"show water", "hide"}));
    // The file now holds the water tag. The new jungle service finds a tag other than its own and
    // shows its event again, though it was shown before.
    Start();
    auto again = Get<JungleEventNotificationService>()->TryShowEventPopup();
    EXPECT_EQ(Take(), Journal{"show jungle"});
    Press(popup->closed);
    EXPECT_EQ(again.Result(), EPlayerActionResult::None);
}

}  // namespace
}  // namespace lv
