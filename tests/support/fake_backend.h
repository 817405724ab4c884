#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/online/online_backend.h"
#include "engine/async/task.h"
#include "engine/runtime/engine.h"
#include "online/backend.h"

namespace lv::test {

/// A backend in memory for the game's side of the online code. Sign-in, remote values and the health check answer
/// as the test sets them, each call may be held at a gate, and the calls are counted. Every held call still ends
/// within its time limit, as a real backend's does.
class FakeBackend final : public online::IBackend {
public:
    using Kind = online::BackendError::Kind;

    std::string SignIn(const std::string& deviceToken) override {
        Enter();
        std::lock_guard lock(_mutex);
        if (_failing) {
            throw online::BackendError(Kind::Unavailable, _failureMessage);
        }
        lastToken = deviceToken;
        return "u-" + deviceToken.substr(0, 8);
    }
    std::string PublishLevel(const std::string&, const online::LevelDraft&) override { throw Unused(); }
    void DeleteLevel(const std::string&, const std::string&) override { throw Unused(); }
    void ChangeCounter(const std::string&, const std::string&, online::Counter, int) override { throw Unused(); }
    std::vector<online::LevelRecord> ListLevels(const online::ListQuery&) override { throw Unused(); }
    std::map<std::string, std::string> ReadCloud(const std::string&) override { throw Unused(); }
    void WriteCloud(const std::string&, const std::map<std::string, std::string>&, bool) override { throw Unused(); }
    std::map<std::string, std::string> RemoteValues() override {
        Enter();
        std::lock_guard lock(_mutex);
        if (_failing) {
            throw online::BackendError(Kind::Unavailable, _failureMessage);
        }
        return _remoteValues;
    }
    void CheckHealth() override {
        Enter();
        std::lock_guard lock(_mutex);
        if (_failing) {
            throw online::BackendError(Kind::Unavailable, _failureMessage);
        }
    }

    /// Holds every call from now on until `Open`, or until the call's time limit has passed.
    void Close() {
        std::lock_guard lock(_mutex);
        _closed = true;
    }
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _closed = false;
        }
        _gate.notify_all();
    }
    /// Calls under way right now, and the most there ever were at once.
    [[nodiscard]] int Running() const { return _running; }
    [[nodiscard]] int MostAtOnce() const { return _mostAtOnce; }
    [[nodiscard]] int Calls() const { return _calls; }
    void SetFailing(bool value, std::string message = "the backend is out of reach") {
        std::lock_guard lock(_mutex);
        _failing = value;
        _failureMessage = std::move(message);
    }
    void SetRemoteValues(std::map<std::string, std::string> values) {
        std::lock_guard lock(_mutex);
        _remoteValues = std::move(values);
    }

    std::chrono::milliseconds timeLimit{2000};
    std::string lastToken;

private:
    static std::logic_error Unused() { return std::logic_error("not used by these tests"); }

    /// Waits at the gate while it is closed, at most the time limit, then fails like a backend that timed out.
    void Enter() {
        ++_calls;
        int now = ++_running;
        for (int most = _mostAtOnce; now > most && !_mostAtOnce.compare_exchange_weak(most, now);) {
        }
        std::unique_lock lock(_mutex);
        bool opened = _gate.wait_for(lock, timeLimit, [this] { return !_closed; });
        lock.unlock();
        --_running;
        if (!opened) {
            throw online::BackendError(Kind::Unavailable, "the backend did not answer in time");
        }
    }

    std::mutex _mutex;
    std::condition_variable _gate;
    bool _closed = false;
    bool _failing = false;
    std::string _failureMessage;
    std::map<std::string, std::string> _remoteValues;
    std::atomic<int> _running{0};
    std::atomic<int> _mostAtOnce{0};
    std::atomic<int> _calls{0};
};

/// A device token that the fake backend accepts.
inline std::string FakeToken() {
    return std::string(64, 'a');
}

/// A bridge over `backend`, which the test keeps: the bridge's factory hands out a forwarder to it.
inline std::shared_ptr<OnlineBackend> MakeBridge(eng::Engine& engine, std::shared_ptr<online::IBackend> backend,
                                                 bool builtIn = false) {
    class Forwarder final : public online::IBackend {
    public:
        explicit Forwarder(std::shared_ptr<online::IBackend> to) : _to(std::move(to)) {}
        std::string SignIn(const std::string& t) override { return _to->SignIn(t); }
        std::string PublishLevel(const std::string& t, const online::LevelDraft& d) override {
            return _to->PublishLevel(t, d);
        }
        void DeleteLevel(const std::string& t, const std::string& id) override { _to->DeleteLevel(t, id); }
        void ChangeCounter(const std::string& t, const std::string& id, online::Counter c, int d) override {
            _to->ChangeCounter(t, id, c, d);
        }
        std::vector<online::LevelRecord> ListLevels(const online::ListQuery& q) override { return _to->ListLevels(q); }
        std::map<std::string, std::string> ReadCloud(const std::string& t) override { return _to->ReadCloud(t); }
        void WriteCloud(const std::string& t, const std::map<std::string, std::string>& e, bool o) override {
            _to->WriteCloud(t, e, o);
        }
        std::map<std::string, std::string> RemoteValues() override { return _to->RemoteValues(); }
        void CheckHealth() override { _to->CheckHealth(); }

    private:
        std::shared_ptr<online::IBackend> _to;
    };
    return std::make_shared<OnlineBackend>(
        engine.GetScheduler(), [backend] { return std::make_unique<Forwarder>(backend); }, [] { return FakeToken(); },
        builtIn);
}

/// Runs frames until `done` holds, sleeping a little between them so that the workers get their turn; fails the
/// test after five seconds of wall time.
inline bool RunFramesUntil(eng::Engine& engine, const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace lv::test
