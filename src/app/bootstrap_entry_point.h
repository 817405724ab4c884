#pragma once

#include "core/states/async_state_machine.h"
#include "engine/di/container.h"
#include "engine/di/entry_point.h"

namespace lv {

/// Started once the root scope is built: registers the application states on the state machine, in order, and
/// enters start-up. Its task ends when start-up and the transitions it leads to have completed.
class BootstrapEntryPoint final : public eng::IAsyncStartable {
public:
    void Inject(eng::Injector& injector) { injector.Get(_appStateService); }
    eng::Task<> StartAsync(eng::CancellationToken cancellation) override;

private:
    void RegisterAppStates();

    eng::Inject<IAppStateService> _appStateService;
};

}  // namespace lv
