#include "core/online/online_backend.h"

#include <utility>

#include "engine/core/errors.h"

namespace lv {

OnlineBackend::OnlineBackend(eng::Scheduler& scheduler, BackendFactory factory, TokenSource token, bool builtIn)
    : _scheduler(scheduler), _factory(std::move(factory)), _tokenSource(std::move(token)), _builtIn(builtIn) {
    _workers.reserve(kWorkers);
    for (int i = 0; i < kWorkers; ++i) {
        _workers.emplace_back([this] { Work(); });
    }
}

OnlineBackend::~OnlineBackend() {
    Stop();
}

void OnlineBackend::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    // The requests that never ran, or whose result was not delivered yet, end here: dropping their sources
    // cancels whoever still awaits them.
    std::map<uint64_t, std::shared_ptr<Job>> left;
    {
        std::lock_guard lock(_pending->mutex);
        left.swap(_pending->jobs);
    }
    left.clear();
}

eng::Task<> OnlineBackend::RunAsync(Request request) {
    auto job = std::make_shared<Job>();
    job->request = std::move(request);
    auto task = job->done.GetTask();
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            job->done.TrySetCanceled();
            return task;
        }
        uint64_t id = _nextId++;
        {
            std::lock_guard pendingLock(_pending->mutex);
            _pending->jobs.emplace(id, std::move(job));
        }
        _queue.push_back(id);
    }
    _wake.notify_one();
    return task;
}

void OnlineBackend::Work() {
    for (;;) {
        uint64_t id = 0;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            id = _queue.front();
            _queue.pop_front();
        }
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(_pending->mutex);
            auto found = _pending->jobs.find(id);
            if (found != _pending->jobs.end()) {
                job = found->second;
            }
        }
        if (job == nullptr) {
            continue;
        }
        Execute(*job);
        job.reset();  // the pending map alone owns it, so that only the main loop ever ends its source
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        // The completion holds no strong reference: should the bridge go before the main loop runs it, it finds
        // nothing to do.
        _scheduler.Post([pending = std::weak_ptr<Pending>(_pending), id] { Deliver(pending, id); });
    }
}

void OnlineBackend::Execute(Job& job) {
    try {
        online::IBackend* backend = nullptr;
        std::string token;
        std::exception_ptr tokenError;
        {
            std::lock_guard lock(_makeMutex);
            if (_backend == nullptr) {
                _backend = _factory();
                if (_backend == nullptr) {
                    throw online::BackendError(online::BackendError::Kind::Unavailable, "No backend is configured");
                }
            }
            if (_token.empty()) {
                try {
                    _token = _tokenSource();
                } catch (...) {
                    // Only the requests that need the token fail for it: the health check, the listings and the
                    // remote values go on, so an unreadable sign-in file never passes for a server that is down.
                    tokenError = std::current_exception();
                }
            }
            backend = _backend.get();
            token = _token;
        }
        try {
            job.request(*backend, token);
        } catch (const online::BackendError& e) {
            if (tokenError && e.GetKind() == online::BackendError::Kind::Unauthorized) {
                std::rethrow_exception(tokenError);  // why there was no token says more than its refusal
            }
            throw;
        }
    } catch (...) {
        job.error = std::current_exception();
    }
}

void OnlineBackend::Deliver(const std::weak_ptr<Pending>& pending, uint64_t id) {
    auto alive = pending.lock();
    if (alive == nullptr) {
        return;
    }
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(alive->mutex);
        auto found = alive->jobs.find(id);
        if (found == alive->jobs.end()) {
            return;
        }
        job = std::move(found->second);
        alive->jobs.erase(found);
    }
    if (job->error) {
        job->done.TrySetException(job->error);
    } else {
        job->done.TrySetResult();
    }
}

}  // namespace lv
