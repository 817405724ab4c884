#pragma once

#include <vector>

#include "harness/popups/test_popup_entry_point.h"
#include "meta/quests/daily_reward_service.h"

namespace lv {

/// A calendar of 16 steps, the i-th paying i coins, 5 of them claimed and the next due; one claim per run. Kept in
/// memory only.
class TestDailyRewardService final : public IDailyRewardService {
public:
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const std::vector<DailyQuestRewardContainer>& Rewards() const override { return _rewards; }
    [[nodiscard]] const eng::IObservable<>& OnRewardsUpdate() const override { return _onRewardsUpdate; }
    [[nodiscard]] int RewardsClaimed() const override { return _rewardsClaimed; }
    [[nodiscard]] bool IsRewardAvailable() const override { return !_claimed; }
    [[nodiscard]] int HoursRemaining() const override { return 5; }
    bool TryClaimReward() override;

private:
    std::vector<DailyQuestRewardContainer> _rewards;
    eng::Subject<> _onRewardsUpdate;
    int _rewardsClaimed = 0;
    bool _claimed = false;
};

/// Fills the calendar before the reward popup opened on its own shows; any other popup is left alone.
class TestDailyRewardPopupInitializer final : public ITestPopupInitializer {
public:
    void Inject(eng::Injector& injector) { injector.Get(_dailyRewardService); }
    eng::Task<> Initialize(IPopup& popup) override;

private:
    eng::Inject<IDailyRewardService> _dailyRewardService;
};

}  // namespace lv
