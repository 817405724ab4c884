/*
 * Turns events from the game's services and the ads provider into analytics records. Each class
 * fetches its sources in `Inject` and starts work in `Initialize`, so injection has to come first.
 * Most then wait for an event and log when it comes, while a few counts are logged straight away
 * as a snapshot. Several classes can listen to the same source, so one purchase or one pickup may
 * produce two different records.
 */
#include "platform/analytics/analytic_events.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/fields.h"
#include "level/collectibles/collectibles_service_impl.h"

namespace lv::AnalyticEvents {

namespace {

constexpr int kAdultAge = 13;  // below it young mode is on

}  // namespace

// ---- ad impressions ----

void AdImpressionsAnalyticEvent::Inject(eng::Injector& injector) {
    // This override replaces the base's `Inject`, so the base has to be called explicitly, here
    // and in the other events below.
    AnalyticEvent::Inject(injector);
    injector.Get(_adsSdk);
}

void AdImpressionsAnalyticEvent::Initialize() {
    _subscriptions.Add(_adsSdk->OnImpressionDataReady().Subscribe(
        [this](const std::optional<AdImpressionData>& data) { ImpressionSuccessEvent(data); }));
}

void AdImpressionsAnalyticEvent::ImpressionSuccessEvent(const std::optional<AdImpressionData>& impressionData) {
    // Tests whether revenue is present, not its size: a reported 0 is still logged, while a house
    // card, which reports none, is not.
    if (!impressionData || !impressionData->revenue) {
        return;
    }
    // The provider's names, and the impression's fields as the dashboards have always read them.
    Log(IAnalyticsSdk::kAdImpressionEvent, {{IAnalyticsSdk::kAdPlatform, impressionData->mediation},
                                            {IAnalyticsSdk::kAdUnitName, impressionData->adFormat},
                                            {IAnalyticsSdk::kAdSource, impressionData->adNetwork},
                                            {IAnalyticsSdk::kAdFormat, impressionData->instanceName},
                                            {IAnalyticsSdk::kCurrency, "USD"},
                                            {IAnalyticsSdk::kValue, *impressionData->revenue}});
}

// ---- age ----

void COPPAStateAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_youngModeService);
}

void COPPAStateAnalyticEvent::Initialize() {
    // 0 means the stored age was used: it was logged in the run that asked for it.
    _subscriptions.Add(_youngModeService->AgeAskedThisSession().Subscribe([this](const int& age) {
        // Without this test the 0 would count as below 13 and log "True" for a player who was not
        // asked.
        if (age != 0) {
            // Sent as text: age 12 gives "True", age 13 gives "False".
            Log("coppa", {{"enabled", age < kAdultAge ? "True" : "False"}});
        }
    }));
}

void UserAgeAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_youngModeService);
}

void UserAgeAnalyticEvent::Initialize() {
    // A child's age is not logged.
    _subscriptions.Add(_youngModeService->AgeAskedThisSession().Subscribe([this](const int& age) {
        // The same test also drops the 0 of a stored age, so no separate check is needed; 13 is
        // the lowest age logged.
        if (age >= kAdultAge) {
            Log("age", {{"value", age}});
        }
    }));
}

// ---- levels ----

void LevelCompleteAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_levelController);
}

void LevelCompleteAnalyticEvent::Initialize() {
    _subscriptions.Add(_levelController->OnLevelWin().Subscribe([this] {
        // The values are read when the win is announced, so the controller must still hold the won
        // level and its attempts at that moment.
        Log("level_passed", {{"roadmap", _levelController->CurrentRoadmap().Value()},
                             {"level_number", _levelController->CurrentLevel().Value()},
                             {"attempts", _levelController->Attempts().Value()}});
    }));
}

void LevelSkipedAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_levelController);
}

void LevelSkipedAnalyticEvent::Initialize() {
    // The skipped level comes with the event, so nothing is read back from the controller here.
    _subscriptions.Add(_levelController->OnLevelSkip().Subscribe([this](const int& level) { LevelSkipEvent(level); }));
}

void LevelSkipedAnalyticEvent::LevelSkipEvent(int levelIndex) {
    Log("level_skiped", {{"level_number", levelIndex}});
}

void LevelsInfoAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_levelsStatusService);
}

// Logs both counts once and subscribes to nothing, so levels completed later do not show up until
// the next `Initialize`.
void LevelsInfoAnalyticEvent::Initialize() {
    CollectStatistics("Normal", "levels_complete_count");
    CollectStatistics("Space", "levels_complete_count_space_event");
}

void LevelsInfoAnalyticEvent::CollectStatistics(const std::string& roadmap, const std::string& eventKey) {
    Log(eventKey, {{"count", _levelsStatusService->GetCompletedLevelsCount(roadmap).Value()}});
}

void AllStarsCountAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_levelsStatusService);
}

