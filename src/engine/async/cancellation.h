#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

namespace detail {
struct CancelState {
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

/// Ends a callback registration on a token; move-only, unregisters when destroyed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Unregister(); }
    void Unregister();

private:
    std::weak_ptr<detail::CancelState> _state;
    uint64_t _id = 0;
};

/// Observes a cancellation request. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : _state(std::move(state)) {}

    [[nodiscard]] bool IsCancellationRequested() const { return _state && _state->cancelled; }
    [[nodiscard]] bool CanBeCanceled() const { return _state != nullptr; }
    /// Throws `OperationCanceled` once cancellation was requested.
    void ThrowIfCancellationRequested() const;
    /// Runs `callback` when cancellation is requested, at once when it already was.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancelState> _state;
};

/// Requests cancellation of the tokens it hands out. Callbacks run synchronously inside `Cancel`, in order of
/// registration; a second `Cancel` does nothing. Destroying the source without cancelling cancels nothing.
class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<detail::CancelState>()) {}
    [[nodiscard]] CancellationToken Token() const { return CancellationToken(_state); }
    [[nodiscard]] bool IsCancellationRequested() const { return _state->cancelled; }
    void Cancel();

private:
    std::shared_ptr<detail::CancelState> _state;
};

}  // namespace eng
