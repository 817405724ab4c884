#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace eng {

/// Base of everything the engine hands out by shared ownership (objects, components, services). A member
/// coroutine of such a class keeps its object alive until the coroutine ends.
class Managed : public std::enable_shared_from_this<Managed> {
public:
    virtual ~Managed() = default;
    /// True once the engine destroyed the object; its memory may live on while somebody still holds it.
    [[nodiscard]] virtual bool IsDestroyed() const { return false; }
};

namespace detail {

/// Called with the failure of a task whose result nobody took; the engine installs one per instance.
using UnobservedFailureHandler = void (*)(void* owner, std::exception_ptr error);
void SetUnobservedFailureHandler(UnobservedFailureHandler handler, void* owner);
void ReportUnobservedFailure(std::exception_ptr error);

struct TaskStateBase {
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (error && !observed) {
            ReportUnobservedFailure(error);
        }
    }

    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;
    std::vector<std::function<void()>> callbacks;
    std::shared_ptr<void> closure;  // a lambda started through `Run`, kept until the task ends

    /// Marks the task finished and resumes everyone who waits for it, in the order they began to wait.
    void Complete() {
        done = true;
        auto waiting = std::move(continuations);
        auto then = std::move(callbacks);
        for (auto& callback : then) {
            callback();
        }
        for (auto handle : waiting) {
            handle.resume();
        }
    }
    void Fail(std::exception_ptr e) {
        error = std::move(e);
        Complete();
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
class PromiseBase;

}  // namespace detail

/// A task: starts at once, runs up to its first real wait inside the call, and can be awaited by any number of
/// coroutines. Errors travel as exceptions to whoever awaits; the failure of a task nobody awaits is logged when
/// the task is let go (a cancellation is not). `Forget()` says that nobody will.
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::PromiseBase<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    [[nodiscard]] bool IsValid() const { return _state != nullptr; }
    [[nodiscard]] bool IsCompleted() const { return _state && _state->done; }
    [[nodiscard]] bool IsFaulted() const { return _state && _state->done && _state->error; }
    [[nodiscard]] bool IsCanceled() const;

    /// The result of a completed task; rethrows its error. Not for waiting: a running task raises.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw Error("Task is not completed");
        }
        _state->observed = true;
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*_state->value);
        }
    }
    /// Lets the task run on without anybody awaiting it.
    void Forget() { _state.reset(); }
    /// Runs `callback` once the task has ended (at once when it has); the callback does not observe errors.
    void Then(std::function<void()> callback) const {
        if (_state->done) {
            callback();
        } else {
            _state->callbacks.push_back(std::move(callback));
        }
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) { state->continuations.push_back(handle); }
        T await_resume() {
            state->observed = true;
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                if constexpr (std::is_copy_constructible_v<T>) {
                    return *state->value;
                } else {
                    return std::move(*state->value);
                }
            }
        }
    };
    Awaiter operator co_await() const {
        if (!_state) {
            throw Error("Awaiting an empty task");
        }
        return Awaiter{_state};
    }

    [[nodiscard]] const std::shared_ptr<State>& GetState() const { return _state; }

private:
    std::shared_ptr<State> _state;
};

/// A completed task.
inline Task<> CompletedTask() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->done = true;
    return Task<>(state);
}
template <class T>
Task<T> FromResult(T value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->value.emplace(std::move(value));
    state->done = true;
    return Task<T>(state);
}

namespace detail {

template <class T>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        // The frame goes first, so that what it held (its object, its closure) is released before the waiters
        // run on; the state itself outlives it through this local copy.
        auto state = std::move(handle.promise().state);
        handle.destroy();
        state->Complete();
    }
    void await_resume() const noexcept {}
};

template <class T>
class PromiseBase {
public:
    PromiseBase() : state(std::make_shared<TaskState<T>>()) {}
    /// A member coroutine of a managed object keeps the object alive while it runs.
    template <class Self, class... Args>
    explicit PromiseBase(Self& self, Args&... /*args*/) : PromiseBase() {
        if constexpr (std::is_base_of_v<Managed, std::remove_cvref_t<Self>>) {
            keepAlive = self.weak_from_this().lock();
        }
    }

    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter<T> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    template <class U>
    void return_value(U&& value)
        requires(!std::is_void_v<T>)
    {
        state->value.emplace(std::forward<U>(value));
    }

    std::shared_ptr<TaskState<T>> state;
    std::shared_ptr<Managed> keepAlive;
};

template <>
class PromiseBase<void> {
public:
    PromiseBase() : state(std::make_shared<TaskState<void>>()) {}
    template <class Self, class... Args>
    explicit PromiseBase(Self& self, Args&... /*args*/) : PromiseBase() {
        if constexpr (std::is_base_of_v<Managed, std::remove_cvref_t<Self>>) {
            keepAlive = self.weak_from_this().lock();
        }
    }

    Task<void> get_return_object() { return Task<void>(state); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter<void> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
    void return_void() const noexcept {}

    std::shared_ptr<TaskState<void>> state;
    std::shared_ptr<Managed> keepAlive;
};

}  // namespace detail

template <class T>
bool Task<T>::IsCanceled() const {
    if (!IsFaulted()) {
        return false;
    }
    try {
        std::rethrow_exception(_state->error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

/// Starts a coroutine lambda and keeps the lambda (and so its captures) alive until the task ends. Use it for
/// every coroutine lambda: a plain call would leave the captures behind in a temporary.
template <class F>
auto Spawn(F&& lambda) {
    auto closure = std::make_shared<std::decay_t<F>>(std::forward<F>(lambda));
    auto task = (*closure)();
    if (!task.IsCompleted()) {
        task.GetState()->closure = closure;
    }
    return task;
}

/// Completes once every task has completed; fails with the first failure in the given order.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Completes with the index of the first task to complete.
Task<int> WhenAny(std::vector<Task<>> tasks);

/// A task completed by hand. When the last source goes without completing it, waiters are cancelled.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _holder(std::make_shared<Holder>()) {}

    [[nodiscard]] Task<T> GetTask() const { return Task<T>(_holder->state); }
    [[nodiscard]] bool IsCompleted() const { return _holder->state->done; }

    template <class U = T>
    bool TrySetResult(U&& value)
        requires(!std::is_void_v<T>)
    {
        if (_holder->state->done) {
            return false;
        }
        _holder->state->value.emplace(std::forward<U>(value));
        _holder->state->Complete();
        return true;
    }
    bool TrySetResult()
        requires(std::is_void_v<T>)
    {
        if (_holder->state->done) {
            return false;
        }
        _holder->state->Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_holder->state->done) {
            return false;
        }
        _holder->state->Fail(std::move(error));
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

private:
    struct Holder {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Holder() = default;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() {
            if (!state->done && !state->continuations.empty()) {
                state->observed = true;
                state->Fail(std::make_exception_ptr(OperationCanceled()));
            } else if (!state->done) {
                state->observed = true;
                state->error = std::make_exception_ptr(OperationCanceled());
                state->done = true;
            }
        }
    };
    std::shared_ptr<Holder> _holder;
};

}  // namespace eng
