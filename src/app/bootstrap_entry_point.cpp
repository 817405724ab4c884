/*
 * Registers one instance of each application state on the injected state service, then moves the
 * machine into AppStateBootstrap. The registration has to come first, because a transition names
 * its target by type alone and the service needs an instance to enter.
 */
#include "app/bootstrap_entry_point.h"

#include "flow/app_states.h"
#include "flow/pending_states.h"
#include "flow/popup_state.h"
#include "flow/quest_states.h"

namespace lv {

void BootstrapEntryPoint::RegisterAppStates() {
    _appStateService->RegisterState(std::make_shared<AppStateBootstrap>());
    _appStateService->RegisterState(std::make_shared<AppStateLevelLoading>());
    _appStateService->RegisterState(std::make_shared<AppStateInGame>());
    _appStateService->RegisterState(std::make_shared<AppStatePopup>());
    _appStateService->RegisterState(std::make_shared<AppStateMenu>());
    _appStateService->RegisterState(std::make_shared<AppStateWin>());
    _appStateService->RegisterState(std::make_shared<AppStateLose>());
    _appStateService->RegisterState(std::make_shared<AppStateEditor>());
    _appStateService->RegisterState(std::make_shared<AppStateQuestHardLevelLoading>());
    _appStateService->RegisterState(std::make_shared<AppStateQuestHardLevel>());
    _appStateService->RegisterState(std::make_shared<AppStateQuestHardLevelWin>());
    _appStateService->RegisterState(std::make_shared<AppStateQuestHardLevelLose>());
}

// The token is not used, so cancelling it does not stop start-up. Awaiting the transition keeps
// this task open until the transition has ended.
eng::Task<> BootstrapEntryPoint::StartAsync(eng::CancellationToken /*cancellation*/) {
    RegisterAppStates();
    co_await _appStateService->GoToStateAsync<AppStateBootstrap>();
}

}  // namespace lv
