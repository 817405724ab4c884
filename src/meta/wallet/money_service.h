#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/config/settings.h"
#include "core/helpers/disposables_cache.h"
#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace lv {

/// `value + amount`, stopping at the limits of a 32-bit amount instead of wrapping round.
[[nodiscard]] constexpr int32_t ClampedSum(int64_t value, int64_t amount) {
    int64_t sum = value + amount;
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

/// The wallet: money, earned in levels and spent on hats and skins, and coins, earned from quests and the daily
/// rewards and spent on publishing levels. A caller changes a currency by writing its value; every change is
/// saved at once. Spenders compare the price with the value first: the wallet itself accepts any value.
class IMoneyService {
public:
    virtual ~IMoneyService() = default;
    /// Reads both currencies; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
    /// Raise "Not initialized" before `InitializeAsync`.
    [[nodiscard]] virtual eng::ReactiveProperty<int>& CurrentMoney() = 0;
    [[nodiscard]] virtual eng::ReactiveProperty<int>& CurrentCoins() = 0;
};

/// The wallet over the save files "Money" and "Coins". Saving always writes both, coins first.
class MoneyService final : public IMoneyService, public ISaveReloadHandler, public eng::IDisposable {
public:
    static constexpr std::string_view kMoneyFile = "Money";
    static constexpr std::string_view kCoinsFile = "Coins";
    /// What a first start holds: a development build starts rich.
    static constexpr int kFreshMoney = 0;
    static constexpr int kFreshCoins = 30;
    static constexpr int kDevelopmentAmount = 10000;

    struct Data {
        static constexpr std::string_view kSaveName = "MoneyService.Data";
        void Describe(auto& members) { members.Add("CurrentMoney", CurrentMoney); }
        int32_t CurrentMoney = 0;
    };
    struct CoinsData {
        static constexpr std::string_view kSaveName = "MoneyService.CoinsData";
        void Describe(auto& members) { members.Add("CurrentCoins", CurrentCoins); }
        int32_t CurrentCoins = 0;
    };

    void Inject(eng::Injector& injector) {
        injector.Get(_globalSettings);
        injector.Get(_saveService);
    }

    eng::Task<> InitializeAsync() override;
    [[nodiscard]] eng::ReactiveProperty<int>& CurrentMoney() override;
    [[nodiscard]] eng::ReactiveProperty<int>& CurrentCoins() override;
    /// Reads both files again and pushes their values to the subscribers, then saves both.
    eng::Task<> ReloadSave() override;
    /// Ends the save subscriptions.
    void Dispose() override { _disposable.DisposeAll(); }

private:
    void Read();
    void Save();

    eng::Inject<IGlobalSettings> _globalSettings;
    eng::Inject<ISaveService> _saveService;
    std::optional<eng::ReactiveProperty<int>> _currentMoney;
    std::optional<eng::ReactiveProperty<int>> _currentCoins;
    Data _saveDataIntance;
    CoinsData _coinsSaveDataIntance;
    DisposablesCache _disposable;
};

}  // namespace lv
