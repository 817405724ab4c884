#include "online/backend_server.h"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <regex>

#include "online/wire.h"

namespace online {

namespace {

using Json = wire::Json;
using Clock = std::chrono::steady_clock;

/// When the request that this worker thread serves reached the router; the access log measures from there.
thread_local std::optional<Clock::time_point> requestStart;

struct Route {
    std::regex pattern;
    const char* methods;  // for the Allow header of a 405
};

const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = {
        {std::regex("/health"), "GET"},
        {std::regex("/v1/sign-in"), "POST"},
        {std::regex("/v1/levels"), "GET, POST"},
        {std::regex("/v1/levels/[^/]+"), "DELETE"},
        {std::regex("/v1/levels/[^/]+/(likes|dislikes)"), "POST"},
        {std::regex("/v1/cloud"), "GET, PUT"},
        {std::regex("/v1/remote-values"), "GET"},
    };
    return routes;
}

/// The device token of `Authorization: Bearer <token>`; empty when there is none, which the backend refuses
/// wherever a sign-in is needed.
std::string TokenOf(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() < prefix.size() || header.compare(0, prefix.size(), prefix) != 0) {
        return {};
    }
    return header.substr(prefix.size());
}

void Answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& response, int status, std::string_view reason) {
    response.status = status;
    response.set_content(wire::ErrorBody(reason), "application/json");
}

/// Runs one request against the backend and answers with its result or its failure.
template <typename Work>
void Serve(httplib::Response& response, Work&& work) {
    try {
        Answer(response, 200, work());
    } catch (const BackendError& e) {
        if (e.GetKind() != BackendError::Kind::Internal) {
            Fail(response, wire::StatusOf(e.GetKind()), e.what());
            return;
        }
        // The details of a failure inside the server are for its operator, not for whoever asked.
        std::fprintf(stderr, "lunavessa-server: internal error: %s\n", e.what());
        Fail(response, 500, "internal error");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunavessa-server: internal error: %s\n", e.what());
        Fail(response, 500, "internal error");
    }
}

Json Body(const httplib::Request& request) {
    return wire::Parse(request.body);
}

/// The path as the access log shows it: printable, and short.
std::string LoggedPath(const std::string& path) {
    constexpr size_t kMaxShown = 160;
    std::string shown = path.substr(0, kMaxShown);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return path.size() > kMaxShown ? shown + "..." : shown;
}

const char* ReasonOf(int status) {
    switch (status) {
        case 400:
            return "malformed request";
        case 404:
            return "no such resource";
        case 405:
            return "method not allowed";
        case 413:
            return "request body too large";
        case 414:
            return "request URI too long";
        default:
            return status < 500 ? "request refused" : "internal error";
    }
}

/// Reaches the library's listening socket, which it keeps to itself.
struct ListeningSocket : httplib::Server {
    /// Closes the bound socket of a server that never ran: `stop()` only closes that of a running one, and the
    /// library's destructor leaves it open, so the port would go on taking connections that nobody serves.
    static void Close(httplib::Server& server) {
        auto socket = (server.*(&ListeningSocket::svr_sock_)).exchange(INVALID_SOCKET);
        if (socket != INVALID_SOCKET) {
            close(socket);
        }
    }

    /// The library listens with a queue of 5 connections, so a burst of clients connecting at once overflows
    /// it and some of them are cut off unanswered; listening again widens the queue to the system's limit.
    static void WidenBacklog(httplib::Server& server) {
        const socket_t socket = server.*(&ListeningSocket::svr_sock_);
        if (socket != INVALID_SOCKET) {
            ::listen(socket, SOMAXCONN);
        }
    }
};

}  // namespace

BackendServer::BackendServer(IBackend& backend, ServerOptions options)
    : _backend(backend), _options(std::move(options)) {
    const bool tls = !_options.certificateFile.empty() || !_options.keyFile.empty();
    if (tls) {
        if (_options.certificateFile.empty() || _options.keyFile.empty()) {
            throw std::runtime_error("TLS needs both a certificate and a key");
        }
        auto server = std::make_unique<httplib::SSLServer>(_options.certificateFile.c_str(), _options.keyFile.c_str());
        if (!server->is_valid()) {
            throw std::runtime_error("cannot load the certificate " + _options.certificateFile + " with the key " +
                                     _options.keyFile);
        }
        _server = std::move(server);
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    const auto threads = static_cast<size_t>(std::max(1, _options.threads));
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _server->set_read_timeout(_options.readTimeout);
    _server->set_write_timeout(_options.writeTimeout);
    _server->set_keep_alive_timeout(_options.keepAliveTimeout.count());
    _server->set_payload_max_length(Limits::kMaxRequestBody);
    _server->set_tcp_nodelay(true);
    // The library's own choice would also share the port with any other server bound to it, which then takes
    // half of the connections unseen; a busy port must be refused instead.
    _server->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    });
    AddRoutes();

    if (_options.port == 0) {
        _port = _server->bind_to_any_port(_options.host);
    } else if (_server->bind_to_port(_options.host, _options.port)) {
        _port = _options.port;
    }
    if (_port <= 0) {
        throw std::runtime_error("cannot listen on " + _options.host + ":" + std::to_string(_options.port));
    }
    ListeningSocket::WidenBacklog(*_server);
}

