#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "core/helpers/disposables_cache.h"
#include "core/saves/cloud_save_service.h"
#include "core/states/async_state_machine.h"
#include "editor/editor_tutorial_service.h"
#include "editor/level_editor_save_manager.h"
#include "editor/online/level_online_db_service.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "flow/failure_notice.h"
#include "level/catalogue/level_catalogue.h"
#include "level/collectibles/collectibles_service.h"
#include "level/hints/level_hints.h"
#include "level/marks/level_notification_service.h"
#include "level/progress/levels_status.h"
#include "meta/audio/music_service.h"
#include "meta/audio/sound_service.h"
#include "meta/items/item_shops.h"
#include "meta/look/player_view_service.h"
#include "meta/look/young_mode_service.h"
#include "meta/notices/start_notification_popup_service.h"
#include "meta/quests/daily_quest.h"
#include "meta/quests/daily_reward_service.h"
#include "meta/settings/settings_service.h"
#include "meta/wallet/money_service.h"
#include "meta/wallet/reward_service.h"
#include "platform/ads/advertisement_service.h"
#include "platform/analytics/analytics_service.h"
#include "platform/connectivity/internet_connection_check_service.h"
#include "platform/crash/crash_report_service.h"
#include "platform/region/att_service.h"
#include "platform/remote_config/remote_config_service.h"
#include "ui/loading/loading_screen_service.h"
#include "ui/reaction/cinematic_scene.h"
#include "ui/screens_core/popup.h"
#include "ui/screens_core/ui_screen.h"
#include "ui/toasts/popup_message_service.h"

namespace lv {

/// An awaitable action a state runs once after its next entry.
using PostEnterAction = std::function<eng::Task<>()>;

/// The roadmaps of the main game, in order.
std::vector<std::string> AllRoadmaps();

/// The first state of every run: brings the application-wide services up, one after another, behind the loading
/// overlay, then loads the level to continue and opens the home screen. A step that fails stops start-up: the
/// overlay is lowered, the player is told, and the cause is logged.
class AppStateBootstrap final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override;

private:
    eng::Task<> StartUp();

    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<ILevelLoader> _levelLoader;
    eng::Inject<IUiLoader> _uiLoader;
    eng::Inject<ILoadingScreenService> _loadingScreenService;
    eng::Inject<ICollectiblesService> _collectiblesService;
    eng::Inject<ILevelHintService> _levelHintService;
    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<IHatsShop> _hatsShop;
    eng::Inject<ISkinsShop> _skinsShop;
    eng::Inject<IMusicService> _musicService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IPlayerViewService> _playerViewService;
    eng::Inject<ICinematicSceneService> _cinematicSceneService;
    eng::Inject<ISettingsService> _settingsService;
    eng::Inject<IPopupMessageService> _popupMessageService;
    eng::Inject<ILevelNotificationService> _levelNotificationService;
    eng::Inject<IDailyQuestService> _dailyQuestService;
    eng::Inject<IPopupLoader> _popupLoader;
    eng::Inject<IYoungModeService> _youngModeService;
    eng::Inject<IInternetConnectionCheckService> _internetConnectionCheckService;
    eng::Inject<IDailyRewardService> _dailyRewardsService;
    eng::Inject<IAnalyticService> _analyticService;
    eng::Inject<ILevelOnlineDbService> _levelOnlineDbService;
    eng::Inject<ILevelEditorSaveManager> _levelEditorSaveManager;
    eng::Inject<IEditorTutorialService> _editorTutorialService;
    eng::Inject<ICloudSaveService> _cloudSaveService;
    eng::Inject<IATTService> _ATTService;
    eng::Inject<IRemoteConfigService> _remoteConfigService;
    eng::Inject<ICrashReportService> _crashReportService;
    eng::Inject<IFailureNotice> _failureNotice;
    bool _started = false;
};

/// Changes the level loaded behind the menu or played: stops game time, raises the overlay, has the level
/// controller load or restart the level, then enters the next state, which lowers the overlay once it has shown its
/// screen. A failed load lowers the overlay again, tells the player and logs the cause.
class AppStateLevelLoading : public IAsyncStateHandler {
public:
    enum class LoadingMode { None = 0, LastOpenedLevel = 1, NextLevel = 2, ManualLevel = 3, SameLevel = 4 };
    enum class NextState { None = 0, MenuHomeScreen = 1, Level = 2, MenuShopScreen = 3 };

    void Inject(eng::Injector& injector);

    AppStateLevelLoading& SetLevelManually(std::string database, int level);
    AppStateLevelLoading& SetNextLevel();
    AppStateLevelLoading& SetLastOpenedLevel();
    AppStateLevelLoading& SetSameLevel();
    AppStateLevelLoading& SetNextStateMenuHomeScreen();
    AppStateLevelLoading& SetNextStateMenuShopScreen();
    AppStateLevelLoading& SetNextStateLevel();

    [[nodiscard]] LoadingMode Mode() const { return _loadingMode; }
    [[nodiscard]] const std::string& Roadmap() const { return _roadmap; }
    [[nodiscard]] int Level() const { return _level; }
    [[nodiscard]] NextState Next() const { return _nextState; }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override;

private:
    eng::Task<> Load();
    eng::Task<> EnterNextState();
    PostEnterAction LowerOverlay();

    eng::Inject<ILevelController> _levelController;
    eng::Inject<ILoadingScreenService> _loadingScreenService;
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IFailureNotice> _failureNotice;
    std::string _roadmap;
    int _level = 0;
    LoadingMode _loadingMode = LoadingMode::None;
    NextState _nextState = NextState::None;
    std::shared_ptr<bool> _overlayLowered;  // whether the overlay of the last load has been lowered
};

