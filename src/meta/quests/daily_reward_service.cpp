/*
 * Runs the reward calendar from one record in memory, where UpdateTime alone decides whether a
 * step is due and whether the calendar is stale. A claim moves that time, pays the step into the
 * wallet and saves, or builds the next calendar after the last step. The wallet must be
 * initialized before a claim, because its accessors throw until then.
 */
#include "meta/quests/daily_reward_service.h"

#include <cmath>
#include <string>

#include "core/saves/load_or_fresh.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

eng::LocalDateTime Now() {
    return eng::Engine::Current().GetClock().Now();
}

}  // namespace

eng::Task<> DailyRewardService::InitializeAsync() {
    std::string file(kFile);
    if (_saveService->HasSaved(file)) {
        _saveData = LoadOrFresh<SaveData>(*_saveService, file);
        // A damaged file was set aside and left a fresh record: that one starts claimable, like a first start.
        if (_saveData.Rewards.empty()) {
            CreateNewRewards(true);
        } else if (DaysSinceUpdate() > kStaleAfterDays) {
            CreateNewRewards(false);
        }
    } else {
        _saveData = SaveData{};
        CreateNewRewards(true);
    }
    co_return;
}

// When loading makes a new calendar, subscribers hear of it twice: from CreateNewRewards and from
// here.
eng::Task<> DailyRewardService::ReloadSave() {
    co_await InitializeAsync();
    _onRewardUpdate.OnNext();
}

double DailyRewardService::DaysSinceUpdate() const {
    auto seconds = Now().SecondsSinceEpoch() - _saveData.UpdateTime.SecondsSinceEpoch();
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

bool DailyRewardService::IsRewardAvailable() const {
    return DaysSinceUpdate() >= kAvailableAfterDays;
}

int DailyRewardService::HoursRemaining() const {
    auto seconds = Now().SecondsSinceEpoch() - _saveData.UpdateTime.SecondsSinceEpoch();
    if (seconds <= 0) {
        return -1;
    }
    // Whole hours only: 90 minutes after a claim, 5400 / 3600 is 1 and the result is 23.
    return kHoursPerClaim - static_cast<int>(seconds / 3600);
}

bool DailyRewardService::TryClaimReward() {
    if (!IsRewardAvailable()) {
        return false;
    }
    // The next wait counts from the moment of this claim, not from when the step fell due, so a
    // late claim moves the following one back.
    _saveData.UpdateTime = Now();
    _saveData.RewardsClaimed += 1;
    // The count has already been raised, so the first claim reads index 0. `at` throws if a loaded
    // count lies beyond the list.
    const auto& step = _saveData.Rewards.at(static_cast<size_t>(_saveData.RewardsClaimed - 1));
    int coins = step.Coins();
    int money = step.Money();
    auto& wallet = *_moneyService;
    wallet.CurrentCoins().SetValue(ClampedSum(wallet.CurrentCoins().Value(), coins));
    wallet.CurrentMoney().SetValue(ClampedSum(wallet.CurrentMoney().Value(), money));
    if (_saveData.RewardsClaimed >= static_cast<int>(_saveData.Rewards.size())) {
        // The new calendar saves itself and notifies, so a last claim reaches subscribers twice.
        CreateNewRewards(false);
    } else {
        Save();
    }
    _onRewardUpdate.OnNext();
    return true;
}

void DailyRewardService::CreateNewRewards(bool claimableNow) {
    auto now = Now();
    // Setting the time back by one day makes DaysSinceUpdate start at 1.0, which is just enough
    // for IsRewardAvailable.
    _saveData.UpdateTime =
        claimableNow ? eng::LocalDateTime::FromSecondsSinceEpoch(now.SecondsSinceEpoch() - kSecondsPerDay) : now;
    _saveData.RewardsClaimed = 0;
    _saveData.Rewards.clear();
    auto& random = eng::Engine::Current().GetRandom();
    // Later steps pay more: step i pays i/2 + 1 coins and up to i/2 - 1 more by chance.
    for (int i = 0; i < kSteps; ++i) {
        int half = i / 2;
        // Steps 0 and 1 have a half of 0 and pay 1 coin; step 15 has a half of 7 and pays 8 to 14.
        int coins = half + random.Range(0, half) + 1;
        _saveData.Rewards.push_back(DailyQuestRewardContainer{}.AddCoins(coins));
    }
    Save();
    _onRewardUpdate.OnNext();
}

void DailyRewardService::Save() {
    _saveService->Save(_saveData, std::string(kFile));
}

}  // namespace lv
