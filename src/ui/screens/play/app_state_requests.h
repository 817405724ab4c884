/*
 * Lets screens ask for level loading, the menu or a restart through IScreenStateRequests without
 * naming the state classes; Inject must have filled the one service held here before the first
 * request is made.
 */
#pragma once

#include "core/states/async_state_machine.h"
#include "engine/di/inject.h"
#include "ui/screens/play/screen_state_requests.h"

namespace lv {

/// The screens' state changes as requests to the application's state machine.
class AppStateRequests final : public IScreenStateRequests {
public:
    void Inject(eng::Injector& injector) { injector.Get(_appStateService); }

    eng::Task<> GoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) override;
    eng::Task<bool> TryGoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) override;
    eng::Task<bool> TryGoToMenuHomeAsync() override;
    eng::Task<bool> TryRestartInGameAsync() override;

private:
    eng::Inject<IAppStateService> _appStateService;
};

}  // namespace lv
