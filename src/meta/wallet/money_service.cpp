/*
 * Keeps each currency as a reactive value that callers write and as a save record behind it; a
 * subscription copies every reported value into the record and saves. InitializeAsync must come
 * first and only once, since the accessors and ReloadSave throw without it.
 */
#include "meta/wallet/money_service.h"

#include <string>

#include "core/saves/load_or_fresh.h"
#include "engine/core/errors.h"

namespace lv {

eng::Task<> MoneyService::InitializeAsync() {
    if (_currentMoney) {
        throw eng::Error("Already initialized");
    }
    // Both records must be filled before the first subscription, because any save writes both
    // files.
    Read();
    _currentMoney.emplace(_saveDataIntance.CurrentMoney);
    _disposable.Add(_currentMoney->Subscribe([this](const int& value) {
        _saveDataIntance.CurrentMoney = value;
        Save();
    }));
    _currentCoins.emplace(_coinsSaveDataIntance.CurrentCoins);
    _disposable.Add(_currentCoins->Subscribe([this](const int& value) {
        _coinsSaveDataIntance.CurrentCoins = value;
        Save();
    }));
    co_return;
}

eng::ReactiveProperty<int>& MoneyService::CurrentMoney() {
    if (!_currentMoney) {
        throw eng::Error("Not initialized");
    }
    return *_currentMoney;
}

eng::ReactiveProperty<int>& MoneyService::CurrentCoins() {
    if (!_currentCoins) {
        throw eng::Error("Not initialized");
    }
    return *_currentCoins;
}

eng::Task<> MoneyService::ReloadSave() {
    // Both files are read before either value is pushed: the save set off by the money change
    // would otherwise write the old coins over the file.
    Read();
    CurrentMoney().SetValue(_saveDataIntance.CurrentMoney);
    CurrentCoins().SetValue(_coinsSaveDataIntance.CurrentCoins);
    Save();
    co_return;
}

void MoneyService::Read() {
    bool development = _globalSettings->DevelopmentBuild();
    // The development amount applies only where a fresh record is made; a loaded save keeps its
    // own amount.
    _saveDataIntance = LoadOrFresh<Data>(*_saveService, std::string(kMoneyFile), [development] {
        return Data{development ? kDevelopmentAmount : kFreshMoney};
    });
    _coinsSaveDataIntance = LoadOrFresh<CoinsData>(*_saveService, std::string(kCoinsFile), [development] {
        return CoinsData{development ? kDevelopmentAmount : kFreshCoins};
    });
}

void MoneyService::Save() {
    _saveService->Save(_coinsSaveDataIntance, std::string(kCoinsFile));
    _saveService->Save(_saveDataIntance, std::string(kMoneyFile));
}

}  // namespace lv
