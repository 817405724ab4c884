#pragma once

#include <memory>
#include <optional>

#include "core/config/configurations.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/scene.h"
#include "platform/connectivity/reachability_notifier.h"

namespace lv {

/// Blocks the game while it is offline.
class IInternetConnectionCheckService {
public:
    virtual ~IInternetConnectionCheckService() = default;
    /// Starts the watchdog, whose first check runs inside this call; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
};

/// Checks the connection every 10 s of real time and keeps the offline block scene loaded on top of everything for
/// as long as the game cannot reach the network or its backend. A check that fails is logged and the next one runs
/// as usual, so the game is never left blocked for good.
class InternetConnectionCheckService final : public IInternetConnectionCheckService,
                                             public eng::IDisposable,
                                             public eng::Managed {
public:
    static constexpr double kCheckPeriodSeconds = 10;  // real time: the time scale does not slow it

    void Inject(eng::Injector& injector) {
        injector.Get(_configuration);
        injector.Get(_reachability);
    }

    eng::Task<> InitializeAsync() override;
    /// Ends the checks: the scope that made the watchdog is going.
    void Dispose() override { _stop.Cancel(); }

    /// True while the block scene is loaded or being loaded.
    [[nodiscard]] bool IsBlocking() const { return _loadingOperation.has_value(); }

private:
    eng::Task<> ConstantConnetionCheckAsync();
    eng::Task<> CheckOnceAsync();

    eng::Inject<InternetConnectionCheckConfiguration> _configuration;
    eng::Inject<IReachabilityNotifier> _reachability;
    std::optional<eng::Task<std::shared_ptr<eng::Scene>>> _loadingOperation;  // the block scene's load
    eng::CancellationSource _stop;
};

}  // namespace lv
