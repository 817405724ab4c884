#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/core/clock.h"
#include "engine/di/container.h"
#include "meta/quests/daily_quest.h"

namespace lv {

/// The daily quests over the save file "DailyQuests". Each calendar day has three consecutive levels of the Normal
/// roadmap, 10 coins each; the next day continues with the following three, and the series repeats every 60 days
/// over levels 20 to 199. The quests change at the first start (or reload) on another day, never while the game
/// runs across midnight.
class DailyQuestService final : public IDailyQuestService, public ISaveReloadHandler {
public:
    static constexpr std::string_view kSaveFile = "DailyQuests";
    static constexpr std::string_view kRoadmap = "Normal";
    static constexpr int kQuestsPerDay = 3;
    static constexpr int kCoinsPerQuest = 10;
    static constexpr int kLevelCycle = 180;
    static constexpr int kFirstLevel = 20;
    /// Day 0 of the series: 1 January 2022, 00:00 local time.
    static constexpr eng::LocalDateTime kReferenceDate{2022, 1, 1, 0, 0, 0};

    struct SaveData {
        static constexpr std::string_view kSaveName = "DailyQuestService.SaveData";
        void Describe(auto& members) {
            members.Add("_date", _date);
            members.Add("_dailyQuests", _dailyQuests);
        }
        [[nodiscard]] const eng::LocalDateTime& Date() const { return _date; }
        [[nodiscard]] const std::vector<DailyQuestHardLevel>& DailyQuests() const { return _dailyQuests; }
        void SetDate(const eng::LocalDateTime& date) { _date = date; }

        eng::LocalDateTime _date;  // local time at which the quests were made
        std::vector<DailyQuestHardLevel> _dailyQuests;
    };

    void Inject(eng::Injector& injector) {
        injector.Get(_objectResolver);
        injector.Get(_saveService);
    }

    eng::Task<> InitializeAsync() override;
    /// Loads the file again, as at start-up.
    eng::Task<> ReloadSave() override { return InitializeAsync(); }
    [[nodiscard]] int GetHoursRemaining() override;
    [[nodiscard]] std::vector<std::shared_ptr<IDailyQuest>> GetDailyQuests() override;

    /// The level of quest `index` (0, 1, 2) on the day `days` after the reference date; earlier days wrap round
    /// the same cycle.
    [[nodiscard]] static int QuestLevel(int index, int64_t days);
    /// Whole days from the reference date to `now`, truncated towards zero.
    [[nodiscard]] static int64_t DaysSinceReference(const eng::LocalDateTime& now);

private:
    [[nodiscard]] static eng::LocalDateTime Now();
    void Generate();
    /// Injects the quest and has its completion save the list.
    void Prepare(DailyQuestHardLevel& quest);
    void Save();

    eng::Inject<eng::Container> _objectResolver;
    eng::Inject<ISaveService> _saveService;
    eng::LocalDateTime _date;
    std::vector<std::shared_ptr<DailyQuestHardLevel>> _dailyQuests;
};

}  // namespace lv
