/*
 * Reads three settings through the remote configuration client, asking it anew on each call, so an
 * activation shows at the next read. InitializeAsync installs the defaults and then launches a
 * fetch that it does not await. When that fetch ends, FetchComplete activates the values if the
 * client reports success; otherwise it leaves the readings as they were.
 */
#include "platform/remote_config/remote_config_service.h"

#include <exception>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace lv {

namespace {

const char* StatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Unknown";
}

std::string FormatTime(int64_t secondsSinceEpoch) {
    auto time = eng::LocalDateTime::FromSecondsSinceEpoch(secondsSinceEpoch);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.year, time.month, time.day, time.hour, time.minute,
                       time.second);
}

}  // namespace

int64_t RemoteConfigService::PublishLevelCoinsPrice() {
    auto price = _remoteConfig->GetValue(kPriceKey).TryLong();
    // The empty case is tested before the price is dereferenced. 0 and 2147483647 pass; -1 and
    // 2147483648 fall back to the economy setting.
    if (!price || *price < 0 || *price > std::numeric_limits<int32_t>::max()) {
        // A price the shop could not charge: the one the game ships with stands.
        return _economySettings->PublishLevelCoinsPrice();
    }
    return *price;
}

bool RemoteConfigService::LevelPublishingAllowed() {
    return _remoteConfig->GetValue(kPublishingAllowedKey).BoolValue();
}

std::string RemoteConfigService::NewAppVersion() {
    return _remoteConfig->GetValue(kNewVersionKey).StringValue();
}

eng::Task<> RemoteConfigService::InitializeAsync() {
    // The cast selects the int64_t overload of Of; a plain int would be ambiguous between int64_t
    // and bool.
    IRemoteConfigClient::Defaults defaults{
        {kPriceKey, RemoteConfigValue::Of(static_cast<int64_t>(_economySettings->PublishLevelCoinsPrice()))},
        {kPublishingAllowedKey, RemoteConfigValue::Of(true)},
        {kNewVersionKey, RemoteConfigValue::Of(_appVersion)},
    };
    try {
        co_await _remoteConfig->SetDefaultsAsync(std::move(defaults));
    } catch (const eng::OperationCanceled&) {
        // Cancellation leaves here, before any fetch is started.
        throw;
    } catch (...) {
        // Whatever became of the defaults, the fetch starts.
    }
    FetchDataAsync();
}

void RemoteConfigService::FetchDataAsync() {
    auto fetch = _remoteConfig->FetchAsync(kCacheExpirySeconds);
    // The fetch can outlive this service. The continuation uses the raw pointer only after lock
    // succeeds, and the locked pointer keeps the service alive during the call.
    std::weak_ptr<Managed> self = weak_from_this();
    fetch.Then([this, self, fetch] {
        if (auto alive = self.lock()) {
            FetchComplete(fetch);
        }
    });
}

void RemoteConfigService::FetchComplete(const eng::Task<>& fetchTask) {
    if (!fetchTask.IsCompleted()) {
        eng::LogError("Retrieval hasn't finished.");
        return;
    }
    try {
        // Called only for the exception it may throw, which separates a cancelled fetch from other
        // outcomes.
        fetchTask.Result();
    } catch (const eng::OperationCanceled&) {
        return;  // the game is closing
    } catch (...) {
        // The status below tells what went wrong.
    }
    // The client catches ordinary fetch errors and still completes normally, so a task without an
    // exception does not prove success; the status must be asked.
    auto status = _remoteConfig->Info().lastFetchStatus;
    if (status != LastFetchStatus::Success) {
        eng::LogError("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus", StatusName(status));
        return;
    }
    auto activation = _remoteConfig->ActivateAsync();
    std::weak_ptr<Managed> self = weak_from_this();
    // The activation's bool is not looked at, so this line is logged even when the fetched values
    // equal the active ones.
    activation.Then([this, self] {
        if (auto alive = self.lock()) {
            eng::LogInfo("Remote data loaded and ready for use. Last fetch time {0}.",
                         FormatTime(_remoteConfig->Info().fetchTime));
        }
    });
}

}  // namespace lv
