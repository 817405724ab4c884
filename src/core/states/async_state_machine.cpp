/*
 * Runs the transitions behind the templated entry points of the state machine, with handlers
 * erased to their common interface. `_inTranzition` guards the stretch from setup to the end of
 * enter.
 */
#include "core/states/async_state_machine.h"

#include "engine/core/log.h"

namespace lv {

std::string StateName(const IAsyncStateHandler& state) {
    std::string name = eng::Demangle(typeid(state).name());
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

eng::Task<> AsyncStateMachine::Failed(std::string message) {
    throw eng::RequestRefused(message);
    // Makes this a coroutine, so the throw fails the returned task rather than escaping from the
    // call itself.
    co_return;
}

eng::Task<bool> AsyncStateMachine::AwaitTrue(eng::Task<> transition) {
    co_await transition;
    co_return true;
}

eng::Task<> AsyncStateMachine::GoToStateUnsafeAsync(std::type_index key, std::string name, ErasedSetup setup) {
    _inTranzition = true;
    std::shared_ptr<IAsyncStateHandler> next;
    try {
        auto found = _stateHandlers.find(key);
        if (found == _stateHandlers.end()) {
            throw eng::Error("Can't find state handler for " + name);
        }
        next = found->second;
        if (setup) {
            setup(*next);
        }
        if (_currentState) {
            co_await _currentState->OnExitAsync();
        }
        co_await next->OnEnterAsync();
    } catch (...) {
        _inTranzition = false;
        throw;
    }
    _currentState = next;
    // Cleared before post-enter, so that step may itself start another transition. If post-enter
    // throws, the new state stays current.
    _inTranzition = false;
    co_await next->OnPostEnterAsync();
}

void DiAsyncStateMachine::Prepare(const std::function<void(eng::Container&)>& inject) {
    inject(*_resolver);
}

void AppStateService::BeforeGoTo(const std::string& stateName) {
    eng::LogInfo("App state -> {}", stateName);
}

}  // namespace lv
