#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace lv {

/// The ads provider of this build: no banner and no interstitial, and every rewarded video is the house card, a
/// content scene loaded over everything for one show and unloaded after it. The card is ready from initialisation
/// on, one at a time.
class HouseAdsSdk final : public IAdsSdk {
public:
    /// `cardScene` is the content key of the card's scene.
    explicit HouseAdsSdk(std::string appKey = "house", std::string cardScene = "scenes/popups/house_card")
        : _appKey(std::move(appKey)), _cardScene(std::move(cardScene)) {}

    [[nodiscard]] std::string AppKey() const override { return _appKey; }
    void Init(const std::string& appKey) override;
    void SetPluginVersion(const std::string& /*version*/) override {}
    void SetMetaData(const std::string& key, const std::string& value) override;
    void SetSegment(const AdsSegment& segment) override { _segments.push_back(segment); }
    void ValidateIntegration() override {}
    void LoadInterstitial() override {}
    void LoadRewardedVideo() override {}
    void LoadBanner() override {}
    void HideBanner() override {}
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return _started && !*_showing; }
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool /*paused*/) override {}

    [[nodiscard]] const eng::IObservable<>& OnInitializationCompleted() const override { return *_initialized; }
    [[nodiscard]] const eng::IObservable<std::string>& OnInterstitialReady() const override { return *_adReady; }
    [[nodiscard]] const eng::IObservable<std::string>& OnInterstitialLoadFailed() const override {
        return *_adLoadFailed;
    }
    [[nodiscard]] const eng::IObservable<std::string>& OnRewarded() const override { return *_rewarded; }
    [[nodiscard]] const eng::IObservable<std::string>& OnRewardedShowFailed() const override { return *_showFailed; }
    [[nodiscard]] const eng::IObservable<>& OnRewardedClosed() const override { return *_closed; }
    [[nodiscard]] const eng::IObservable<>& OnBannerLoaded() const override { return *_bannerLoaded; }
    /// Each card shown; a house card earns nothing, so it has no revenue.
    [[nodiscard]] const eng::IObservable<std::optional<AdImpressionData>>& OnImpressionDataReady() const override {
        return *_impressions;
    }

    /// What initialisation was told, for whoever wants to check it.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& MetaData() const { return _metaData; }
    [[nodiscard]] const std::vector<AdsSegment>& Segments() const { return _segments; }

private:
    std::string _appKey;
    std::string _cardScene;
    bool _started = false;
    std::shared_ptr<bool> _showing = std::make_shared<bool>(false);  // shared with the running show
    std::vector<std::pair<std::string, std::string>> _metaData;
    std::vector<AdsSegment> _segments;
    std::shared_ptr<eng::Subject<>> _initialized = std::make_shared<eng::Subject<>>();
    std::shared_ptr<eng::Subject<std::string>> _adReady = std::make_shared<eng::Subject<std::string>>();
    std::shared_ptr<eng::Subject<std::string>> _adLoadFailed = std::make_shared<eng::Subject<std::string>>();
    std::shared_ptr<eng::Subject<std::string>> _rewarded = std::make_shared<eng::Subject<std::string>>();
    std::shared_ptr<eng::Subject<std::string>> _showFailed = std::make_shared<eng::Subject<std::string>>();
    std::shared_ptr<eng::Subject<>> _closed = std::make_shared<eng::Subject<>>();
    std::shared_ptr<eng::Subject<>> _bannerLoaded = std::make_shared<eng::Subject<>>();
    std::shared_ptr<eng::Subject<std::optional<AdImpressionData>>> _impressions =
        std::make_shared<eng::Subject<std::optional<AdImpressionData>>>();
};

}  // namespace lv
