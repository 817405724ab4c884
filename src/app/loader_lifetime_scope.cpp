/*
 * Builds the game's root container from the references and content keys that its scene supplies.
 * Awake runs Configure, which loads the configuration records at once and registers the services
 * behind their interfaces, then builds the container and starts its entry point; OnDestroy takes
 * this down again. The services that keep files are given one common data folder. Online requests
 * go through a single OnlineBackend, which works on a SQLite file in that folder or on a remote
 * server.
 */
#include "app/loader_lifetime_scope.h"

#include "platform/ads/advertisement_service.h"
#include "platform/ads/house_ads_sdk.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/local_analytics_sdk.h"
#include "platform/auth/auth_service.h"
#include "platform/cloud/online_cloud_store.h"
#include "platform/connectivity/internet_connection_check_service.h"
#include "platform/connectivity/reachability_notifier.h"
#include "platform/crash/crash_report_service.h"
#include "platform/region/att_service.h"
#include "platform/region/region_service.h"
#include "platform/remote_config/remote_config_client.h"
#include "platform/remote_config/remote_config_service.h"

#include "app/bootstrap_entry_point.h"
#include "app/launch_options.h"
#include "core/config/configurations.h"
#include "core/config/settings.h"
#include "core/config/version.h"
#include "core/online/online_backend.h"
#include "core/saves/binary_serializer.h"
#include "core/saves/cloud_save_service.h"
#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "core/states/async_state_machine.h"
#include "editor/editor_tutorial_service_impl.h"
#include "editor/level_editor_save_manager_impl.h"
#include "editor/online/level_online_db_service_impl.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/device/display.h"
#include "engine/preferences/preferences.h"
#include "harness/editor/editor_substitutes.h"
#include "level/catalogue/level_controller.h"
#include "level/catalogue/level_loader.h"
#include "level/collectibles/collectibles_service_impl.h"
#include "level/hints/level_hint_service.h"
#include "level/marks/level_notification_service_impl.h"
#include "level/progress/levels_status_service.h"
#include "meta/items/item_shops.h"
#include "meta/items/player_view_service.h"
#include "meta/items/scriptable_database.h"
#include "meta/notices/event_notification_service.h"
#include "meta/notices/game_update_notification_service.h"
#include "meta/notices/start_notification_popup_service.h"
#include "meta/quests/daily_quest_service.h"
#include "meta/quests/daily_reward_service.h"
#include "meta/settings/settings_service.h"
#include "meta/wallet/money_service.h"
#include "meta/wallet/reward_service.h"
#include "meta/young/neutral_screen_service.h"
#include "meta/young/young_mode_service.h"
#include "online/device_token.h"
#include "online/http_backend.h"
#include "online/sql_database.h"
#include "online/sql_store.h"
#include "online/store_config.h"
#include "ui/reaction/cinematic_scene.h"
#include "ui/screens/menu/url_opener.h"
#include "ui/screens/play/app_state_requests.h"
#include "ui/screens_core/popup_loader.h"
#include "ui/screens_core/popup_service.h"
#include "ui/screens_core/ui_loader.h"
#include "ui/screens_core/ui_screen_service.h"
#include "ui/toasts/popup_message_view.h"

