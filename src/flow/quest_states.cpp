/*
 * Runs a daily quest through four states: loading, play, and a won or a lost result. Loading hands
 * the quest and the level's context to play, whose win and lose subscriptions request the result
 * states and pass the quest along. From play and both results, back goes through one shared helper
 * to level loading; the lose screen can also re-enter play. Play and the result states collect the
 * subscriptions made on entry in their disposables cache and release them on exit, so re-entering
 * does not stack callbacks. Play and the win state run game time at 1 and set it to 0 on leaving.
 */
#include "flow/quest_states.h"

#include <exception>

#include "engine/core/errors.h"
#include "engine/runtime/engine.h"
#include "flow/app_states.h"

namespace lv {

namespace {

// The scale belongs to the engine, not to a state, so a value set by one state stays in force in
// the next until it is changed.
void SetTimeScale(float scale) {
    eng::Engine::Current().GetTime().SetTimeScale(scale);
}

/// Back to the menu: level loading unloads the quest's level and loads the last opened one behind the home screen.
void RequestWayBack(const eng::Inject<IAppStateService>& states) {
    // The transition is requested from a screen callback, which does not await it, so its task is
    // let go with Forget.
    states
        ->TryGoToStateAsync<AppStateLevelLoading>(
            [](AppStateLevelLoading& state) { state.SetLastOpenedLevel().SetNextStateMenuHomeScreen(); })
        .Forget();
}

}  // namespace

// ---- loading ----

void AppStateQuestHardLevelLoading::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_levelController);
    injector.Get(_loadingScreenService);
}

eng::Task<> AppStateQuestHardLevelLoading::OnEnterAsync() {
    // Checked before the overlay goes up, so a missing quest fails without leaving the overlay
    // raised.
    if (!_currentQuest) {
        throw eng::Error("Can't go to state without setup. Call SetTargetQuest");
    }
    co_await _loadingScreenService->StartLoading();
    // C++ forbids co_await inside a catch handler, so the exception is kept here, the overlay is
    // lowered after the block, and only then is the exception thrown again.
    std::exception_ptr failure;
    try {
        co_await _levelController->LoadLevel(_currentQuest->Roadmap(), _currentQuest->Level());
        // A level whose context is of another kind fails the test below; that throw lands in the
        // same catch as a failed load.
        auto context = _levelController->CurrentLevelContext().As<IMainLevelContext>();
        if (!context) {
            throw eng::Error("The quest's level shows no ink and countdown");
        }
        context->SetHardMode();
    } catch (...) {
        failure = std::current_exception();
    }
    // Lowered also when the load failed, so that the menu it stays on can be used.
    co_await _loadingScreenService->StopLoading();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

eng::Task<> AppStateQuestHardLevelLoading::OnPostEnterAsync() {
    auto context = _levelController->CurrentLevelContext().As<IMainLevelContext>();
    co_await _appStateService->GoToStateAsync<AppStateQuestHardLevel>(
        [quest = _currentQuest, context](AppStateQuestHardLevel& state) {
            state.SetTargetQuest(quest).SetTargetContext(context);
        });
}

// ---- play ----

void AppStateQuestHardLevel::Inject(eng::Injector& injector) {
    injector.Get(_uiScreenService);
    injector.Get(_appStateService);
}

eng::Task<> AppStateQuestHardLevel::OnEnterAsync() {
    SetTimeScale(1);
    if (!_mainLevelContext) {
        throw eng::Error("Can't play a quest without its level. Call SetTargetContext");
    }
    // The exchange clears the request as it reads it: after Restart() one entry restarts the
    // level, and a later entry without it carries on with the level as it stands. The restart
    // comes before the subscriptions below, so results raised during it do not reach this state.
    if (std::exchange(_restart, false)) {
        _mainLevelContext->Restart();
    }
    // A result while another transition runs (a back press of the same frame) is dropped.
    _disposablesCache.Add(_mainLevelContext->OnWin().Subscribe([this] {
        _appStateService
            ->TryGoToStateAsync<AppStateQuestHardLevelWin>(
                [quest = _currentQuest](AppStateQuestHardLevelWin& state) { state.SetTargetQuest(quest); })
            .Forget();
    }));
    _disposablesCache.Add(_mainLevelContext->OnLose().Subscribe([this] {
        _appStateService
            ->TryGoToStateAsync<AppStateQuestHardLevelLose>(
                [quest = _currentQuest](AppStateQuestHardLevelLose& state) { state.SetTargetQuest(quest); })
            .Forget();
    }));
    co_await _uiScreenService->ShowScreen<IUserLevelGameplayScreen>(
        [this](IUserLevelGameplayScreen& screen) {
            screen.SetContext(_mainLevelContext);
            _disposablesCache.Add(screen.OnBack().Subscribe([this] { RequestWayBack(_appStateService); }));
        },
        false, false);
}

eng::Task<> AppStateQuestHardLevel::OnExitAsync() {
    _disposablesCache.DisposeAll();
    SetTimeScale(0);
    return eng::CompletedTask();
}

// ---- won ----

void AppStateQuestHardLevelWin::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_uiScreenService);
    injector.Get(_moneyService);
    injector.Get(_advertisementService);
    injector.Get(_cinematicSceneService);
}

