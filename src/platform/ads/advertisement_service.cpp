/*
 * Starts an ads provider, feeds it the young-mode settings and turns its events into answers for
 * callers awaiting a rewarded video. Initialisation has two stages: `InitSdk` runs inside
 * `InitializeAsync`, and `InitAd` runs when the provider reports that it is ready. Only the second
 * stage creates the subject that carries rewarded outcomes, so requests before it answer
 * `NotLoaded`. Handlers capture `this` and live in `_subscriptions`, which `Dispose` drops. A
 * separate component passes window minimising on to the provider.
 */
#include "platform/ads/advertisement_service.h"

#include "engine/device/display.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

/// The child-directed flags sent to the provider: key, value with young mode on, value with it off.
constexpr std::array<std::array<const char*, 3>, 9> kChildDirected{{
    {"is_child_directed", "true", "false"},
    {"AdMob_TFCD", "true", "false"},
    {"AdColony_COPPA", "true", "false"},
    {"AppLovin_AgeRestrictedUser", "true", "false"},
    {"InMobi_AgeRestricted", "true", "false"},
    {"Vungle_coppa", "true", "false"},
    {"Pangle_COPPA", "1", "0"},
    {"UnityAds_coppa", "true", "false"},
    {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_PG", "MAX_AD_CONTENT_RATING_MA"},
}};

// A fixed age sent for young-mode players in place of their own.
constexpr int kChildrenSegmentAge = 12;

}  // namespace

eng::Task<> AdvertisementService::InitializeAsync() {
    // Tested first because `_initializationInProcess` is not lowered when the provider becomes
    // ready; in the other order a late second call would get the wrong message.
    if (_initialized) {
        throw eng::Error("Already initialized");
    }
    if (_initializationInProcess) {
        throw eng::Error("Initialization in process");
    }
    _initializationInProcess = true;
    // Must exist before `InitSdk`, which pushes into it.
    _subscriptions.emplace();
    InitSdk();
    co_return;
}

void AdvertisementService::InitSdk() {
    std::string appKey = _sdk->AppKey();
    // Without a key only `Init` and the version are skipped; the flags and the subscription below
    // still go to the provider.
    if (appKey.empty()) {
        eng::LogWarning("Ads_service Cannot init without AppKey");
    } else {
        _sdk->Init(appKey);
        _sdk->SetPluginVersion("7.2.1-ri");
    }
    SendChildDirected(_youngModeService->YoungModeEnabled().Value());
    _sdk->ValidateIntegration();
    // Subscribing after `Init` loses nothing, since `IAdsSdk` promises that completion never fires
    // inside that call.
    _subscriptions->push_back(_sdk->OnInitializationCompleted().Subscribe([this] {
        _initialized = true;
        eng::LogInfo("Ads_service Initialized");
        InitAd();
    }));
}

// Picks one value from each row: for "Pangle_COPPA", young mode sends "1" and otherwise "0". The
// mode is read once, at initialisation, so a later switch is not passed on from here.
void AdvertisementService::SendChildDirected(bool youngMode) {
    for (auto& [key, on, off] : kChildDirected) {
        _sdk->SetMetaData(key, youngMode ? on : off);
    }
    if (youngMode) {
        _sdk->SetSegment(AdsSegment{"children", kChildrenSegmentAge});
    }
}