/// The state of every full-screen menu screen. Entering shows the target screen with the cat's reaction behind it;
/// the target stays in force, so an entry without a setup shows the same screen again. After showing the home screen
/// it runs the start-of-menu notices.
class AppStateMenu : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);

    template <class T>
    AppStateMenu& SetTargetScreen(std::function<void(T&)> screenSetup, bool instantly) {
        _targetScreen = typeid(T);
        _instantly = instantly;
        _screenSetup = nullptr;
        if (screenSetup) {
            _screenSetup = [screenSetup](IUiScreen& screen) { screenSetup(dynamic_cast<T&>(screen)); };
        }
        _showScreenTask = [this, screenSetup = std::move(screenSetup), instantly]() -> eng::Task<> {
            if constexpr (std::is_base_of_v<IHomeScreen, T>) {
                _needNotification = true;
                _cinematicSceneService->SetCinematicType(CinematicType::Normal);
            } else if constexpr (std::is_base_of_v<IShopScreen, T>) {
                _cinematicSceneService->SetCinematicType(CinematicType::Normal);
            } else {
                _cinematicSceneService->SetCinematicType(CinematicType::None);
            }
            return _screenService->ShowScreen<T>(screenSetup, instantly, instantly);
        };
        return *this;
    }
    /// The screen the menu shows on entry, its setup and whether it shows at once.
    [[nodiscard]] std::type_index TargetScreen() const { return _targetScreen; }
    [[nodiscard]] const std::function<void(IUiScreen&)>& ScreenSetup() const { return _screenSetup; }
    [[nodiscard]] bool Instantly() const { return _instantly; }
    AppStateMenu& SetPostEnterAction(PostEnterAction postEnterAction) {
        _postEnterAction = std::move(postEnterAction);
        return *this;
    }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override;

private:
    eng::Inject<IUiScreenService> _screenService;
    eng::Inject<ICinematicSceneService> _cinematicSceneService;
    eng::Inject<IPlayerViewService> _playerViewService;
    /// Absent until the notices exist in this build; the menu then has none to run.
    eng::Inject<IStartNotificationPopupService> _startNotificationPopupService;
    std::function<eng::Task<>()> _showScreenTask;
    std::type_index _targetScreen = typeid(IHomeScreen);
    std::function<void(IUiScreen&)> _screenSetup;
    bool _instantly = false;
    DisposablesCache _disposablesCache;
    PostEnterAction _postEnterAction;
    bool _needNotification = false;
};

/// Playing the loaded level: shows the play screen and the banner, starts the level's presentation and turns the
/// level's first end into the level-won or level-lost state; a collected item opens its popup. An end that comes
/// while another transition runs is kept: the result state is entered once the machine is idle, or, when this state
/// had already been left for a popup, as soon as it is entered again.
class AppStateInGame : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);

    AppStateInGame& PrepareInstantly() {
        _prepareInstantly = true;
        return *this;
    }
    AppStateInGame& RestartLevel() {
        _restartLevel = true;
        return *this;
    }
    AppStateInGame& SetPostEnterAction(PostEnterAction postEnterAction) {
        _postEnterAction = std::move(postEnterAction);
        return *this;
    }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override;

    /// Opens the collected item's popup, returning to play when it closes; dropped while a transition runs.
    void HandleOnPosterCollected(const std::string& sender, const ICollectibleItemInfo& itemInfo,
                                 const ICollectibleInfoData& infoState, int amount);

private:
    enum class Result { None, Win, Lose };
    void OnLevelEnd(Result result);
    void GoToResultWhenIdle(Result result);

    eng::Inject<IUiScreenService> _uiScreenService;
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ICollectiblesService> _collectiblesService;
    eng::Inject<ILevelController> _levelController;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<IPopupMessageService> _popupMessageService;
    DisposablesCache _disposablesCache;
    bool _prepareInstantly = false;
    PostEnterAction _postEnterAction;
    bool _restartLevel = false;
    bool _playing = false;                 // between the end of an entry and the next exit
    bool _awaitingReturn = false;          // left mid-game; an end is kept for the next entry
    Result _pendingResult = Result::None;  // an end that came while this state was left for a popup
    eng::Ref<ILevelContext> _leftLevel;    // the game left mid-way; only its own end is kept
    std::optional<
        eng::CallbackList<const std::string&, const ICollectibleItemInfo&, const ICollectibleInfoData&, int>::Token>
        _collectToken;
};

/// The stars a stored result stands for: 1 to 3 for a completed level, else 0.
[[nodiscard]] int StarsOf(LevelCompletionStatus status);
/// The result that stands for a number of stars: `ZeroStars` for anything but 1 to 3.
[[nodiscard]] LevelCompletionStatus StatusOf(int stars);

/// The level was won: the happy cat, an interstitial when one is due, a better result stored and its stars paid, then
/// the level-complete screen, whose buttons decide what comes next.
class AppStateWin final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }

private:
    eng::Inject<IUiScreenService> _uiScreenService;
    eng::Inject<IRewardService> _rewardService;
    eng::Inject<ILevelController> _levelController;
    eng::Inject<ILevelsStatusService> _levelsStatusService;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<ICinematicSceneService> _cinematicSceneService;
    DisposablesCache _disposablesCache;
};

/// The level was lost: an interstitial when one is due, the sad cat (its young variant in young mode), then the
/// level-lost screen, whose buttons decide what comes next.
class AppStateLose final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }

private:
    eng::Inject<IUiScreenService> _uiScreenService;
    eng::Inject<ICinematicSceneService> _cinematicSceneService;
    eng::Inject<IYoungModeService> _youngModeService;
    eng::Inject<IAdvertisementService> _advertisementService;
    DisposablesCache _disposablesCache;
};

}  // namespace lv