eng::Task<> AppStateQuestHardLevelWin::OnEnterAsync() {
    if (!_currentQuest) {
        throw eng::Error("Can't go to state without setup. Call SetTargetQuest");
    }
    (void)co_await _advertisementService->ShowInterstitialIfNeededAsync();
    _cinematicSceneService->SetCinematicType(CinematicType::Happy);
    SetTimeScale(1);
    // Taken once, so the amounts paid and the amounts shown on the screen come from the same
    // values.
    const DailyQuestRewardContainer reward = _currentQuest->Reward();
    auto& coins = _moneyService->CurrentCoins();
    coins.SetValue(ClampedSum(coins.Value(), reward.Coins()));
    auto& money = _moneyService->CurrentMoney();
    money.SetValue(ClampedSum(money.Value(), reward.Money()));
    // Payment and completion are done before the screen is shown, so leaving it at once loses
    // neither.
    _currentQuest->MarkCompleted();
    co_await _uiScreenService->ShowScreen<IBaseWinScreen>(
        [this, reward](IBaseWinScreen& screen) {
            screen.SetCoinsReward(reward.Coins());
            screen.SetMoneyReward(reward.Money());
            _disposablesCache.Add(screen.OnBack().Subscribe([this] { RequestWayBack(_appStateService); }));
        },
        false, false);
}

eng::Task<> AppStateQuestHardLevelWin::OnExitAsync() {
    SetTimeScale(0);
    _disposablesCache.DisposeAll();
    return eng::CompletedTask();
}

// ---- lost ----

void AppStateQuestHardLevelLose::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_uiScreenService);
    injector.Get(_advertisementService);
    injector.Get(_cinematicSceneService);
    injector.Get(_youngModeService);
}

eng::Task<> AppStateQuestHardLevelLose::OnEnterAsync() {
    (void)co_await _advertisementService->ShowInterstitialIfNeededAsync();
    _cinematicSceneService->SetCinematicType(_youngModeService->YoungModeEnabled().Value() ? CinematicType::SadYoung
                                                                                           : CinematicType::Sad);
    co_await _uiScreenService->ShowScreen<IUserLevelLoseScreen>(
        [this](IUserLevelLoseScreen& screen) {
            // The level just lost is no user level: whatever user level was selected last is not the player's to
            // rate from here.
            screen.SetRatingAllowed(false);
            // Retry sets only the restart flag; play still holds the context and quest from its
            // earlier entry and calls Restart on that same level.
            _disposablesCache.Add(screen.OnRetry().Subscribe([this] {
                _appStateService
                    ->TryGoToStateAsync<AppStateQuestHardLevel>([](AppStateQuestHardLevel& state) { state.Restart(); })
                    .Forget();
            }));
            _disposablesCache.Add(screen.OnBack().Subscribe([this] { RequestWayBack(_appStateService); }));
        },
        false, false);
}

eng::Task<> AppStateQuestHardLevelLose::OnExitAsync() {
    _disposablesCache.DisposeAll();
    return eng::CompletedTask();
}

}  // namespace lv
