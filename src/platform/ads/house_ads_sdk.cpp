#include "platform/ads/house_ads_sdk.h"

#include "core/scenes/scene_helper.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "platform/ads/house_card.h"

namespace lv {

void HouseAdsSdk::Init(const std::string& /*appKey*/) {
    _started = true;
    // Reported on the next frame, as a provider would, so that listeners attached after this call hear it.
    eng::Spawn([initialized = _initialized]() -> eng::Task<> {
        co_await eng::Engine::Current().GetScheduler().NextFrame();
        initialized->OnNext();
    }).Forget();
}

void HouseAdsSdk::SetMetaData(const std::string& key, const std::string& value) {
    _metaData.emplace_back(key, value);
}

void HouseAdsSdk::ShowRewardedVideo() {
    *_showing = true;
    eng::Spawn([scene = _cardScene, showing = _showing, rewarded = _rewarded, failed = _showFailed, closed = _closed,
                impressions = _impressions]() -> eng::Task<> {
        auto& loader = eng::Engine::Current().GetModule<eng::SceneLoader>();
        std::shared_ptr<eng::Scene> card;
        std::string error;
        try {
            card = co_await loader.LoadAsync(scene);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (card) {
            impressions->OnNext(AdImpressionData{"house", "house", "rewarded_video", "house_card", std::nullopt});
            // Only the world holds the card while it shows, so a game that ends meanwhile frees this show too.
            std::weak_ptr<eng::Scene> shownCard = card;
            bool watched = false;
            try {
                // Neither the scene nor the card is held across the wait.
                auto finished = eng::FirstAsync<bool>(SceneHelper::GetRoot<HouseCard>(*card)->OnFinished());
                card.reset();
                watched = co_await finished;
            } catch (const std::exception& e) {
                error = e.what();
            }
            card = shownCard.lock();
            if (card) {
                co_await loader.UnloadAsync(card);
            }
            if (watched) {
                rewarded->OnNext("DefaultRewardedVideo");
            }
        }
        *showing = false;
        if (!error.empty()) {
            eng::LogWarning("House card failed: {}", error);
            failed->OnNext(error);
        }
        closed->OnNext();
    }).Forget();
}

}  // namespace lv
