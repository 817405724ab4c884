#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "online/backend.h"

namespace lv {

/// The game's one way to the online backend. A request runs on a worker thread, never on the main loop, and the
/// awaiting task resumes on the main loop with the request's result or its error (`online::BackendError`). The
/// device's sign-in token is read, or made, the first time a request needs it, and is never logged.
class IOnlineBackend {
public:
    using Request = std::function<void(online::IBackend& backend, const std::string& deviceToken)>;

    virtual ~IOnlineBackend() = default;

    /// Runs `request` off the main loop; completes on the main loop once it has ended, rethrowing its error.
    virtual eng::Task<> RunAsync(Request request) = 0;
    /// True for the backend built into the game, which is always reachable.
    [[nodiscard]] virtual bool IsBuiltIn() const = 0;

    /// `RunAsync` for a request with a result.
    template <class T>
    eng::Task<T> CallAsync(std::function<T(online::IBackend&, const std::string&)> call) {
        auto result = std::make_shared<std::optional<T>>();
        co_await RunAsync([call = std::move(call), result](online::IBackend& backend, const std::string& token) {
            result->emplace(call(backend, token));
        });
        co_return std::move(**result);
    }
};

}  // namespace lv
