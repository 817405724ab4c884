#pragma once

#include <string>

#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/reactive/observable.h"
#include "meta/quests/daily_quest.h"
#include "meta/wallet/money_service.h"
#include "platform/ads/advertisement_service.h"

namespace lv {

/// Every rewarded video of a popup opened on its own is watched to the end; interstitials never show.
class TestAdvertisementService final : public IAdvertisementService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowBanner() override {}
    void HideBanner() override {}
    eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) override;
    eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() override;
};

/// A wallet with some money and coins in it, kept in memory only.
class TestMoneyService final : public IMoneyService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<int>& CurrentMoney() override { return _money; }
    eng::ReactiveProperty<int>& CurrentCoins() override { return _coins; }

private:
    eng::ReactiveProperty<int> _money{140};
    eng::ReactiveProperty<int> _coins{30};
};

/// Three quests for a popup opened on its own: Normal levels 21 to 23, 15 coins each, 21 hours left.
class TestDailyQuestService final : public IDailyQuestService {
public:
    void Inject(eng::Injector& injector) { injector.Get(_objectResolver); }
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] int GetHoursRemaining() override { return 21; }
    [[nodiscard]] std::vector<std::shared_ptr<IDailyQuest>> GetDailyQuests() override { return _quests; }

private:
    eng::Inject<eng::Container> _objectResolver;
    std::vector<std::shared_ptr<IDailyQuest>> _quests;
};

}  // namespace lv
