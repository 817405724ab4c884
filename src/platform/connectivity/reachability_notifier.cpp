#include "platform/connectivity/reachability_notifier.h"

#include "engine/core/errors.h"

namespace lv {

eng::Task<> ReachabilityNotifier::RefreshAsync() {
    if (!_started || _onlineBackend->IsBuiltIn()) {
        _reachable = true;
        co_return;
    }
    // The health check has a short time limit of its own, so a server that hangs counts as gone soon; the main
    // loop runs on meanwhile.
    try {
        co_await _onlineBackend->RunAsync(
            [](online::IBackend& backend, const std::string& /*token*/) { backend.CheckHealth(); });
        _reachable = true;
    } catch (const eng::OperationCanceled&) {
        throw;
    } catch (...) {
        _reachable = false;
    }
}

}  // namespace lv