BackendServer::~BackendServer() {
    Stop();
    if (_thread.joinable()) {
        _thread.join();
    }
    ListeningSocket::Close(*_server);
}

std::string BackendServer::Url() const {
    const bool tls = !_options.certificateFile.empty();
    const bool v6 = _options.host.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + _options.host + "]" : _options.host;
    return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(_port);
}

void BackendServer::Run() {
    _running = true;
    if (!_stopRequested) {
        _server->listen_after_bind();
    }
    _running = false;
}

void BackendServer::Start() {
    _thread = std::thread([this] { Run(); });
    while (!_server->is_running() && !_stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BackendServer::Stop() {
    _stopRequested = true;
    // A `Run()` that has begun but not yet listens would miss the stop; wait until it listens.
    while (_running && !_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _server->stop();
}

void BackendServer::AddRoutes() {
    httplib::Server& server = *_server;
    IBackend& backend = _backend;

    server.Get("/health", [&backend](const httplib::Request&, httplib::Response& response) {
        Serve(response, [&] {
            backend.CheckHealth();
            return Json{{"status", "ok"}};
        });
    });
    server.Post("/v1/sign-in", [&backend](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] { return Json{{"userId", backend.SignIn(TokenOf(request))}}; });
    });
    server.Get("/v1/levels", [&backend](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] {
            Json levels = Json::array();
            for (const LevelRecord& level : backend.ListLevels(wire::QueryFromParams(request.params))) {
                levels.push_back(wire::ToJson(level));
            }
            return Json{{"levels", std::move(levels)}};
        });
    });
    server.Post("/v1/levels", [&backend](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] {
            const LevelDraft draft = wire::DraftFromJson(Body(request));
            return Json{{"id", backend.PublishLevel(TokenOf(request), draft)}};
        });
    });
    server.Delete("/v1/levels/([^/]+)", [&backend](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] {
            backend.DeleteLevel(TokenOf(request), request.matches[1].str());
            return Json::object();
        });
    });
    server.Post("/v1/levels/([^/]+)/(likes|dislikes)", [&backend](const httplib::Request& request,
                                                                  httplib::Response& response) {
        Serve(response, [&] {
            const int64_t delta = wire::IntegerField(Body(request), "delta");
            const Counter counter = request.matches[2].str() == "likes" ? Counter::Likes : Counter::Dislikes;
            // The backend refuses anything but +1 and -1; clamping only keeps a huge value from
            // wrapping round to one of them.
            backend.ChangeCounter(TokenOf(request), request.matches[1].str(), counter,
                                  static_cast<int>(std::clamp<int64_t>(delta, -2, 2)));
            return Json::object();
        });
    });
    server.Get("/v1/cloud", [&backend](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] { return Json{{"entries", wire::CloudToJson(backend.ReadCloud(TokenOf(request)))}}; });
    });
    server.Put("/v1/cloud", [&backend](const httplib::Request& request, httplib::Response& response) {
        Serve(response, [&] {
            const Json body = Body(request);
            const auto entries = wire::CloudFromJson(wire::ObjectField(body, "entries"));
            backend.WriteCloud(TokenOf(request), entries, wire::BoolField(body, "onlyAbsent"));
            return Json::object();
        });
    });
    server.Get("/v1/remote-values", [&backend](const httplib::Request&, httplib::Response& response) {
        Serve(response, [&] { return Json{{"values", wire::TextsToJson(backend.RemoteValues())}}; });
    });

    // Whatever matched no route above: a known path asked with another method, or no such path.
    auto unrouted = [](const httplib::Request& request, httplib::Response& response) {
        for (const Route& route : Routes()) {
            if (std::regex_match(request.path, route.pattern)) {
                response.set_header("Allow", route.methods);
                Fail(response, 405, ReasonOf(405));
                return;
            }
        }
        Fail(response, 404, ReasonOf(404));
    };
    server.Get(".*", unrouted);
    server.Post(".*", unrouted);
    server.Put(".*", unrouted);
    server.Patch(".*", unrouted);
    server.Delete(".*", unrouted);
    server.Options(".*", unrouted);

    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty()) {
                response.set_content(wire::ErrorBody(ReasonOf(response.status)), "application/json");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Fail(response, 500, ReasonOf(500));
    });
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    if (_options.accessLog) {
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            const auto elapsed = requestStart ? Clock::now() - *requestStart : Clock::duration::zero();
            requestStart.reset();
            // The path only: the query may hold a player's search text, and the token is in a header.
            std::fprintf(
                stderr, "%s %s %d %lld ms\n", request.method.c_str(), LoggedPath(request.path).c_str(), response.status,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
        });
    }
}

}  // namespace online
