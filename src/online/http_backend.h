#pragma once

#include <chrono>
#include <string>

#include "online/backend.h"

namespace online {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds readTimeout{5000};  // for each wait on the server's answer
    std::chrono::milliseconds writeTimeout{5000};
    /// The most that one call takes in all, however slowly a server trickles its answer.
    std::chrono::milliseconds callTimeout{10000};
    /// `CheckHealth` waits less, for each step and in all, so that an offline screen comes up quickly.
    std::chrono::milliseconds healthTimeout{1500};
    /// A PEM file of extra certificate authorities, trusted beside the system's own.
    std::string caFile;
};

/// The backend at `lunavessa-server`'s address, over HTTP or HTTPS. Certificates are always verified for
/// https. Every failure to reach the server or to hear from it in time is `BackendError(Unavailable)`; every
/// refusal keeps the kind and the reason the server gave. Each call uses a connection of its own, so calls from
/// several threads never meet.
class HttpBackend final : public IBackend {
public:
    /// `baseUrl` is `http://host[:port]` or `https://host[:port]`; throws `std::invalid_argument` otherwise.
    explicit HttpBackend(const std::string& baseUrl, HttpOptions options = {});

    std::string SignIn(const std::string& deviceToken) override;
    std::string PublishLevel(const std::string& deviceToken, const LevelDraft& draft) override;
    void DeleteLevel(const std::string& deviceToken, const std::string& levelId) override;
    void ChangeCounter(const std::string& deviceToken, const std::string& levelId, Counter counter, int delta) override;
    std::vector<LevelRecord> ListLevels(const ListQuery& query) override;
    std::map<std::string, std::string> ReadCloud(const std::string& deviceToken) override;
    void WriteCloud(const std::string& deviceToken, const std::map<std::string, std::string>& entries,
                    bool onlyAbsent) override;
    std::map<std::string, std::string> RemoteValues() override;
    void CheckHealth() override;

private:
    struct Call;
    /// Sends one request and yields the answer's JSON body; throws `BackendError` for every failure.
    std::string Send(const Call& call) const;

    std::string _origin;  // scheme, host and port, for messages
    bool _tls = false;
    std::string _host;
    int _port = 0;
    HttpOptions _options;
};

}  // namespace online
