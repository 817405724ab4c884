/*
 * Keeps today's quests in memory and mirrors them in one save file, replacing them when the stored
 * date is not today. Loaded and generated quests alike pass through Prepare, which ties their
 * completion to Save, so a won quest reaches the file at once. GetDailyQuests hands out the same
 * objects, so a change made by a caller is what the next Save writes.
 */
#include "meta/quests/daily_quest_service.h"

#include <string>

#include "core/saves/load_or_fresh.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

bool SameDay(const eng::LocalDateTime& a, const eng::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

eng::LocalDateTime DailyQuestService::Now() {
    return eng::Engine::Current().GetClock().Now();
}

int64_t DailyQuestService::DaysSinceReference(const eng::LocalDateTime& now) {
    // Integer division drops the part day: 2 January 2022, 18:00 is 151200 seconds after the
    // reference, which gives 1.
    return (now.SecondsSinceEpoch() - kReferenceDate.SecondsSinceEpoch()) / kSecondsPerDay;
}

// Day 1 has places 3, 4 and 5, so levels 23, 24 and 25. Day 59 ends at place 179, level 199, and
// day 60 starts again at level 20.
int DailyQuestService::QuestLevel(int index, int64_t days) {
    // A device clock set before the reference date gives a negative count: the remainder is kept non-negative so
    // that such a day still gets levels of the cycle.
    int64_t place = (index + 3 * days) % kLevelCycle;
    // In C++ the remainder takes the sign of the dividend: quest 0 on day -1 gives -3, which
    // becomes place 177, level 197.
    if (place < 0) {
        place += kLevelCycle;
    }
    return static_cast<int>(place) + kFirstLevel;
}

eng::Task<> DailyQuestService::InitializeAsync() {
    const std::string file(kSaveFile);
    // A reload runs this again, so the old quests must go before the loaded ones are appended.
    _dailyQuests.clear();
    if (_saveService->HasSaved(file)) {
        // A damaged file is set aside and today's quests are made afresh, so that it can't stop every start.
        bool damaged = false;
        auto data = LoadOrFresh<SaveData>(*_saveService, file, [&damaged] {
            damaged = true;
            return SaveData{};
        });
        auto now = Now();
        _date = data._date;
        for (auto& saved : data._dailyQuests) {
            auto quest = std::make_shared<DailyQuestHardLevel>(std::move(saved));
            // The state machine and the callback are not in the save, so a loaded quest needs both
            // again.
            Prepare(*quest);
            _dailyQuests.push_back(std::move(quest));
        }
        if (damaged || !SameDay(_date, now)) {
            Generate();
        }
    } else {
        _date = {};
        Generate();
    }
    Save();
    co_return;
}

void DailyQuestService::Generate() {
    _date = Now();
    int64_t days = DaysSinceReference(Now());
    _dailyQuests.clear();
    for (int i = 0; i < kQuestsPerDay; ++i) {
        DailyQuestRewardContainer reward;
        reward.AddCoins(kCoinsPerQuest);
        auto quest = std::make_shared<DailyQuestHardLevel>(std::string(kRoadmap), QuestLevel(i, days), reward);
        Prepare(*quest);
        _dailyQuests.push_back(std::move(quest));
    }
}

void DailyQuestService::Prepare(DailyQuestHardLevel& quest) {
    _objectResolver->Inject(quest);
    // Runs once for each quest object, since a second callback raises an error. The callback holds
    // a bare `this`: the service must still exist when a quest is completed.
    quest.AtachOnCompelteCallback([this] { Save(); });
}

void DailyQuestService::Save() {
    SaveData data;
    data._date = _date;
    for (const auto& quest : _dailyQuests) {
        // Copies the quest by value; only the members named in its Describe belong to the record.
        data._dailyQuests.push_back(*quest);
    }
    _saveService->Save(data, std::string(kSaveFile));
}

int DailyQuestService::GetHoursRemaining() {
    return 24 - Now().hour;
}

std::vector<std::shared_ptr<IDailyQuest>> DailyQuestService::GetDailyQuests() {
    return {_dailyQuests.begin(), _dailyQuests.end()};
}

}  // namespace lv
