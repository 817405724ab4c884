#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/helpers/disposables_cache.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "level/catalogue/level_catalogue.h"
#include "level/collectibles/collectibles_service.h"
#include "level/progress/levels_status.h"
#include "meta/items/item_shops.h"
#include "meta/look/young_mode_service.h"
#include "platform/ads/ads_sdk.h"
#include "platform/analytics/analytics_service.h"

/// The game's analytics events, one class per kind. Each takes the analytics provider and its source from the scope
/// and logs through the provider, on the main loop. Subscriptions end with the event object.
namespace lv::AnalyticEvents {

/// What every event shares: the provider, and the subscriptions that end with the event.
class AnalyticEvent : public IAnalyticEvent {
public:
    void Inject(eng::Injector& injector) override { injector.Get(_sdk); }

protected:
    void Log(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) {
        _sdk->LogEvent(name, parameters);
    }
    /// Ends the callback when the event goes, unless the list's owner went first.
    template <class Owner, class... Args, class F>
    void Listen(const eng::Inject<Owner>& owner, eng::CallbackList<Args...>& list, F&& callback) {
        auto token = list.Add(std::forward<F>(callback));
        _subscriptions.Add(eng::Subscription([owner, &list, token] {
            if (owner.Get() != nullptr) {
                list.Remove(token);
            }
        }));
    }

    DisposablesCache _subscriptions;

private:
    eng::Inject<IAnalyticsSdk> _sdk;
};

/// The revenue of each ad shown, as the provider's standard ad-impression event.
class AdImpressionsAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    /// Logs nothing for an impression without data or without revenue.
    void ImpressionSuccessEvent(const std::optional<AdImpressionData>& impressionData);

private:
    eng::Inject<IAdsSdk> _adsSdk;
};

/// "coppa": whether the age entered this run makes the player a child.
class COPPAStateAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;

private:
    eng::Inject<IYoungModeService> _youngModeService;
};

/// "age": an age of 13 and over entered this run.
class UserAgeAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;

private:
    eng::Inject<IYoungModeService> _youngModeService;
};

/// "level_passed": each level won or skipped, with its attempts.
class LevelCompleteAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;

private:
    eng::Inject<ILevelController> _levelController;
};

/// "level_skiped": each level skipped.
class LevelSkipedAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    /// `levelIndex` is the skipped level's number, 1-based, logged as it comes.
    void LevelSkipEvent(int levelIndex);

private:
    eng::Inject<ILevelController> _levelController;
};

/// "buy_hat": each hat bought or given.
class ShopActionsAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    void ProductBought(const std::string& hatName);

private:
    eng::Inject<IHatsShop> _hatsShop;
};

/// "amount_collectible_plank" once at start, then "collect_item" for each collection.
class PosterCollectAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    void SendAllCollectiblesPosters();
    void CollectItem(const std::string& sender, const ICollectibleItemInfo& itemInfo,
                     const ICollectibleInfoData& itemData, int amount);

private:
    eng::Inject<ICollectiblesService> _collectiblesService;
};

/// "secret_found": an item found on the home screen.
class SecretFoundAnalyticEvent final : public AnalyticEvent {
public:
    static constexpr const char* kMainMenuSender = "MainMenuUI";

    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    void SecretFoundHandler(const std::string& sender, const std::string& secretName);

private:
    eng::Inject<ICollectiblesService> _collectiblesService;
};

/// "levels_complete_count" and "levels_complete_count_space_event": the levels won so far, once at start.
class LevelsInfoAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    void CollectStatistics(const std::string& roadmap, const std::string& eventKey);

private:
    eng::Inject<ILevelsStatusService> _levelsStatusService;
};

/// "hat_opened_by_poster": a hat bought once its collectible was complete.
class HatOpenByPosterAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    void GetHatByPosterHandler(const std::string& hatName);

private:
    eng::Inject<ICollectiblesService> _collectiblesService;
    eng::Inject<IHatsShop> _hatsShop;
};

/// "all_stars_count" and "all_stars_count_space_event": the stars of a roadmap, at start and at each change.
class AllStarsCountAnalyticEvent final : public AnalyticEvent {
public:
    void Inject(eng::Injector& injector) override;
    void Initialize() override;
    void CollectStatistics(const std::string& roadmap, const std::string& eventKey);

private:
    eng::Inject<ILevelsStatusService> _levelsStatusService;
};

}  // namespace lv::AnalyticEvents
