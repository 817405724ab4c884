#include "platform/connectivity/reachability_notifier.h"

#include "engine/core/errors.h"
#include "engine/runtime/engine.h"

namespace lv {

eng::Task<> ReachabilityNotifier::RefreshAsync() {
    if (!_started || _onlineBackend->IsBuiltIn()) {
        _reachable = true;
        co_return;
    }
    if (!_question) {
        _question = _onlineBackend->RunAsync(
            [](online::IBackend& backend, const std::string& /*token*/) { backend.CheckHealth(); });
    }
    auto& scheduler = eng::Engine::Current().GetScheduler();
    double deadline = scheduler.UnscaledTime() + kAnswerSeconds;
    auto question = *_question;
    co_await scheduler.WaitUntil(
        [&question, &scheduler, deadline] { return question.IsCompleted() || scheduler.UnscaledTime() >= deadline; });
    if (!question.IsCompleted()) {
        _reachable = false;  // a server that hangs counts as gone; its question stays out until it ends
        co_return;
    }
    _question.reset();
    try {
        question.Result();
        _reachable = true;
    } catch (const eng::OperationCanceled&) {
        throw;
    } catch (...) {
        _reachable = false;
    }
}

}  // namespace lv