namespace lv {

namespace {

/// The backend a request runs on: the store built into the game, over a SQLite file in the data folder, or the
/// server given with `--server`. Made on a worker thread when the first request needs it.
OnlineBackend::BackendFactory MakeBackendFactory(const std::filesystem::path& dataDir, const std::string& server) {
    // The lambda holds its own copy of the address because it runs later, on a worker thread, when
    // this function's arguments are gone.
    if (!server.empty()) {
        return
            [server]() -> std::unique_ptr<online::IBackend> { return std::make_unique<online::HttpBackend>(server); };
    }
    // The path is worked out now and copied as a string for the same reason, but the database is
    // opened only when the factory is called. Registering the backend therefore costs no disk
    // access.
    return [file = (dataDir / "online.sqlite").string()]() -> std::unique_ptr<online::IBackend> {
        return std::make_unique<online::SqlStore>(online::OpenSqlDatabase(file), online::StoreConfig{});
    };
}

}  // namespace

// The strings are the names under which a scene stores these fields. A member can be renamed
// freely, but changing its string cuts the link to the authored value. The music, sound and
// loading screen services and the failure notice refer to objects in the scene; the other fields
// are content keys that Configure passes to LoadRecord.
void LoaderLifetimeScope::Describe(eng::Fields& fields) {
    fields.Add("musicService", _musicService);
    fields.Add("soundService", _soundService);
    fields.Add("loadingScreenService", _loadingScreenService);
    fields.Add("failureNotice", _failureNotice);
    fields.Add("economySettings", _economySettings);
    fields.Add("globalSettings", _globalSettings);
    fields.Add("uiConfiguration", _uiConfiguration);
    fields.Add("levelsNotificationsConfiguration", _levelsNotificationsConfiguration);
    fields.Add("hatDatabase", _hatDatabase);
    fields.Add("skinDatabase", _skinDatabase);
    fields.Add("cinematicSceneConfiguration", _cinematicSceneConfiguration);
    fields.Add("neutralScreenConfiguration", _neutralScreenConfiguration);
    fields.Add("popupMessageConfiguration", _popupMessageConfiguration);
    fields.Add("popupConfiguration", _popupConfiguration);
    fields.Add("startNotificationConfiguration", _startNotificationConfiguration);
    fields.Add("internetConnectionCheckConfiguration", _internetConnectionCheckConfiguration);
}

// Loads the record of type T stored under the key. The loader for a type is registered on first
// use, so a new configuration type needs a field and a line in Configure, but no entry in
// CreateGameEngine.
template <class T>
std::shared_ptr<T> LoaderLifetimeScope::LoadRecord(const std::string& key) {
    auto& engine = GetEngine();
    auto& content = engine.GetModule<eng::Content>();
    // The engine outlives a single call, so it may know the type already, from an earlier load or
    // from its own set-up. The check keeps a type from being registered twice.
    if (!content.HasLoader(typeid(T))) {
        eng::RegisterRecordAssets<T>(engine);
    }
    return content.Load<T>(key);
}

// Describes the container without making the services, which the container does itself. The
// records are the exception: LoadRecord runs while this method does, so the content module and the
// keys from Describe must be ready by now.
void LoaderLifetimeScope::Configure(eng::ContainerBuilder& builder) {
    // The preferences were opened in the data folder, so the parent of their path leads back to
    // it. Taking it from here works even in an engine without a LaunchModule.
    auto dataDir = GetEngine().GetModule<eng::Preferences>().Path().parent_path();

    // The state machine.
    builder.Register<AppStateService>(eng::Resolved<eng::Container>{}).As<IAppStateService>();
    builder.Register<AppStateRequests>().As<IScreenStateRequests>();

    // Levels.
    builder.Register<LevelLoader>().As<ILevelLoader>();
    builder.Register<LevelController>().As<ILevelController>();
    builder.Register<LevelHintService>().As<ILevelHintService>();
    // One service under two interfaces. Code that deals with reloaded saves can know it as
    // ISaveReloadHandler alone, so a service that leaves this out can't be found that way. The
    // same pairing recurs below, for example for money, the shops and the daily quests; keep it
    // when replacing one of them.
    builder.Register<LevelNotificationService>().As<ILevelNotificationService, ISaveReloadHandler>();
    builder.Register<LevelsStatusService>().As<ILevelsStatusService, ISaveReloadHandler>();
    // No interface is named here, so consumers ask for the record type itself.
    builder.RegisterExisting(LoadRecord<LevelsNotificationsConfiguration>(_levelsNotificationsConfiguration));

    // Screens.
    builder.RegisterExisting(LoadRecord<UiConfiguration>(_uiConfiguration));
    builder.Register<UiScreenService>().As<IUiScreenService>();
    builder.Register<UiLoader>().As<IUiLoader>();
    builder.Register<CinematicSceneLoader>().As<ICinematicSceneLoader>();
    builder.Register<CinematicSceneService>().As<ICinematicSceneService>();
    builder.RegisterExisting(LoadRecord<CinematicSceneConfiguration>(_cinematicSceneConfiguration));

    // Common.
    builder.RegisterExisting(LoadRecord<GlobalSettings>(_globalSettings)).As<IGlobalSettings>();
    builder.Register<SettingsService>().As<ISettingsService>();
    // The headless flag is read from the display once, here, so the opener needs no access to the
    // display module.
    builder.Register<SystemUrlOpener>(GetEngine().GetModule<eng::Display>().IsHeadless()).As<IUrlOpener>();

    // Economy.
    builder.Register<MoneyService>().As<IMoneyService, ISaveReloadHandler>();
    builder.RegisterExisting(LoadRecord<EconomySettings>(_economySettings)).As<IEconomySettings>();
    builder.Register<RewardService>().As<IRewardService>();

    // Sound.
    builder.RegisterExisting(_soundService).As<ISoundService>();
    builder.RegisterExisting(_musicService).As<IMusicService>();

    // Ads.
    builder.Register<HouseAdsSdk>().As<IAdsSdk>();
    builder.Register<AdvertisementService>().As<IAdvertisementService>();

    // Analytics: JSON lines in the data folder.
    builder.Register<LocalAnalyticsSdk>(dataDir).As<IAnalyticsSdk>();
    builder.Register<AnalyticsService>().As<IAnalyticService>();

    // Crash reports: small files in the data folder. The tracking request and the region are fixed in this build.
    builder.Register<LocalCrashReporter>(dataDir).As<ICrashReporter>();
    builder.Register<CrashReportService>().As<ICrashReportService>();
    builder.Register<ATTService>().As<IATTService>();
    builder.Register<RegionService>().As<IRegionService>();

    // The online backend, and over it sign-in, the remote values and the connectivity watchdog. The device's token
    // is its account: a file of its own beside the save folder, never inside it.
    auto* launch = GetEngine().FindModule<LaunchModule>();
    std::string server = launch != nullptr ? launch->Options().server : std::string();
    auto tokenFile = dataDir / "sign-in.key";
    // The scheduler goes in through std::ref because the engine owns it and the backend must work
    // with that one, not with a copy. The factory and the token source are functions, so no
    // database is opened and no token file read or created until they are called. The last
    // argument is true exactly when no server was given, which is when the factory makes the
    // built-in store.
    builder
        .Register<OnlineBackend>(
            std::ref(GetEngine().GetScheduler()), MakeBackendFactory(dataDir, server),
            OnlineBackend::TokenSource([tokenFile] { return online::DeviceToken::LoadOrCreate(tokenFile); }),
            server.empty())
        .As<IOnlineBackend>();
    builder.Register<AuthService>().As<IAuthService>();
    builder.Register<RemoteConfigClient>(dataDir / "remote-config.json").As<IRemoteConfigClient>();
    builder.Register<RemoteConfigService>(std::string(kGameVersion)).As<IRemoteConfigService>();
    builder.Register<ReachabilityNotifier>().As<IReachabilityNotifier>();
    builder.Register<InternetConnectionCheckService>().As<IInternetConnectionCheckService>();
    builder.RegisterExisting(LoadRecord<InternetConnectionCheckConfiguration>(_internetConnectionCheckConfiguration));

    // The loading overlay, and the notice that replaces it when the game can't go on.
    builder.RegisterExisting(_loadingScreenService).As<ILoadingScreenService>();
    // The notice is optional. A scene without one registers nothing, so a consumer has to allow
    // for its absence; registering the empty reference would make it look available.
    if (_failureNotice) {
        builder.RegisterExisting(_failureNotice).As<IFailureNotice>();
    }

    // Collectibles.
    builder.Register<CollectiblesService>().As<ICollectiblesService, ISaveReloadHandler>();

    // Toasts and popups.
    builder.Register<PopupMessageViewLoader>().As<IPopupMessageViewLoader>();
    builder.RegisterExisting(LoadRecord<PopupMessageConfiguration>(_popupMessageConfiguration));
    builder.Register<PopupMessageService>().As<IPopupMessageService>();
    builder.Register<PopupLoader>().As<IPopupLoader>();
    builder.Register<PopupService>().As<IPopupService>();
    builder.RegisterExisting(LoadRecord<PopupConfiguration>(_popupConfiguration));

    // Shops and the cat's look.
    builder.Register<PlayerViewService>().As<IPlayerViewService, ISaveReloadHandler>();
    builder.Register<HatsShop>().As<IHatsShop, ISaveReloadHandler>();
    builder.Register<SkinsShop>().As<ISkinsShop, ISaveReloadHandler>();
    // The database comes from content, while the serializer depends on this run's data folder and
    // so can't be authored with it. It is set before the database is registered, so that no
    // service gets one without it.
    auto hats = LoadRecord<HatDatabase>(_hatDatabase);
    hats->SetSerializer(BinarySerializer(dataDir));
    builder.RegisterInstance(hats);
    // The skins go through the same steps, with a serializer of their own over the same folder.
    auto skins = LoadRecord<SkinDatabase>(_skinDatabase);
    skins->SetSerializer(BinarySerializer(dataDir));
    builder.RegisterInstance(skins);

    // The editor: the player's own levels and the online collection of published levels. The editor scene is
    // not part of this build yet, so its controller is a stand-in without a context.
    builder.Register<LevelEditorSaveManager>().As<ILevelEditorSaveManager, ISaveReloadHandler>();
    builder.Register<LevelOnlineDbService>().As<ILevelOnlineDbService>();
    builder.Register<TestLevelEditorController>().As<ILevelEditorController>();

    // Daily quests.
    builder.Register<DailyQuestService>().As<IDailyQuestService, ISaveReloadHandler>();
    // Daily rewards.
    builder.Register<DailyRewardService>().As<IDailyRewardService, ISaveReloadHandler>();

    // The notices on arrival at the home screen.
    builder.RegisterExisting(LoadRecord<StartNotificationConfiguration>(_startNotificationConfiguration));
    builder.Register<StartNotificationPopupService>().As<IStartNotificationPopupService>();
    builder.Register<EditorTutorialService>().As<IEditorTutorialService, ISaveReloadHandler>();
    builder.Register<GameUpdateNotificationService>(BinarySerializer(dataDir), std::string(kGameVersion))
        .As<IGameUpdateNotificationService>();
    builder.Register<JungleEventNotificationService>().As<IEventNotificationService>();

    // Other services: the age gate.
    builder.RegisterExisting(LoadRecord<NeutralScreenConfiguration>(_neutralScreenConfiguration));
    builder.Register<YoungModeService>().As<IYoungModeService>();
    builder.Register<NeutralScreenService>().As<INeutralScreenService>();

    // Saves, and their cloud copy through the player's cloud store, whose local side lives beside the save folder.
    builder.Register<OnlineCloudStore>(dataDir).As<ICloudKeyValueStore>();
    // The cloud store, the cloud save service and the save service must be given the same folder,
    // so that the cloud copy belongs to the saves this game writes.
    builder.Register<CloudSaveService>(dataDir).As<ICloudSaveService>();
    builder.Register<SaveService>(dataDir).As<ISaveService>();

    // Only registered here; it starts in Awake, when the container is complete and the state
    // service it needs can be resolved.
    builder.RegisterEntryPoint<BootstrapEntryPoint>();
}

// The order of the steps matters. Configure has to finish before Build, and the parent override is
// set before the entry points start, because start-up leads through state transitions and whatever
// scopes these open should already find this container as their parent.
void LoaderLifetimeScope::Awake() {
    // A null parent makes this the root: what isn't registered in Configure can't be looked up any
    // further.
    eng::ContainerBuilder builder(nullptr);
    Configure(builder);
    _container = builder.Build();
    // The returned handle keeps the override in force, so it is stored in a member and given up in
    // OnDestroy.
    _globalParentOverride = _container->OverrideParent();
    _container->StartEntryPoints();
}

// Disposes of the container first and lifts the override after it, so the override is still in
// force while the services shut down.
void LoaderLifetimeScope::OnDestroy() {
    // The container is empty when Awake never ran or threw before Build returned, and then there
    // is nothing to dispose of.
    if (_container) {
        _container->Dispose();
    }
    _globalParentOverride.Dispose();
}

}  // namespace lv
