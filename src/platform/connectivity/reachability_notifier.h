#pragma once

#include "core/online/online_backend.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"

namespace lv {

/// Whether the game can reach the network and its backend, as last checked.
class IReachabilityNotifier {
public:
    virtual ~IReachabilityNotifier() = default;
    virtual void Start() = 0;
    /// Checks again; the readings below hold the answer once the task has completed.
    virtual eng::Task<> RefreshAsync() = 0;
    [[nodiscard]] virtual bool InternetActive() const = 0;
    [[nodiscard]] virtual bool HostReachable() const = 0;
};

/// The backend built into the game is always reachable. A server is asked whether it answers, and counts as
/// unreachable when it does not answer within the health check's short time limit.
class ReachabilityNotifier final : public IReachabilityNotifier, public eng::Managed {
public:
    void Inject(eng::Injector& injector) { injector.Get(_onlineBackend); }

    void Start() override { _started = true; }
    eng::Task<> RefreshAsync() override;
    [[nodiscard]] bool InternetActive() const override { return _reachable; }
    [[nodiscard]] bool HostReachable() const override { return _reachable; }

private:
    eng::Inject<IOnlineBackend> _onlineBackend;
    bool _started = false;
    bool _reachable = true;
};

}  // namespace lv
