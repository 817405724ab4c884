#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/async/task.h"
#include "engine/core/clock.h"
#include "engine/di/container.h"
#include "engine/reactive/observable.h"
#include "meta/quests/daily_quest_reward.h"
#include "meta/wallet/money_service.h"

namespace lv {

/// The reward calendar: a row of steps claimed one a day, in order, each paying a few coins.
class IDailyRewardService {
public:
    virtual ~IDailyRewardService() = default;
    /// Loads the calendar, or makes one; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
    [[nodiscard]] virtual const std::vector<DailyQuestRewardContainer>& Rewards() const = 0;
    /// After each new calendar, each claim and each reload.
    [[nodiscard]] virtual const eng::IObservable<>& OnRewardsUpdate() const = 0;
    /// Steps of this calendar claimed so far.
    [[nodiscard]] virtual int RewardsClaimed() const = 0;
    /// A full day has passed since the last claim (or since the calendar was made).
    [[nodiscard]] virtual bool IsRewardAvailable() const = 0;
    /// Hours until the next claim: 24 less the whole hours since the last one, 0 or below once it is due; -1 while
    /// the clock stands before the last claim.
    [[nodiscard]] virtual int HoursRemaining() const = 0;
    /// Pays the next step when one is due; false, changing nothing, otherwise.
    virtual bool TryClaimReward() = 0;
};

/// The calendar over the save file "DailyRewards". A player away for more than two days finds a new calendar, and
/// the last claim starts one at once; both are claimable a day later. Times are the device's local time.
class DailyRewardService final : public IDailyRewardService, public ISaveReloadHandler {
public:
    static constexpr std::string_view kFile = "DailyRewards";
    static constexpr int kSteps = 16;
    static constexpr double kAvailableAfterDays = 1.0;
    static constexpr double kStaleAfterDays = 2.0;
    static constexpr int kHoursPerClaim = 24;

    struct SaveData {
        static constexpr std::string_view kSaveName = "DailyRewardService.SaveData";
        void Describe(auto& members) {
            members.Add("UpdateTime", UpdateTime);
            members.Add("Rewards", Rewards);
            members.Add("RewardsClaimed", RewardsClaimed);
        }
        /// The last claim, or when the calendar was made.
        eng::LocalDateTime UpdateTime{1, 1, 1};
        std::vector<DailyQuestRewardContainer> Rewards;
        int32_t RewardsClaimed = 0;
    };

    void Inject(eng::Injector& injector) {
        injector.Get(_moneyService);
        injector.Get(_saveService);
    }

    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const std::vector<DailyQuestRewardContainer>& Rewards() const override { return _saveData.Rewards; }
    [[nodiscard]] const eng::IObservable<>& OnRewardsUpdate() const override { return _onRewardUpdate; }
    [[nodiscard]] int RewardsClaimed() const override { return _saveData.RewardsClaimed; }
    [[nodiscard]] bool IsRewardAvailable() const override;
    [[nodiscard]] int HoursRemaining() const override;
    bool TryClaimReward() override;
    /// Reads the file again, then tells the subscribers.
    eng::Task<> ReloadSave() override;

private:
    /// Days since `UpdateTime`, with fractions; negative while the clock stands before it.
    [[nodiscard]] double DaysSinceUpdate() const;
    void CreateNewRewards(bool claimableNow);
    void Save();

    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<ISaveService> _saveService;
    SaveData _saveData;
    eng::Subject<> _onRewardUpdate;
};

}  // namespace lv
