/*
 * Fills an in-memory reward calendar for the daily reward popup and lets one claim through: the
 * claimed count goes from 5 to 6, and a second call returns false.
 */
#include "harness/popups/daily_reward_substitutes.h"

namespace lv {

eng::Task<> TestDailyRewardService::InitializeAsync() {
    for (int i = 0; i < 16; ++i) {
        _rewards.push_back(DailyQuestRewardContainer{}.AddCoins(i));
    }
    _rewardsClaimed = 5;
    _claimed = false;
    co_return;
}

bool TestDailyRewardService::TryClaimReward() {
    if (_claimed) {
        return false;
    }
    _claimed = true;
    _rewardsClaimed += 1;
    // Raised after both fields change, so listeners already read 6 claimed and no reward
    // available.
    _onRewardsUpdate.OnNext();
    return true;
}

eng::Task<> TestDailyRewardPopupInitializer::Initialize(IPopup& popup) {
    if (dynamic_cast<IDailyRewardPopup*>(&popup) != nullptr) {
        co_await _dailyRewardService->InitializeAsync();
    }
}

}  // namespace lv
