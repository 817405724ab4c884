/*
 * Answers ad requests at once with fixed results and fills a short in-memory list of quests,
 * injecting each one before it is handed out.
 */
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

eng::Task<> TestDailyQuestService::InitializeAsync() {
    // Starting from an empty list keeps a second call at three quests instead of six.
    _quests.clear();
    for (int level = 21; level <= 23; ++level) {
        DailyQuestRewardContainer reward;
        reward.AddCoins(15);
        auto quest = std::make_shared<DailyQuestHardLevel>("Normal", level, reward);
        _objectResolver->Inject(*quest);
        _quests.push_back(std::move(quest));
    }
    co_return;
}

}  // namespace lv
