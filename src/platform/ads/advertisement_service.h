#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/config/settings.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "meta/look/young_mode_service.h"
#include "platform/ads/ads_sdk.h"

namespace lv {

enum class AdvertisementStatus : int { NotLoaded = 0, Completed = 1, Failed = 2 };

/// Rewarded videos, interstitials and the banner. Callers grant a reward only for `Completed`.
class IAdvertisementService {
public:
    virtual ~IAdvertisementService() = default;
    /// Starts the provider once; completes at once, before the provider reports that it is ready.
    virtual eng::Task<> InitializeAsync() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Shows one rewarded video. `NotLoaded` when none is ready, `Failed` when it failed, was closed before its end,
    /// or another one is showing (that request pays nothing and answers at once). The tag only reaches the log.
    virtual eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) = 0;
    /// `Completed` once the interstitial cooldown has passed since start, else `Failed`; never shows an ad.
    virtual eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() = 0;
};

/// The service over an ads provider. The banner is never shown and no interstitial is shown.
class AdvertisementService final : public IAdvertisementService, public eng::IDisposable {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_youngModeService);
        injector.Get(_globalSettings);
        injector.Get(_sdk);
    }

    /// Faults with "Already initialized" once the provider is ready, and "Initialization in process" before that.
    eng::Task<> InitializeAsync() override;
    void ShowBanner() override;
    void HideBanner() override;
    eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) override;
    eng::Task<AdvertisementStatus> ShowInterstitialIfNeededAsync() override;
    void Dispose() override;

    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    [[nodiscard]] bool BannerWanted() const { return _showBanner; }

private:
    void InitSdk();
    void InitAd();
    void UpdateBannerState();
    void SendChildDirected(bool youngMode);

    eng::Inject<IYoungModeService> _youngModeService;
    eng::Inject<IGlobalSettings> _globalSettings;
    eng::Inject<IAdsSdk> _sdk;
    std::optional<std::vector<eng::Subscription>> _subscriptions;
    bool _initialized = false;
    bool _initializationInProcess = false;
    bool _showBanner = false;
    std::shared_ptr<bool> _rewardedShowing = std::make_shared<bool>(false);
    double _lastInterstitial = 0;  // seconds of real time since start
    std::optional<eng::Subject<AdvertisementStatus>> _rewardedAdsStatus;
};

/// Tells the ads provider when the game is paused (its window minimised) and resumed. Put it in a scene that stays
/// loaded for the whole run.
class AdsPauseNotifier final : public eng::Component {
public:
    void Inject(eng::Injector& injector) override { injector.Get(_sdk); }
    void Update() override;

private:
    eng::Inject<IAdsSdk> _sdk;
    bool _paused = false;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::AdvertisementStatus> {
    static constexpr std::array values{std::pair{lv::AdvertisementStatus::NotLoaded, "NotLoaded"},
                                       std::pair{lv::AdvertisementStatus::Completed, "Completed"},
                                       std::pair{lv::AdvertisementStatus::Failed, "Failed"}};
};
