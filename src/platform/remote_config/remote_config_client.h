#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/online/online_backend.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"

namespace lv {

/// One configuration value, kept as the JSON text that the backend hands out ("150", "true", "\"1.4.0\"") and read
/// as the type the caller asks for.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    static RemoteConfigValue FromJson(std::string json);
    static RemoteConfigValue Of(int64_t value);
    static RemoteConfigValue Of(bool value);
    static RemoteConfigValue Of(const std::string& value);
    /// A text, not a bool, as a literal would otherwise become.
    static RemoteConfigValue Of(const char* value) { return Of(std::string(value)); }

    /// A whole number, or a text holding only one; nothing for anything else.
    [[nodiscard]] std::optional<int64_t> TryLong() const;
    /// `TryLong`, or 0.
    [[nodiscard]] int64_t LongValue() const;
    /// true or false, or the texts "true", "false", "1", "0"; false for anything else.
    [[nodiscard]] bool BoolValue() const;
    /// A text as it is; any other value as its JSON.
    [[nodiscard]] std::string StringValue() const;
    [[nodiscard]] const std::string& Json() const { return _json; }

private:
    std::string _json;
};

enum class LastFetchStatus { Success, Failure, Pending };

/// What the client knows of its last fetch.
struct RemoteConfigInfo {
    int64_t fetchTime = 0;  // seconds since 1970-01-01 of the device's local time; 0 before any fetch
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
};

/// The remote configuration as the game reads it: in-app defaults, values fetched from the backend, and the
/// activation that puts fetched values in force.
class IRemoteConfigClient {
public:
    using Defaults = std::vector<std::pair<std::string, RemoteConfigValue>>;
    virtual ~IRemoteConfigClient() = default;
    /// The values read while nothing fetched is active.
    virtual eng::Task<> SetDefaultsAsync(Defaults defaults) = 0;
    /// Fetches the remote values, unless those fetched less than `cacheExpirySeconds` ago are still at hand. Completes
    /// normally either way; `Info` tells how it went.
    virtual eng::Task<> FetchAsync(int64_t cacheExpirySeconds) = 0;
    /// Puts the last fetched values in force; true when that changed what is active.
    virtual eng::Task<bool> ActivateAsync() = 0;
    /// The active value of `key`, else its default, else an empty value.
    [[nodiscard]] virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    [[nodiscard]] virtual RemoteConfigInfo Info() const = 0;
};

/// The client over the game's backend. Fetched values and their fetch time are kept in a file of their own, so that
/// a fetch soon after a restart is served from it without asking the backend.
class RemoteConfigClient final : public IRemoteConfigClient, public eng::Managed {
public:
    explicit RemoteConfigClient(std::filesystem::path cacheFile) : _cacheFile(std::move(cacheFile)) {}
    void Inject(eng::Injector& injector) { injector.Get(_onlineBackend); }

    eng::Task<> SetDefaultsAsync(Defaults defaults) override;
    eng::Task<> FetchAsync(int64_t cacheExpirySeconds) override;
    eng::Task<bool> ActivateAsync() override;
    [[nodiscard]] RemoteConfigValue GetValue(const std::string& key) const override;
    [[nodiscard]] RemoteConfigInfo Info() const override { return _info; }

private:
    using Values = std::map<std::string, std::string>;
    /// The cached values and their fetch time; nothing when there is no readable cache.
    [[nodiscard]] std::optional<std::pair<int64_t, Values>> ReadCache() const;
    void WriteCache(int64_t fetchTime, const Values& values) const;

    eng::Inject<IOnlineBackend> _onlineBackend;
    std::filesystem::path _cacheFile;
    std::map<std::string, RemoteConfigValue> _defaults;
    std::optional<Values> _fetched;
    std::optional<Values> _active;
    RemoteConfigInfo _info;
};

}  // namespace lv
