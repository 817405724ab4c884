#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/async/task.h"
#include "engine/core/type_name.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"

namespace lv {

/// One state of an asynchronous state machine. A state is long-lived: the same object is entered and left again and
/// again and keeps its fields, so whatever a setup action stores in it stays until the next setup changes it.
class IAsyncStateHandler {
public:
    virtual ~IAsyncStateHandler() = default;
    virtual eng::Task<> OnEnterAsync() = 0;
    virtual eng::Task<> OnExitAsync() = 0;
    virtual eng::Task<> OnPostEnterAsync() = 0;
};

/// The bare class name of a state type, as messages name it ("AppStateMenu").
template <class T>
std::string StateName() {
    std::string name = eng::TypeName<T>();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
std::string StateName(const IAsyncStateHandler& state);

/// Moves between states keyed by the type named at registration, one transition at a time: set the in-transition
/// flag, find the state, run the setup on it, await the old state's exit and the new state's enter, make it
/// current, clear the flag, await its post-enter. A failure before the new state is current clears the flag, keeps
/// the old state current and fails the caller's task. The machine neither catches nor logs errors otherwise.
class AsyncStateMachine : public eng::Managed {
public:
    template <class T>
    using Setup = std::function<void(T&)>;

    template <class T>
    void RegisterState(std::shared_ptr<T> state) {
        Prepare([&state](eng::Container& container) {
            if constexpr (eng::Injectable<T>) {
                container.Inject(*state);
            }
        });
        std::type_index key = typeid(T);
        if (_stateHandlers.contains(key)) {
            throw eng::Error("Already contains handler for state " + StateName<T>());
        }
        _stateHandlers.emplace(key, std::move(state));
    }

    /// Fails while a transition runs.
    template <class T>
    eng::Task<> GoToStateAsync(Setup<T> setup = nullptr) {
        BeforeGoTo(StateName<T>());
        if (_inTranzition) {
            return Failed("Can't go to state " + StateName<T>() + " because state " +
                          "machine is currently in tranzition to state " +
                          (_currentState ? StateName(*_currentState) : std::string()));
        }
        return GoToStateUnsafeAsync(typeid(T), StateName<T>(), Erase(std::move(setup)));
    }

    /// Yields false at once, running no setup, while a transition runs.
    template <class T>
    eng::Task<bool> TryGoToStateAsync(Setup<T> setup = nullptr) {
        if (_inTranzition) {
            return eng::FromResult(false);
        }
        return AwaitTrue(GoToStateUnsafeAsync(typeid(T), StateName<T>(), Erase(std::move(setup))));
    }

    [[nodiscard]] bool InTransition() const { return _inTranzition; }
    [[nodiscard]] IAsyncStateHandler* CurrentState() const { return _currentState.get(); }
    template <class T>
    [[nodiscard]] T* GetState() const {
        auto found = _stateHandlers.find(typeid(T));
        return found == _stateHandlers.end() ? nullptr : static_cast<T*>(found->second.get());
    }

protected:
    /// Called with each state before it is stored, with a way to inject it (the injecting machine does).
    virtual void Prepare(const std::function<void(eng::Container&)>& inject) {}
    /// Called first by every `GoToStateAsync`, also by one that then fails.
    virtual void BeforeGoTo(const std::string& stateName) {}

private:
    using ErasedSetup = std::function<void(IAsyncStateHandler&)>;
    template <class T>
    static ErasedSetup Erase(Setup<T> setup) {
        if (!setup) {
            return nullptr;
        }
        return [setup = std::move(setup)](IAsyncStateHandler& state) { setup(static_cast<T&>(state)); };
    }
    static eng::Task<> Failed(std::string message);
    static eng::Task<bool> AwaitTrue(eng::Task<> transition);
    eng::Task<> GoToStateUnsafeAsync(std::type_index key, std::string name, ErasedSetup setup);

    std::map<std::type_index, std::shared_ptr<IAsyncStateHandler>> _stateHandlers;
    std::shared_ptr<IAsyncStateHandler> _currentState;
    bool _inTranzition = false;
};

/// A machine that has the container inject every state as it is registered.
class DiAsyncStateMachine : public AsyncStateMachine {
public:
    explicit DiAsyncStateMachine(eng::Inject<eng::Container> resolver) : _resolver(std::move(resolver)) {}

protected:
    void Prepare(const std::function<void(eng::Container&)>& inject) override;

private:
    eng::Inject<eng::Container> _resolver;
};

/// The application's single state machine, under which it is injected everywhere.
class IAppStateService {
public:
    virtual ~IAppStateService() = default;
    virtual AsyncStateMachine& Machine() = 0;

    template <class T>
    void RegisterState(std::shared_ptr<T> state) {
        Machine().RegisterState<T>(std::move(state));
    }
    template <class T>
    eng::Task<> GoToStateAsync(AsyncStateMachine::Setup<T> setup = nullptr) {
        return Machine().GoToStateAsync<T>(std::move(setup));
    }
    template <class T>
    eng::Task<bool> TryGoToStateAsync(AsyncStateMachine::Setup<T> setup = nullptr) {
        return Machine().TryGoToStateAsync<T>(std::move(setup));
    }
};

/// Logs "App state -> {0}" for every `GoToStateAsync`.
class AppStateService final : public DiAsyncStateMachine, public IAppStateService {
public:
    explicit AppStateService(eng::Inject<eng::Container> resolver) : DiAsyncStateMachine(std::move(resolver)) {}
    AsyncStateMachine& Machine() override { return *this; }
    using IAppStateService::GoToStateAsync;
    using IAppStateService::RegisterState;
    using IAppStateService::TryGoToStateAsync;

protected:
    void BeforeGoTo(const std::string& stateName) override;
};

}  // namespace lv
