#include "online/http_backend.h"

#include <httplib.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cctype>
#include <stdexcept>

#include "online/wire.h"

namespace online {

namespace {

using Json = wire::Json;

/// Percent-encodes everything but the unreserved characters, for a path segment or a query value.
std::string Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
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
        X509_STORE_free(store);
        throw BackendError(BackendError::Kind::Unavailable, "cannot read the certificate authorities in " + file);
    }
    return store;
}

}  // namespace

struct HttpBackend::Call {
    std::string method;
    std::string path;  // already encoded, with its query
    const std::string* token = nullptr;
    std::string body;
    bool health = false;
};

HttpBackend::HttpBackend(const std::string& baseUrl, HttpOptions options) : _options(std::move(options)) {
    std::string url = baseUrl;
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    const bool http = url.starts_with("http://");
    const bool https = url.starts_with("https://");
    const size_t hostStart = http ? 7 : 8;
    if ((!http && !https) || url.size() == hostStart || url.find_first_of("/?#@ ", hostStart) != std::string::npos) {
        throw std::invalid_argument("a server address is http://HOST[:PORT] or https://HOST[:PORT], not " + baseUrl);
    }
    _origin = url;
}

std::string HttpBackend::Send(const Call& call) const {
    httplib::Client client(_origin);
    if (!client.is_valid()) {
        throw BackendError(BackendError::Kind::Unavailable, "cannot use the server address " + _origin);
    }
    const auto limit = [&](std::chrono::milliseconds usual) {
        return call.health ? std::min(usual, _options.healthTimeout) : usual;
    };
    client.set_connection_timeout(limit(_options.connectTimeout));
    client.set_read_timeout(limit(_options.readTimeout));
    client.set_write_timeout(limit(_options.writeTimeout));
    client.set_keep_alive(false);
    client.set_follow_location(false);
    if (_origin.starts_with("https://")) {
        client.enable_server_certificate_verification(true);
        if (!_options.caFile.empty()) {
            client.set_ca_cert_store(TrustStore(_options.caFile));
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
    httplib::Result result = client.send(request);
    if (!result) {
        throw BackendError(BackendError::Kind::Unavailable,
                           "cannot reach the server at " + _origin + ": " + httplib::to_string(result.error()));
    }
    if (result->status >= 400 || result->status < 200) {
        std::string reason = "the server answered " + std::to_string(result->status);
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
        if (e.GetKind() == BackendError::Kind::Unavailable) {
            throw;
        }
        throw BackendError(BackendError::Kind::Unavailable, std::string("the server is not well: ") + e.what());
    }
}

}  // namespace online
