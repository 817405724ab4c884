/*
 * Carries out each backend operation as one HTTP exchange. A public method packs verb, path, token
 * and body into a `Call`; `Send` makes a fresh client for it, runs it under a `Deadline` and turns
 * transport failures and refusals into `BackendError`; where an answer is expected, the method
 * then picks its fields from the returned body through `ReadAnswer`. The constructor splits the
 * base URL once into scheme, host and port, and `Send` only reads those members, so concurrent
 * calls share no changing state.
 */
#include "online/http_backend.h"

#include <httplib.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "online/wire.h"

namespace online {

namespace {

using Json = wire::Json;

/// Percent-encodes everything but the unreserved characters, for a path segment or a query value.
std::string Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The cast keeps bytes above 0x7F from being negative, which `std::isalnum` and the table
        // lookups below require. A space, 0x20, comes out as `%20`.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

/// The answer's body read by `read`; an answer not of the expected form is the server's fault.
template <typename Read>
auto ReadAnswer(const std::string& body, Read&& read) {
    // `read` runs inside the block too, so a `BackendError` over a missing field ends up as
    // `Internal` just like one over text that does not parse.
    try {
        return read(wire::Parse(body));
    } catch (const BackendError& e) {
        throw BackendError(BackendError::Kind::Internal, std::string("the server's answer is malformed: ") + e.what());
    }
}

/// The system's certificate authorities and those of `file`.
X509_STORE* TrustStore(const std::string& file) {
    X509_STORE* store = X509_STORE_new();
    if (store == nullptr || X509_STORE_set_default_paths(store) != 1 ||
        X509_STORE_load_locations(store, file.c_str(), nullptr) != 1) {
        // Freeing a null store does nothing, so this one path serves a failed allocation as well
        // as a failed load.
        X509_STORE_free(store);
        throw BackendError(BackendError::Kind::Unavailable, "cannot read the certificate authorities in " + file);
    }
    return store;
}

/// Stops a request that is still running when its time is up: the library's limits hold for each wait on the
/// connection, not for the whole exchange.
class Deadline {
public:
    // The predicate on `_done` covers both a wake without cause and a `Finish` that comes before
    // the wait has begun. When the limit passes, `stop` is called from this thread while the
    // caller is still inside `send`, so `client` must outlive the deadline.
    Deadline(httplib::ClientImpl& client, std::chrono::milliseconds limit)
        : _thread([this, &client, limit] {
              std::unique_lock lock(_mutex);
              if (!_ended.wait_for(lock, limit, [this] { return _done; })) {
                  _expired = true;
                  client.stop();
              }
          }) {}
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline() { Finish(); }
    /// Ends the watch; yields whether the time ran out first.
    bool Finish() {
        // Joining makes `_expired` final before it is read. A second call, such as the
        // destructor's after an explicit one, finds no thread to join and gives the same answer.
        if (_thread.joinable()) {
            {
                // Set under the mutex, so that the change cannot fall between the watcher's test
                // of the flag and its sleep, where the notice would be lost.
                std::lock_guard lock(_mutex);
                _done = true;
            }
            _ended.notify_one();
            _thread.join();
        }
        return _expired;
    }

private:
    std::mutex _mutex;
    std::condition_variable _ended;
    bool _done = false;
    std::atomic<bool> _expired = false;
    std::thread _thread;  // last, so that it starts once the rest is made
};

}  // namespace

// What one request needs. `token` points at the caller's own string, so a `Call` must not outlive
// it; null sends no Authorization header. An empty `body` sends no Content-Type, and `health`
// selects the shorter time limits.
struct HttpBackend::Call {
    std::string method;
    std::string path;  // already encoded, with its query
    const std::string* token = nullptr;
    std::string body;
    bool health = false;
};

HttpBackend::HttpBackend(const std::string& baseUrl, HttpOptions options) : _options(std::move(options)) {
    const auto refuse = [&] {
        throw std::invalid_argument("a server address is http://HOST[:PORT] or https://HOST[:PORT], not " + baseUrl);
    };
    std::string url = baseUrl;
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    _tls = url.starts_with("https://");
    if (!_tls && !url.starts_with("http://")) {
        refuse();
    }
    std::string authority = url.substr(_tls ? 8 : 7);
    // Just host and port are kept for connecting, and the calls bring absolute paths of their own;
    // a path or query given here would otherwise be lost without notice.
    if (authority.empty() || authority.find_first_of("/?#@ ") != std::string::npos) {
        refuse();
    }
    _port = _tls ? 443 : 80;
    // An IPv6 host stands in brackets, so that its colons are not taken for the port's.
    const size_t hostEnd = authority.front() == '[' ? authority.find(']') + 1 : authority.find(':');
    // Zero stands for two cases: an empty host as in `:8080`, and an opening bracket without a
    // closing one, where `find` yields npos and adding 1 wraps round.
    if (hostEnd == 0) {
        refuse();
    }
    // Without a colon `hostEnd` is npos, so the whole authority becomes the host and the default
    // port stays.
    _host = authority.substr(0, hostEnd);
    if (hostEnd < authority.size()) {
        const std::string port = authority.substr(hostEnd + 1);
        // The length and digit tests come before `std::stoi`, which therefore meets at most five
        // digits and can neither throw nor overflow; 70000 gets that far and fails on the range.
        if (authority[hostEnd] != ':' || port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535) {
            refuse();
        }
        _port = std::stoi(port);
    }
    if (_host.front() == '[') {
        _host = _host.substr(1, _host.size() - 2);
    }
    // Catches `[]`, which is empty once its brackets are gone.
    if (_host.empty()) {
        refuse();
    }
    _origin = url;
}

std::string HttpBackend::Send(const Call& call) const {
    // Made from the parts, not from the URL text, which the library would parse with a regular expression on
    // every call.
    std::unique_ptr<httplib::ClientImpl> made;
    if (_tls) {
        made = std::make_unique<httplib::SSLClient>(_host, _port);
    } else {
        made = std::make_unique<httplib::ClientImpl>(_host, _port);
    }
    httplib::ClientImpl& client = *made;
    if (!client.is_valid()) {
        throw BackendError(BackendError::Kind::Unavailable, "cannot use the server address " + _origin);
    }
    const auto limit = [&](std::chrono::milliseconds usual) {
        // With the default options a health check connects within 1500 ms instead of 3000; a usual
        // limit that is already shorter stays in force.
        return call.health ? std::min(usual, _options.healthTimeout) : usual;
    };
    client.set_connection_timeout(limit(_options.connectTimeout));
    client.set_read_timeout(limit(_options.readTimeout));
    client.set_write_timeout(limit(_options.writeTimeout));
    client.set_keep_alive(false);
    // Redirects are not followed, so the bearer token goes to no host but the configured one.
    client.set_follow_location(false);
    client.set_tcp_nodelay(true);
    if (_tls) {
        client.enable_server_certificate_verification(true);
        if (!_options.caFile.empty()) {
            static_cast<httplib::SSLClient&>(client).set_ca_cert_store(TrustStore(_options.caFile));
        }
    }

    httplib::Request request;
    request.method = call.method;
    request.path = call.path;
    if (call.token != nullptr) {
        // A token that could break the header line is not sent at all; no valid token has such characters.
        const bool printable =
            std::all_of(call.token->begin(), call.token->end(), [](char c) { return c > 0x20 && c < 0x7f; });
        if (!printable) {
            throw BackendError(BackendError::Kind::Unauthorized, "malformed device token");
        }
        request.headers.emplace("Authorization", "Bearer " + *call.token);
    }
    if (!call.body.empty()) {
        request.body = call.body;
        request.headers.emplace("Content-Type", "application/json");
    }
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    // Declared after the client and therefore destroyed before it, so that the watching thread is
    // joined while the client still exists, even when `send` throws.
    Deadline deadline(client, limit(_options.callTimeout));
    const bool sent = client.send(request, response, error);
    // `Finish` stands first so that the watch ends whatever the outcome. An answer that was
    // complete just as the time ran out still counts, hence the second test.
    if (deadline.Finish() && !sent) {
        throw BackendError(BackendError::Kind::Unavailable, "the server at " + _origin + " did not answer in time");
    }
    if (!sent) {
        throw BackendError(BackendError::Kind::Unavailable,
                           "cannot reach the server at " + _origin + ": " + httplib::to_string(error));
    }
    const httplib::Response* result = &response;
    if (result->status >= 400 || result->status < 200) {
        std::string reason = "the server answered " + std::to_string(result->status);
        // With exceptions switched off, a body that is not JSON gives a discarded value, which is
        // no object, so the message with the bare status remains.
        const Json body = Json::parse(result->body, nullptr, false);
        if (body.is_object() && body.contains("error") && body["error"].is_string()) {
            reason = body["error"].get<std::string>();
        }
        throw BackendError(wire::KindOfStatus(result->status), reason);
    }
    return result->body;
}

std::string HttpBackend::SignIn(const std::string& deviceToken) {
    const std::string body = Send(Call{"POST", "/v1/sign-in", &deviceToken, {}, false});
    return ReadAnswer(body, [](const Json& json) { return wire::StringField(json, "userId"); });
}

std::string HttpBackend::PublishLevel(const std::string& deviceToken, const LevelDraft& draft) {
    const std::string body = Send(Call{"POST", "/v1/levels", &deviceToken, wire::Dump(wire::ToJson(draft)), false});
    return ReadAnswer(body, [](const Json& json) { return wire::StringField(json, "id"); });
}

void HttpBackend::DeleteLevel(const std::string& deviceToken, const std::string& levelId) {
    // Encoding keeps an id within its one path segment: `a/b` is sent as `a%2Fb`.
    Send(Call{"DELETE", "/v1/levels/" + Encode(levelId), &deviceToken, {}, false});
}

void HttpBackend::ChangeCounter(const std::string& deviceToken, const std::string& levelId, Counter counter,
                                int delta) {
    const char* name = counter == Counter::Likes ? "/likes" : "/dislikes";
    Send(Call{"POST", "/v1/levels/" + Encode(levelId) + name, &deviceToken, Json{{"delta", delta}}.dump(), false});
}

std::vector<LevelRecord> HttpBackend::ListLevels(const ListQuery& query) {
    std::string path = "/v1/levels";
    char separator = '?';
    // The first pair follows `?` and later ones `&`; with no parameters the path stays bare. The
    // names go in unencoded, so `wire::ToParams` must yield names that need no escaping.
    for (const auto& [name, value] : wire::ToParams(query)) {
        path += separator + name + "=" + Encode(value);
        separator = '&';
    }
    const std::string body = Send(Call{"GET", path, nullptr, {}, false});
    return ReadAnswer(body, [](const Json& json) {
        std::vector<LevelRecord> levels;
        for (const Json& level : wire::ArrayField(json, "levels")) {
            levels.push_back(wire::RecordFromJson(level));
        }
        return levels;
    });
}

std::map<std::string, std::string> HttpBackend::ReadCloud(const std::string& deviceToken) {
    const std::string body = Send(Call{"GET", "/v1/cloud", &deviceToken, {}, false});
    return ReadAnswer(body, [](const Json& json) { return wire::CloudFromJson(wire::ObjectField(json, "entries")); });
}

void HttpBackend::WriteCloud(const std::string& deviceToken, const std::map<std::string, std::string>& entries,
                             bool onlyAbsent) {
    const Json body{{"entries", wire::CloudToJson(entries)}, {"onlyAbsent", onlyAbsent}};
    Send(Call{"PUT", "/v1/cloud", &deviceToken, wire::Dump(body), false});
}

std::map<std::string, std::string> HttpBackend::RemoteValues() {
    const std::string body = Send(Call{"GET", "/v1/remote-values", nullptr, {}, false});
    return ReadAnswer(body, [](const Json& json) { return wire::TextsFromJson(wire::ObjectField(json, "values")); });
}

void HttpBackend::CheckHealth() {
    try {
        Send(Call{"GET", "/health", nullptr, {}, true});
    } catch (const BackendError& e) {
        // A refusal by a server that was reached, such as status 500, becomes `Unavailable` as
        // well, so a caller has one kind to handle. The body of a good answer is ignored.
        if (e.GetKind() == BackendError::Kind::Unavailable) {
            throw;
        }
        throw BackendError(BackendError::Kind::Unavailable, std::string("the server is not well: ") + e.what());
    }
}

}  // namespace online
