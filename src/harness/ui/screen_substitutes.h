#pragma once

#include "harness/popups/popup_substitutes.h"

#include <map>
#include <string>
#include <utility>

#include "core/states/async_state_machine.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "level/catalogue/level_catalogue.h"
#include "level/core/level_context.h"
#include "level/progress/levels_status.h"
#include "meta/wallet/money_service.h"
#include "meta/wallet/reward_service.h"
#include "platform/ads/advertisement_service.h"
#include "ui/screens/play/screen_state_requests.h"

namespace lv {

/// Stand-ins for application-wide services while a screen scene runs on its own. They keep their state in
/// memory, complete at once and log what the real service would have done.

/// The last win paid 20, already in the wallet.
class TestRewardService final : public IRewardService {
public:
    void Inject(eng::Injector& injector) { injector.Get(_moneyService); }
    [[nodiscard]] int TotalCurrentReward() const override { return _total; }
    void GenerateAndClaimReward(int starsDelta, int level, const std::string& roadmap) override;
    void DoubleAndClaimReward() override;

private:
    eng::Inject<IMoneyService> _moneyService;
    int _total = 20;
};

/// Remembers statuses in memory; a level never stored is open with no stars.
class TestLevelsStatusService final : public ILevelsStatusService {
public:
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string& roadmap) override {
        return _stars;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(
        const std::string& roadmap) override {
        return _completed;
    }
    void SetLevelStatus(const std::string& roadmap, int level, LevelCompletionStatus status) override;
    [[nodiscard]] LevelCompletionStatus GetLevelStatus(const std::string& roadmap, int level) override;

private:
    std::map<std::pair<std::string, int>, LevelCompletionStatus> _statuses;
    eng::ReactiveProperty<int> _stars;
    eng::ReactiveProperty<int> _completed;
};

/// A state machine without states; screens opened alone make their requests through `TestScreenStateRequests`.
class TestAppStateService final : public IAppStateService {
public:
    AsyncStateMachine& Machine() override { return _machine; }

private:
    AsyncStateMachine _machine;
};

/// Logs each request and grants it.
class TestScreenStateRequests final : public IScreenStateRequests {
public:
    eng::Task<> GoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) override;
    eng::Task<bool> TryGoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) override;
    eng::Task<bool> TryGoToMenuHomeAsync() override;
    eng::Task<bool> TryRestartInGameAsync() override;
};

/// A level for a screen opened alone: it hands the stand-in level controller its number, the stars of the win
/// and itself as the level being played, and with `drain` spends ink and counts down so the bar can be watched.
class TestMainLevelContext final : public eng::Component, public IMainLevelContext {
public:
    void Describe(eng::Fields& fields) override;
    /// Hands itself to the level controller as soon as it has one, before the screen first shows.
    void Inject(eng::Injector& injector) override;
    void Update() override;

    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> ShowAsync() override { return eng::CompletedTask(); }
    eng::Task<> HideAsync() override { return eng::CompletedTask(); }
    void Restart() override;
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return _onLose; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return _onWin; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override {
        return _inkProperty;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return _starsProperty; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return _timerProperty; }
    [[nodiscard]] const std::string& LevelMessage() const override { return _levelMessage; }
    void SetHardMode() override {}

private:
    eng::Inject<ILevelController> _levelController;
    int _level = 1;
    int _stars = 3;
    float _ink = 1;
    int _timer = 5;
    bool _drain = false;
    std::string _levelMessage;
    eng::ReactiveProperty<float> _inkProperty{1};
    eng::ReactiveProperty<int> _timerProperty{5};
    eng::ReactiveProperty<int> _starsProperty;
    eng::Subject<> _onLose;
    eng::Subject<> _onWin;
    double _elapsed = 0;
};

}  // namespace lv
