#include "harness/popups/popup_substitutes.h"

#include "engine/core/log.h"

namespace lv {

eng::Task<AdvertisementStatus> TestAdvertisementService::ShowRewardedAsync(std::string tag) {
    eng::LogInfo("Test rewarded video watched: {}", tag);
    co_return AdvertisementStatus::Completed;
}

eng::Task<AdvertisementStatus> TestAdvertisementService::ShowInterstitialIfNeededAsync() {
    co_return AdvertisementStatus::Failed;
}

}  // namespace lv
