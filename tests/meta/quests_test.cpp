/*
 * Checks how the daily quests follow the calendar, through starts of the game on a virtual clock
 * over a save folder. `Start` sets the clock, builds a container and initialises a new service.
 * All starts in a test share one folder and one recording save service, so a second `Start` acts
 * as a restart. `Quests` and `Levels` turn the service's list into something the tests can
 * compare, and `TakeWrites` yields the names of the files saved since it was last called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "meta/quests/daily_quest_service.h"
#include "meta_fixture.h"

namespace lv {
namespace {

// A text that fails to parse is reported but does not stop the test, which goes on with the
// default date.
eng::LocalDateTime At(const std::string& text) {
    eng::LocalDateTime date;
    EXPECT_TRUE(eng::LocalDateTime::Parse(text, date)) << text;
    return date;
}

class QuestServiceTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        saves = std::make_shared<test::RecordingSaveService>(_data);
    }
    void TearDown() override {
        // The services go before the base class tears down the folder their saves live in.
        scopes.clear();
        SaveTestFolder::TearDown();
    }
    /// A start of the game on `date`: a fresh service, initialised.
    std::shared_ptr<DailyQuestService> Start(const std::string& date) {
        // The clock must be set before `InitializeAsync`, which picks the quests by the current
        // date.
        clock.SetDate(At(date));
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(std::static_pointer_cast<ISaveService>(saves)).As<ISaveService>();
        builder.Register<AppStateService>(eng::Resolved<eng::Container>{}).As<IAppStateService>();
        builder.Register<DailyQuestService>().As<IDailyQuestService, ISaveReloadHandler>().AsSelf();
        // Containers of earlier starts stay in `scopes`, so a test can hold the services of two
        // starts side by side.
        auto& scope = scopes.emplace_back(builder.Build());
        auto service = scope->Resolve<DailyQuestService>();
        service->InitializeAsync().Result();
        return service;
    }
    static std::vector<std::shared_ptr<DailyQuestHardLevel>> Quests(IDailyQuestService& service) {
        std::vector<std::shared_ptr<DailyQuestHardLevel>> quests;
        for (auto& quest : service.GetDailyQuests()) {
            // The entries are dereferenced without a check, so each quest has to be a
            // `DailyQuestHardLevel`; the cast yields null for another type.
            quests.push_back(std::dynamic_pointer_cast<DailyQuestHardLevel>(quest));
        }
        return quests;
    }
    static std::vector<int> Levels(IDailyQuestService& service) {
        std::vector<int> levels;
        for (auto& quest : Quests(service)) {
            levels.push_back(quest->Level());
        }
        return levels;
    }

    // Declaration order matters here: `clock` binds to the object while `_ownedClock` still holds
    // it, then `engine` takes it over. The object itself does not move, so `clock` stays valid as
    // long as the engine lives.
    std::unique_ptr<eng::VirtualClock> _ownedClock = std::make_unique<eng::VirtualClock>();
    eng::VirtualClock& clock = *_ownedClock;
    eng::Engine engine{std::move(_ownedClock)};
    std::shared_ptr<test::RecordingSaveService> saves;
    std::vector<std::shared_ptr<eng::Container>> scopes;
};

TEST_F(QuestServiceTest, EachDayHasThreeConsecutiveLevelsOfTheCycle) {
    struct Case {
        std::string date;
        std::vector<int> levels;
    };
    // The expected first level is 20 + 3 * (days since 2022-01-01 modulo 60). For 2026-03-01 that
    // is 1520 days, remainder 20, so 80. Before the reference date the days count towards zero and
    // wrap: 2021-12-30T12:00 is -1.5 days, taken as -1, then 59, so 197.
    for (const Case& c : {Case{"2022-01-01T00:00", {20, 21, 22}}, Case{"2022-01-02T23:59", {23, 24, 25}},
                          Case{"2022-03-02T08:00", {20, 21, 22}},  // 60 days on, the series starts again
                          Case{"2022-03-01T08:00", {197, 198, 199}}, Case{"2024-03-01T12:00", {50, 51, 52}},
                          Case{"2026-03-01T12:00", {80, 81, 82}},
                          // Device clocks before the reference date still get levels of the cycle.
                          Case{"2021-12-31T12:00", {20, 21, 22}}, Case{"2021-12-30T12:00", {197, 198, 199}},
                          Case{"1999-07-04T10:00", {32, 33, 34}}}) {
        // Makes each case a first start, with no list left from the case before.
        std::filesystem::remove_all(_data);
        auto service = Start(c.date);
        EXPECT_EQ(Levels(*service), c.levels) << c.date;
        for (auto& quest : Quests(*service)) {
            EXPECT_EQ(quest->Roadmap(), "Normal");
            EXPECT_EQ(quest->Reward().Coins(), 10);
            EXPECT_EQ(quest->Reward().Money(), 0);
            EXPECT_FALSE(quest->IsCompleted());
        }
        EXPECT_EQ(saves->TakeWrites(), std::vector<std::string>{"DailyQuests"}) << "written at the first start";
    }
}

TEST_F(QuestServiceTest, ARestartOnTheSameDayKeepsTheQuestsAndWhatWasWon) {
    auto first = Start("2026-03-01T08:00");
    Quests(*first)[1]->MarkCompleted();
    // One write comes from the start and one from `MarkCompleted`, since nothing has taken the
    // first yet.
    EXPECT_EQ(saves->TakeWrites(), (std::vector<std::string>{"DailyQuests", "DailyQuests"}))
        << "a completed quest saves the list at once";

    auto again = Start("2026-03-01T23:30");
    EXPECT_EQ(Levels(*again), (std::vector<int>{80, 81, 82}));
    auto quests = Quests(*again);
    EXPECT_FALSE(quests[0]->IsCompleted());
    EXPECT_TRUE(quests[1]->IsCompleted());
    EXPECT_FALSE(quests[2]->IsCompleted());
    EXPECT_EQ(saves->TakeWrites(), std::vector<std::string>{"DailyQuests"}) << "rewritten though nothing changed";

    // Loaded quests take a completion callback again, and completing one is saved for the next start.
    quests[2]->MarkCompleted();
    EXPECT_TRUE(Quests(*Start("2026-03-01T23:59"))[2]->IsCompleted());
}

TEST_F(QuestServiceTest, AnotherDayReplacesEveryQuestCompletedOrNot) {
    // The dates share ever more with the first day: the next day, the same day of another month,
    // then the same day and month of another year. Comparing only part of the date would keep old
    // quests.
    for (const std::string next : {"2026-03-02T00:01", "2026-04-01T09:00", "2027-03-01T09:00"}) {
        std::filesystem::remove_all(_data);
        auto first = Start("2026-03-01T09:00");
        for (auto& quest : Quests(*first)) {
            quest->MarkCompleted();
        }
        auto later = Start(next);
        ASSERT_EQ(Quests(*later).size(), 3u) << next;
        EXPECT_NE(Levels(*later), Levels(*first)) << next;
        for (auto& quest : Quests(*later)) {
            EXPECT_FALSE(quest->IsCompleted()) << next;
        }
    }
    // The game running on across midnight keeps its quests until the next start or reload.
    auto running = Start("2026-03-01T23:59");
    auto before = Levels(*running);
    clock.SetDate(At("2026-03-02T00:30"));
    EXPECT_EQ(Levels(*running), before);
    // The file still holds the list of 1 March while the clock says 2 March, so the reload makes
    // new quests: 80 + 3 = 83.
    running->ReloadSave().Result();
    EXPECT_EQ(Levels(*running), (std::vector<int>{83, 84, 85}));
}

TEST_F(QuestServiceTest, TheHoursLeftCountTheRestOfTheDay) {
    auto service = Start("2026-03-01T23:10");
    // A started hour counts as whole: 50 minutes left give 1, and below 11 h 1 min give 12. The
    // clock moves without a restart, so the value is worked out at each call.
    EXPECT_EQ(service->GetHoursRemaining(), 1);
    clock.SetDate(At("2026-03-02T00:05"));
    EXPECT_EQ(service->GetHoursRemaining(), 24);
    clock.SetDate(At("2026-03-02T12:59"));
    EXPECT_EQ(service->GetHoursRemaining(), 12);
}

TEST_F(QuestServiceTest, AQuestTakesOneCompletionCallback) {
    auto quest = Quests(*Start("2026-03-01T12:00"))[0];
    // `EXPECT_THROW` checks only the type, so the inner handler compares the message and rethrows.
    // Initialisation has already attached the one callback a quest takes.
    EXPECT_THROW(
        {
            try {
                quest->AtachOnCompelteCallback([] {});
            } catch (const eng::Error& e) {
                EXPECT_STREQ(e.what(), "Alrady attached");
                throw;
            }
        },
        eng::Error);
}

TEST_F(QuestServiceTest, ADamagedFileIsSetAsideAndTodaysQuestsMadeAfresh) {
    Start("2026-03-01T12:00");
    std::filesystem::resize_file(_data / "GameData" / "DailyQuests", 7);
    auto service = Start("2026-03-01T13:00");
    // The levels follow from the date alone, so the lost file does not change them.
    EXPECT_EQ(Levels(*service), (std::vector<int>{80, 81, 82}));
    EXPECT_TRUE(saves->HasSaved("DailyQuests"));
}

}  // namespace
}  // namespace lv
