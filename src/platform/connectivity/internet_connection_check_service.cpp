#include "platform/connectivity/internet_connection_check_service.h"

#include <exception>

#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {

eng::Task<> InternetConnectionCheckService::InitializeAsync() {
    _reachability->Start();
    ConstantConnetionCheckAsync().Forget();
    return eng::CompletedTask();
}

eng::Task<> InternetConnectionCheckService::ConstantConnetionCheckAsync() {
    auto stop = _stop.Token();
    while (!stop.IsCancellationRequested()) {
        try {
            co_await CheckOnceAsync();
        } catch (const eng::OperationCanceled&) {
            throw;
        } catch (const std::exception& e) {
            // Whatever went wrong, the next check comes: a watchdog that stopped could leave the game blocked.
            eng::LogError("The connection check failed: {}", e.what());
        }
        co_await eng::Delay(kCheckPeriodSeconds, eng::TimeMode::Unscaled, stop);
    }
}

eng::Task<> InternetConnectionCheckService::CheckOnceAsync() {
    co_await _reachability->RefreshAsync();
    bool online = _reachability->InternetActive() && _reachability->HostReachable();
    auto& loader = eng::Engine::Current().GetModule<eng::SceneLoader>();
    if (online) {
        if (_loadingOperation) {
            auto loading = std::move(*_loadingOperation);
            _loadingOperation.reset();
            co_await loader.UnloadAsync(co_await loading);
        }
        co_return;
    }
    if (!_loadingOperation) {
        // On top of everything by its canvas order; loaded beside whatever scenes are open.
        _loadingOperation = loader.LoadAsync(_configuration->BlockScene().key);
        auto loading = *_loadingOperation;
        try {
            co_await loading;
        } catch (...) {
            _loadingOperation.reset();  // the next offline check tries again
            throw;
        }
    }
}

}  // namespace lv
