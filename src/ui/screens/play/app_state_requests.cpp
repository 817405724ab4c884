/*
 * Translates screen requests into state machine transitions, each with a setup function that
 * configures the target state. Both level loading requests share LevelLoadingSetup, so they differ
 * only in the transition call and in the bool that the Try variant yields.
 */
#include "ui/screens/play/app_state_requests.h"

#include "flow/app_states.h"

namespace lv {

namespace {

// The enums are captured by value, because the returned function may run after this call is over.
// A mode other than NextLevel counts as the same level; a next state outside the three cases sets
// nothing.
std::function<void(AppStateLevelLoading&)> LevelLoadingSetup(LevelLoadingMode mode, LevelLoadingNextState next) {
    return [mode, next](AppStateLevelLoading& state) {
        if (mode == LevelLoadingMode::NextLevel) {
            state.SetNextLevel();
        } else {
            state.SetSameLevel();
        }
        switch (next) {
            case LevelLoadingNextState::Level:
                state.SetNextStateLevel();
                break;
            case LevelLoadingNextState::MenuHomeScreen:
                state.SetNextStateMenuHomeScreen();
                break;
            case LevelLoadingNextState::MenuShopScreen:
                state.SetNextStateMenuShopScreen();
                break;
        }
    };
}

}  // namespace

eng::Task<> AppStateRequests::GoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) {
    return _appStateService->GoToStateAsync<AppStateLevelLoading>(LevelLoadingSetup(mode, next));
}

eng::Task<bool> AppStateRequests::TryGoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) {
    return _appStateService->TryGoToStateAsync<AppStateLevelLoading>(LevelLoadingSetup(mode, next));
}

eng::Task<bool> AppStateRequests::TryGoToMenuHomeAsync() {
    return _appStateService->TryGoToStateAsync<AppStateMenu>(
        [](AppStateMenu& state) { state.SetTargetScreen<IHomeScreen>(nullptr, false); });
}

eng::Task<bool> AppStateRequests::TryRestartInGameAsync() {
    return _appStateService->TryGoToStateAsync<AppStateInGame>([](AppStateInGame& state) { state.RestartLevel(); });
}

}  // namespace lv
