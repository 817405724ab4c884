/*
 * Keeps one cancellation state shared by a source, its tokens and their registrations. Registering
 * stores a numbered callback in that state, and cancelling drains the list. A registration refers
 * to the state only weakly, so it may outlive it. Nothing here locks, so calls on one state must
 * not overlap between threads.
 */
#include "engine/async/cancellation.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace eng {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        _state = std::move(other._state);
        _id = other._id;
        other._state.reset();
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Unregister() {
    if (auto state = _state.lock()) {
        auto& callbacks = state->callbacks;
        callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(), [&](auto& c) { return c.first == _id; }),
                        callbacks.end());
    }
    _state.reset();
    _id = 0;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceled();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) {
        return {};
    }
    if (_state->cancelled) {
        callback();
        return {};
    }
    uint64_t id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return {_state, id};
}

void CancellationSource::Cancel() {
    if (_state->cancelled) {
        return;
    }
    // Set before the callbacks run, so that one registered from inside a callback runs at once
    // instead of being queued.
    _state->cancelled = true;
    // A callback may destroy this source; the local reference keeps the list alive until the loop
    // ends.
    auto keep = _state;
    // Callbacks may register or unregister others; take each one out before running it.
    while (!keep->callbacks.empty()) {
        auto callback = std::move(keep->callbacks.front().second);
        keep->callbacks.erase(keep->callbacks.begin());
        callback();
    }
}

}  // namespace eng
