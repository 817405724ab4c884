#pragma once

#include "engine/async/task.h"

namespace lv {

/// Which level the level-loading state loads.
enum class LevelLoadingMode { NextLevel, SameLevel };
/// Where the level-loading state goes once the level is loaded.
enum class LevelLoadingNextState { Level, MenuHomeScreen, MenuShopScreen };

/// The state changes that the play, win and lose screens ask for. The application answers each with one request
/// to the app state service: level loading is `AppStateLevelLoading` set up with `SetNextLevel()` or
/// `SetSameLevel()` and then `SetNextStateLevel()`, `SetNextStateMenuHomeScreen()` or
/// `SetNextStateMenuShopScreen()`; the menu is `AppStateMenu` with `SetTargetScreen<IHomeScreen>`; a restart in
/// place is `AppStateInGame` with `RestartLevel()`. The `Try` requests yield false, changing nothing, while
/// another transition runs; the others fail then.
class IScreenStateRequests {
public:
    virtual ~IScreenStateRequests() = default;
    virtual eng::Task<> GoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) = 0;
    virtual eng::Task<bool> TryGoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) = 0;
    virtual eng::Task<bool> TryGoToMenuHomeAsync() = 0;
    virtual eng::Task<bool> TryRestartInGameAsync() = 0;
};

}  // namespace lv
