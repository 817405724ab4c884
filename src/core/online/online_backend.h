#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/reactive/disposable.h"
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

/// The bridge over a blocking `online::IBackend`: a few worker threads run the requests, and each result is posted
/// to the main loop, which completes the awaiting task there. The backend itself and the device token are made on a
/// worker thread the first time a request needs them, and the next request tries again after a failure. A backend
/// that cannot be made fails the request; a token that cannot be read fails only a request that the backend refuses
/// for want of it, with the reason the token is missing.
///
/// Disposing or destroying the bridge waits for the requests that are running (every backend call has a time limit)
/// and drops those not yet started; the tasks still awaiting them are cancelled, and later requests are cancelled at
/// once. It must be disposed before the scheduler it posts to goes, which the root scope that owns it guarantees.
class OnlineBackend final : public IOnlineBackend, public eng::IDisposable {
public:
    using BackendFactory = std::function<std::unique_ptr<online::IBackend>()>;
    using TokenSource = std::function<std::string()>;
    static constexpr int kWorkers = 4;

    OnlineBackend(eng::Scheduler& scheduler, BackendFactory factory, TokenSource token, bool builtIn);
    OnlineBackend(const OnlineBackend&) = delete;
    OnlineBackend& operator=(const OnlineBackend&) = delete;
    ~OnlineBackend() override;

    eng::Task<> RunAsync(Request request) override;
    [[nodiscard]] bool IsBuiltIn() const override { return _builtIn; }
    void Dispose() override { Stop(); }

private:
    struct Job {
        Request request;
        eng::TaskCompletionSource<> done;
        std::exception_ptr error;
    };
    /// What the posted completions reach through a weak pointer: once the bridge is gone they find nothing.
    struct Pending {
        std::mutex mutex;
        std::map<uint64_t, std::shared_ptr<Job>> jobs;
    };

    void Stop();
    void Work();
    void Execute(Job& job);
    static void Deliver(const std::weak_ptr<Pending>& pending, uint64_t id);

    eng::Scheduler& _scheduler;
    BackendFactory _factory;
    TokenSource _tokenSource;
    bool _builtIn;

    std::shared_ptr<Pending> _pending = std::make_shared<Pending>();
    std::mutex _mutex;  // guards the queue and the stop flag
    std::condition_variable _wake;
    std::deque<uint64_t> _queue;  // job ids, oldest first
    uint64_t _nextId = 1;
    bool _stopping = false;
    std::mutex _makeMutex;  // one worker at a time makes the backend or reads the token
    std::unique_ptr<online::IBackend> _backend;
    std::string _token;
    std::vector<std::thread> _workers;
};

}  // namespace lv
