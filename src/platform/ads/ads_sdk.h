#pragma once

#include <optional>
#include <string>

#include "engine/reactive/observable.h"

namespace lv {

/// A user segment handed to the ads provider.
struct AdsSegment {
    std::string name;
    int age = 0;
};

/// One ad shown, as the provider reports it.
struct AdImpressionData {
    std::string mediation;  // the name of the provider that chose the ad
    std::string adNetwork;
    std::string adFormat;
    std::string instanceName;
    std::optional<double> revenue;  // in US dollars; none when the provider tells none
};

/// The calls and events of an ads provider, as the advertisement service uses them. Events come on the main loop.
class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    /// The provider's own application key; empty when none is set.
    [[nodiscard]] virtual std::string AppKey() const = 0;
    /// Starts the provider; `OnInitializationCompleted` fires later, never inside the call.
    virtual void Init(const std::string& appKey) = 0;
    virtual void SetPluginVersion(const std::string& version) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void SetSegment(const AdsSegment& segment) = 0;
    virtual void ValidateIntegration() = 0;

    virtual void LoadInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    /// A banner of the standard size at the bottom.
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    /// Shows one rewarded video; its outcome comes as `OnRewarded` or `OnRewardedShowFailed`, then `OnRewardedClosed`.
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    [[nodiscard]] virtual const eng::IObservable<>& OnInitializationCompleted() const = 0;
    /// The ad network's name.
    [[nodiscard]] virtual const eng::IObservable<std::string>& OnInterstitialReady() const = 0;
    /// The error's description.
    [[nodiscard]] virtual const eng::IObservable<std::string>& OnInterstitialLoadFailed() const = 0;
    /// The placement's name: the player earned the reward.
    [[nodiscard]] virtual const eng::IObservable<std::string>& OnRewarded() const = 0;
    [[nodiscard]] virtual const eng::IObservable<std::string>& OnRewardedShowFailed() const = 0;
    /// The video went away, rewarded or not.
    [[nodiscard]] virtual const eng::IObservable<>& OnRewardedClosed() const = 0;
    [[nodiscard]] virtual const eng::IObservable<>& OnBannerLoaded() const = 0;
    /// Each ad shown; a provider may report one without its data.
    [[nodiscard]] virtual const eng::IObservable<std::optional<AdImpressionData>>& OnImpressionDataReady() const = 0;
};

}  // namespace lv