void AdvertisementService::InitAd() {
    auto& subscriptions = *_subscriptions;
    subscriptions.push_back(_sdk->OnInterstitialReady().Subscribe(
        [](const std::string& network) { eng::LogInfo("Ads_service ad ready {}", network); }));
    subscriptions.push_back(_sdk->OnInterstitialLoadFailed().Subscribe(
        [](const std::string& error) { eng::LogInfo("Ads_service ad load failed {}", error); }));
    // Created before the handlers below, which dereference it. From here on `ShowRewardedAsync`
    // can get past its `NotLoaded` check.
    _rewardedAdsStatus.emplace();
    subscriptions.push_back(_sdk->OnRewarded().Subscribe([this](const std::string& placement) {
        eng::LogInfo("Ads_service rewarded {}", placement);
        _rewardedAdsStatus->OnNext(AdvertisementStatus::Completed);
    }));
    subscriptions.push_back(_sdk->OnRewardedShowFailed().Subscribe([this](const std::string& error) {
        eng::LogInfo("Ads_service rewarded failed {}", error);
        _rewardedAdsStatus->OnNext(AdvertisementStatus::Failed);
    }));
    // A video closed before its end earns nothing; after a reward this comes too late to change the answer.
    subscriptions.push_back(
        _sdk->OnRewardedClosed().Subscribe([this] { _rewardedAdsStatus->OnNext(AdvertisementStatus::Failed); }));
    subscriptions.push_back(_sdk->OnBannerLoaded().Subscribe([this] { UpdateBannerState(); }));
    // Loads come last, so an event raised during a load already has its listener.
    _sdk->LoadInterstitial();
    _sdk->LoadRewardedVideo();
    _sdk->LoadBanner();
}

void AdvertisementService::ShowBanner() {
    _showBanner = true;
    UpdateBannerState();
}

void AdvertisementService::HideBanner() {
    _showBanner = false;
    UpdateBannerState();
}

void AdvertisementService::UpdateBannerState() {
    _sdk->HideBanner();  // the banner stays hidden whatever was asked
}

eng::Task<AdvertisementStatus> AdvertisementService::ShowInterstitialIfNeededAsync() {
    // The comparison is strict: with a cooldown of 60, exactly 60 seconds still answers `Failed`
    // and 60.5 answers `Completed`.
    double sinceStart = eng::Engine::Current().GetTime().UnscaledTime();
    co_return sinceStart - _lastInterstitial > _globalSettings->InterstitialCooldown() ? AdvertisementStatus::Completed
                                                                                       : AdvertisementStatus::Failed;
}

eng::Task<AdvertisementStatus> AdvertisementService::ShowRewardedAsync(std::string tag) {
    eng::LogInfo("Ads_service reward show started {}", tag);
    // Returns before the guard below is built, so a refused request cannot lower the flag of the
    // show that is running.
    if (*_rewardedShowing) {
        eng::LogInfo("Ads_service reward show finished - another video is showing");
        co_return AdvertisementStatus::Failed;
    }
    // The subject is missing before `InitAd` and after `Dispose`.
    if (!_rewardedAdsStatus || !_sdk->IsRewardedVideoAvailable()) {
        eng::LogInfo("Ads service reward show finished - not loaded");
        co_return AdvertisementStatus::NotLoaded;
    }
    // Shared, so that a show cancelled while the service goes away lowers a flag that still exists.
    struct ShowingFlag {
        std::shared_ptr<bool> flag;
        // Runs on return, on an exception and when a cancelled coroutine's frame is destroyed, so
        // the next request is not blocked.
        ~ShowingFlag() { *flag = false; }
    } showing{_rewardedShowing};
    *showing.flag = true;
    // Set up before the show starts, so an outcome raised inside `ShowRewardedVideo` is not
    // missed. Only the first value counts: a watched video sends `Completed` and then `Failed` on
    // closing, and the caller gets `Completed`.
    auto outcome = eng::FirstAsync<AdvertisementStatus>(*_rewardedAdsStatus);
    _sdk->ShowRewardedVideo();
    AdvertisementStatus result = co_await outcome;
    eng::LogInfo("Ads_service reward show finished - {}", eng::EnumName(result));
    co_return result;
}

void AdvertisementService::Dispose() {
    // Subscriptions go first, so no handler can reach the subject once it is gone.
    _subscriptions.reset();
    // A video still showing ends with the game: its waiting caller is cancelled rather than kept waiting forever.
    _rewardedAdsStatus.reset();
}

void AdsPauseNotifier::Update() {
    auto* display = GetEngine().FindModule<eng::Display>();
    bool paused = display != nullptr && display->IsMinimized();
    // `_paused` moves only together with a call to the provider, so a change seen while `_sdk` is
    // unset is tried again next frame.
    if (paused != _paused && _sdk) {
        _paused = paused;
        _sdk->OnApplicationPause(paused);
    }
}

}  // namespace lv
