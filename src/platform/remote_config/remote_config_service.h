#pragma once

#include <cstdint>
#include <string>

#include "core/config/settings.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "platform/remote_config/remote_config_client.h"

namespace lv {

/// Values of the game that can change without a new build. Each read gives the value activated from the remote
/// configuration, or its in-app default before any activation.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    /// Coins that publishing a level costs; the economy setting by default.
    [[nodiscard]] virtual int64_t PublishLevelCoinsPrice() = 0;
    /// Whether players may publish levels at all; true by default.
    [[nodiscard]] virtual bool LevelPublishingAllowed() = 0;
    /// The newest version of the game; the running version by default.
    [[nodiscard]] virtual std::string NewAppVersion() = 0;
    /// Sets the defaults and starts the one fetch of the run; completes once the fetch has started, without
    /// waiting for it.
    virtual eng::Task<> InitializeAsync() = 0;
};

/// The three remote values over the remote configuration client. A fetch that fails or has not ended leaves the
/// defaults in force and is logged; callers never see an error.
class RemoteConfigService final : public IRemoteConfigService, public eng::Managed {
public:
    static constexpr const char* kPriceKey = "level_load_price";
    static constexpr const char* kPublishingAllowedKey = "uploading_level_to_cloud";
    static constexpr const char* kNewVersionKey = "new_app_version";
    static constexpr int64_t kCacheExpirySeconds = 10 * 60;

    explicit RemoteConfigService(std::string appVersion) : _appVersion(std::move(appVersion)) {}
    void Inject(eng::Injector& injector) {
        injector.Get(_economySettings);
        injector.Get(_remoteConfig);
    }

    /// A remote price that is negative, not a whole number or beyond 32 bits reads as the economy setting's.
    [[nodiscard]] int64_t PublishLevelCoinsPrice() override;
    [[nodiscard]] bool LevelPublishingAllowed() override;
    [[nodiscard]] std::string NewAppVersion() override;
    eng::Task<> InitializeAsync() override;

private:
    void FetchDataAsync();
    void FetchComplete(const eng::Task<>& fetchTask);

    eng::Inject<IEconomySettings> _economySettings;
    eng::Inject<IRemoteConfigClient> _remoteConfig;
    std::string _appVersion;
};

}  // namespace lv
