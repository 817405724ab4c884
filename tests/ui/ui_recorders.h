#pragma once

// Stand-ins for the application-wide services that screens and popups call, keeping what they were asked.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/states/async_state_machine.h"
#include "engine/async/task.h"
#include "engine/reactive/observable.h"
#include "meta/audio/sound_service.h"
#include "meta/wallet/money_service.h"
#include "ui/toasts/popup_message_service.h"

namespace lv::test {

class RecordingSounds final : public ISoundService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void PlayOneShortSound(SoundType sound) override { played.push_back(sound); }
    std::vector<SoundType> played;
};

class RecordingToasts final : public IPopupMessageService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowMessage(const std::string& text, PopupMessageType type) override { shown.emplace_back(text, type); }
    std::vector<std::pair<std::string, PopupMessageType>> shown;
};

/// A wallet that keeps nothing: the amounts start where a test puts them.
class RecordingWallet final : public IMoneyService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<int>& CurrentMoney() override { return money; }
    eng::ReactiveProperty<int>& CurrentCoins() override { return coins; }
    eng::ReactiveProperty<int> money;
    eng::ReactiveProperty<int> coins;
};

inline std::shared_ptr<RecordingWallet> WalletWith(int money, int coins) {
    auto wallet = std::make_shared<RecordingWallet>();
    wallet->money.SetValue(money);
    wallet->coins.SetValue(coins);
    return wallet;
}

/// A state that keeps what it was set up with and does nothing when entered or left.
template <class State>
class Recorded final : public State {
public:
    eng::Task<> OnEnterAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
};

}  // namespace lv::test