// Unlike the completed-level counts above, these are subscriptions, so the star counts are logged
// again as they change.
void AllStarsCountAnalyticEvent::Initialize() {
    CollectStatistics("Normal", "all_stars_count");
    CollectStatistics("Space", "all_stars_count_space_event");
}

void AllStarsCountAnalyticEvent::CollectStatistics(const std::string& roadmap, const std::string& eventKey) {
    // The two strings are captured by copy because the references end with this call while the
    // handler lives on. The value handed in is ignored and the count is read afresh from the
    // service.
    _subscriptions.Add(_levelsStatusService->GetAllStarsCount(roadmap).Subscribe([this, roadmap, eventKey](const int&) {
        Log(eventKey, {{"roadmap", roadmap}, {"count", _levelsStatusService->GetAllStarsCount(roadmap).Value()}});
    }));
}

// ---- hats ----

void ShopActionsAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_hatsShop);
}

void ShopActionsAnalyticEvent::Initialize() {
    Listen(_hatsShop, _hatsShop->OnProductBought(), [this](const std::string& name) { ProductBought(name); });
}

void ShopActionsAnalyticEvent::ProductBought(const std::string& hatName) {
    Log("buy_hat", {{"hat_name", hatName}});
}

void HatOpenByPosterAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_collectiblesService);
    injector.Get(_hatsShop);
}

// Listens to the same purchase event as `ShopActionsAnalyticEvent`, so a hat that passes the
// checks below logs both "buy_hat" and "hat_opened_by_poster".
void HatOpenByPosterAnalyticEvent::Initialize() {
    Listen(_hatsShop, _hatsShop->OnProductBought(), [this](const std::string& name) { GetHatByPosterHandler(name); });
}

void HatOpenByPosterAnalyticEvent::GetHatByPosterHandler(const std::string& hatName) {
    auto hat = _hatsShop->GetItemByName(hatName);
    // An unknown product, or a hat with no collectible tied to it, ends here, before an empty key
    // could reach the content loader.
    if (hat == nullptr || hat->unlockCollectibleItem.empty()) {
        return;
    }
    // The hat holds only the content key of its collectible; the loaded item supplies the id to
    // count and the amount needed.
    auto collectible =
        eng::Engine::Current().GetModule<eng::Content>().Load<CollectibleItemInfo>(hat->unlockCollectibleItem);
    // With a `MaxAmount` of 3, a count of 2 logs nothing and a count of 3 or more logs the hat.
    if (_collectiblesService->GetCollectibleCount(collectible->Id()) >= collectible->MaxAmount()) {
        Log("hat_opened_by_poster", {{"hat_name", hatName}});
    }
}

// ---- collectibles ----

void PosterCollectAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_collectiblesService);
}

void PosterCollectAnalyticEvent::Initialize() {
    Listen(_collectiblesService, _collectiblesService->OnCollectItem,
           [this](const std::string& sender, const ICollectibleItemInfo& item, const ICollectibleInfoData& data,
                  int amount) { CollectItem(sender, item, data, amount); });
    // Sends the total held at start-up; later pickups are reported one by one through
    // `CollectItem`.
    SendAllCollectiblesPosters();
}

void PosterCollectAnalyticEvent::SendAllCollectiblesPosters() {
    Log("amount_collectible_plank", {{"count", _collectiblesService->GetAllCountCollectibles()}});
}

void PosterCollectAnalyticEvent::CollectItem(const std::string& sender, const ICollectibleItemInfo& itemInfo,
                                             const ICollectibleInfoData& /*itemData*/, int amount) {
    // The type is sent as its enum name, so changing that name changes the data that is recorded.
    Log("collect_item", {{"item_name", itemInfo.Id()},
                         {"item_type", eng::EnumName(itemInfo.CollectiblesType())},
                         {"item_amount", amount},
                         {"sender", sender}});
}

void SecretFoundAnalyticEvent::Inject(eng::Injector& injector) {
    AnalyticEvent::Inject(injector);
    injector.Get(_collectiblesService);
}

void SecretFoundAnalyticEvent::Initialize() {
    // Shares its source with `PosterCollectAnalyticEvent`, so a pickup from the main menu logs
    // "collect_item" as well as "secret_found". The amount is ignored: one pickup of several items
    // counts as one secret.
    Listen(_collectiblesService, _collectiblesService->OnCollectItem,
           [this](const std::string& sender, const ICollectibleItemInfo& item, const ICollectibleInfoData&, int) {
               SecretFoundHandler(sender, item.Id());
           });
}

void SecretFoundAnalyticEvent::SecretFoundHandler(const std::string& sender, const std::string& secretName) {
    eng::LogInfo("Collected from {}", sender);
    // Pickups from other senders reach only the engine's log above, not analytics.
    if (sender == kMainMenuSender) {
        Log("secret_found", {{"sender", sender}, {"secret_name", secretName}});
    }
}

}  // namespace lv::AnalyticEvents
