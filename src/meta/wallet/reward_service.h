#pragma once

#include <string>

#include "core/config/settings.h"
#include "engine/di/container.h"
#include "meta/wallet/money_service.h"

namespace lv {

/// The money paid for a won level: `RewardPerStar` for each star gained over the stored result, once more after a
/// rewarded ad.
class IRewardService {
public:
    virtual ~IRewardService() = default;
    /// What the last won level paid, doubled once the double reward was paid; 0 after start-up.
    [[nodiscard]] virtual int TotalCurrentReward() const = 0;
    /// Pays for the stars gained; nothing when `starsDelta` is 0 or less. The level and roadmap are not used.
    virtual void GenerateAndClaimReward(int starsDelta, int level, const std::string& roadmap) = 0;
    /// Pays the current reward once more, then doubles it.
    virtual void DoubleAndClaimReward() = 0;
};

/// Keeps nothing on the device; every amount stops at the largest 32-bit value.
class RewardService final : public IRewardService {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_economySettings);
        injector.Get(_moneyService);
    }

    [[nodiscard]] int TotalCurrentReward() const override { return _totalCurrentReward; }
    void GenerateAndClaimReward(int starsDelta, int level, const std::string& roadmap) override {
        int reward = starsDelta > 0 ? ClampedSum(0, int64_t{starsDelta} * _economySettings->RewardPerStar()) : 0;
        _totalCurrentReward = reward;
        auto& money = _moneyService->CurrentMoney();
        money.SetValue(ClampedSum(money.Value(), reward));
    }
    void DoubleAndClaimReward() override {
        auto& money = _moneyService->CurrentMoney();
        money.SetValue(ClampedSum(money.Value(), _totalCurrentReward));
        _totalCurrentReward = ClampedSum(_totalCurrentReward, _totalCurrentReward);
    }

private:
    eng::Inject<IEconomySettings> _economySettings;
    eng::Inject<IMoneyService> _moneyService;
    int _totalCurrentReward = 0;
};

}  // namespace lv
