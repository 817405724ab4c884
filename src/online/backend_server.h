#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "online/backend.h"

namespace httplib {
class Server;
}

namespace online {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8750;  // 0 takes any free port; `Port()` tells which
    /// PEM files; both or neither. With both the server speaks HTTPS only.
    std::string certificateFile;
    std::string keyFile;
    int threads = 16;  // requests served at once; more wait in line
    std::chrono::seconds readTimeout{5};
    std::chrono::seconds writeTimeout{5};
    std::chrono::seconds keepAliveTimeout{5};
    bool accessLog = true;  // one line per request on stderr
};

/// Serves an `IBackend` over HTTP (or HTTPS). It keeps nothing of its own between requests, so several servers
/// may serve one shared database. The device token arrives as `Authorization: Bearer <token>` and is never
/// logged; neither are bodies or query texts.
class BackendServer {
public:
    /// Throws `std::runtime_error` when the certificate or key cannot be loaded, or the address cannot be bound.
    BackendServer(IBackend& backend, ServerOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    /// The port it is bound to.
    [[nodiscard]] int Port() const { return _port; }
    /// `http://host:port` or `https://host:port`.
    [[nodiscard]] std::string Url() const;

    /// Serves until `Stop()`; blocks the calling thread.
    void Run();
    /// Serves on a thread of its own until `Stop()` or destruction.
    void Start();
    /// Stops serving; safe from any thread, and more than once.
    void Stop();

private:
    void AddRoutes();

    IBackend& _backend;
    ServerOptions _options;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _running = false;
    std::atomic<bool> _stopRequested = false;
};

}  // namespace online
