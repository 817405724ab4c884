/*
 * Moves the application through its states: start-up, level loading, menu, play, and the win and
 * lose results. Start-up initialises the services and then enters level loading, which raises the
 * loading screen, loads a level and goes on to the menu or the game. The loading screen stays up
 * across that change, and the next state lowers it through an action handed over before its entry.
 * States are set up by chained calls in the callback given to GoToStateAsync. Play, win and lose
 * run time at scale 1 and set it to 0 on leaving.
 */
#include "flow/app_states.h"

#include "flow/popup_state.h"

#include <exception>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "level/core/level_context.h"

namespace lv {

namespace {

void SetTimeScale(float scale) {
    eng::Engine::Current().GetTime().SetTimeScale(scale);
}

// Without a localization module the term itself is returned, so callers have some text to show
// either way.
std::string Translate(const std::string& term) {
    if (auto* localization = eng::Engine::Current().FindModule<eng::Localization>()) {
        return localization->Translate(term);
    }
    return term;
}

// An exception_ptr can be examined only by throwing it again. It must not be null, as rethrowing a
// null one is undefined; the callers test it first.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Tells a shutdown or abandoned operation from a real failure, so that callers pass it on without
// a log entry or a notice to the player.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const eng::OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The notice is injected with TryGet and may be missing, in which case nothing is shown.
void TellPlayer(const eng::Inject<IFailureNotice>& notice, const std::string& term) {
    if (auto* shown = notice.Get()) {
        shown->ShowFailure(Translate(term));
    }
}

}  // namespace

std::vector<std::string> AllRoadmaps() {
    return {"Normal", "Space", "Water", "Jungle"};
}

// ---- start-up ----

void AppStateBootstrap::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_advertisementService);
    injector.Get(_levelLoader);
    injector.Get(_uiLoader);
    injector.Get(_loadingScreenService);
    injector.Get(_collectiblesService);
    injector.Get(_levelHintService);
    injector.Get(_moneyService);
    injector.Get(_hatsShop);
    injector.Get(_skinsShop);
    injector.Get(_musicService);
    injector.Get(_soundService);
    injector.Get(_playerViewService);
    injector.Get(_cinematicSceneService);
    injector.Get(_settingsService);
    injector.Get(_popupMessageService);
    injector.Get(_levelNotificationService);
    injector.Get(_dailyQuestService);
    injector.Get(_popupLoader);
    injector.Get(_youngModeService);
    injector.Get(_internetConnectionCheckService);
    injector.Get(_dailyRewardsService);
    injector.Get(_analyticService);
    injector.Get(_levelOnlineDbService);
    injector.Get(_levelEditorSaveManager);
    injector.Get(_editorTutorialService);
    injector.Get(_cloudSaveService);
    injector.Get(_ATTService);
    injector.Get(_remoteConfigService);
    injector.Get(_crashReportService);
    injector.TryGet(_failureNotice);
}

// Runs the whole start-up and, when it fails, lowers the loading screen, informs the player and
// passes the error on. OnPostEnterAsync then looks at `_started` to decide whether to continue.
eng::Task<> AppStateBootstrap::OnEnterAsync() {
    SetTimeScale(1);
    bool raised = false;
    // Kept for use after the try block: C++ forbids co_await inside a catch handler, and lowering
    // the loading screen needs one.
    std::exception_ptr failure;
    try {
        // The age gate comes before everything else, with no overlay of ours over its screen.
        co_await _youngModeService->InitializeAsync();
        co_await _loadingScreenService->StartLoading();
        // Set once the screen is up, so a failure in the age gate before it does not lower a
        // screen that was not raised.
        raised = true;
        _ATTService->RequestAuthorizationTracking();  // nobody waits for the answer
        co_await StartUp();
        // Cleared before the call, so that an error inside StopLoading does not make the failure
        // path call it a second time.
        raised = false;
        co_await _loadingScreenService->StopLoading();
        _started = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && IsCancellation(failure)) {
        std::rethrow_exception(failure);  // the game is closing: nobody is left to tell
    }
    if (failure) {
        eng::LogError("Start-up failed: {}", Describe(failure));
        if (raised) {
            co_await _loadingScreenService->StopLoading();
        }
        TellPlayer(_failureNotice, "startup_failed");
        // Rethrown after the notice, so that whoever entered this state learns of the failure too.
        std::rethrow_exception(failure);
    }
}

// The services are initialised strictly one after another. The first one that throws ends the
// sequence, the later ones stay uninitialised, and OnEnterAsync reports it.
eng::Task<> AppStateBootstrap::StartUp() {
    co_await _levelLoader->InitializeAsync(AllRoadmaps());
    co_await _editorTutorialService->InitializeAsync();
    co_await _settingsService->InitializeAsync();
    co_await _uiLoader->InitializeAsync();
    co_await _collectiblesService->InitializeAsync();
    co_await _levelHintService->InitializeAsync();
    co_await _moneyService->InitializeAsync();
    co_await _hatsShop->InitializeAsync();
    co_await _skinsShop->InitializeAsync();
    co_await _popupMessageService->InitializeAsync();
    co_await _popupLoader->InitializeAsync();
    co_await _levelNotificationService->InitializeAsync();
    co_await _dailyQuestService->InitializeAsync();
    co_await _dailyRewardsService->InitializeAsync();
    co_await _levelEditorSaveManager->InitializeAsync();
    co_await _musicService->InitializeAsync();
    co_await _soundService->InitializeAsync();
    co_await _advertisementService->InitializeAsync();
    co_await _playerViewService->InitializeAsync();
    co_await _cinematicSceneService->EnableAsync();
    co_await _internetConnectionCheckService->InitializeAsync();
    // A desktop build has no platform services whose dependencies need checking: that check has ended at once.
    eng::LogInfo("Start-up waits for the platform services' dependency check");
    eng::LogInfo("The platform services' dependency check has finished");
    co_await _analyticService->InitialzieAsync();
    co_await _remoteConfigService->InitializeAsync();
    co_await _crashReportService->InitialzieAsync();
    // Has to finish before the sync request below is made on the same service.
    co_await _cloudSaveService->InitializeAsync();
    // The download and merge run on behind the menu; a late one still replaces the files and reloads.
    _cloudSaveService->RequestSync();
    _levelOnlineDbService->Initialize();
}

eng::Task<> AppStateBootstrap::OnPostEnterAsync() {
    // Set only at the very end of a successful entry, so a failed start-up does not lead on to
    // level loading.
    if (!_started) {
        co_return;
    }
    // The last opened level is loaded even though the home screen comes next, since both settings
    // are independent of each other.
    co_await _appStateService->GoToStateAsync<AppStateLevelLoading>(
        [](AppStateLevelLoading& state) { state.SetLastOpenedLevel().SetNextStateMenuHomeScreen(); });
}

// ---- level loading ----

void AppStateLevelLoading::Inject(eng::Injector& injector) {
    injector.Get(_levelController);
    injector.Get(_loadingScreenService);
    injector.Get(_appStateService);
    injector.TryGet(_failureNotice);
}

// The roadmap and level are read only in the ManualLevel mode. The mode setters overwrite each
// other, so the last one called before entry decides; each returns the state for chaining.
AppStateLevelLoading& AppStateLevelLoading::SetLevelManually(std::string database, int level) {
    _roadmap = std::move(database);
    _level = level;
    _loadingMode = LoadingMode::ManualLevel;
    return *this;
}
AppStateLevelLoading& AppStateLevelLoading::SetNextLevel() {
    _loadingMode = LoadingMode::NextLevel;
    return *this;
}
AppStateLevelLoading& AppStateLevelLoading::SetLastOpenedLevel() {
    _loadingMode = LoadingMode::LastOpenedLevel;
    return *this;
}
AppStateLevelLoading& AppStateLevelLoading::SetSameLevel() {
    _loadingMode = LoadingMode::SameLevel;
    return *this;
}
AppStateLevelLoading& AppStateLevelLoading::SetNextStateMenuHomeScreen() {
    _nextState = NextState::MenuHomeScreen;
    return *this;
}
AppStateLevelLoading& AppStateLevelLoading::SetNextStateMenuShopScreen() {
    _nextState = NextState::MenuShopScreen;
    return *this;
}
AppStateLevelLoading& AppStateLevelLoading::SetNextStateLevel() {
    _nextState = NextState::Level;
    return *this;
}

// Loads the level behind the loading screen. On success that screen is left up on purpose: the
// state entered from OnPostEnterAsync lowers it once it is ready.
eng::Task<> AppStateLevelLoading::OnEnterAsync() {
    SetTimeScale(0);
    eng::LogInfo("Started loading level");
    bool raised = false;
    std::exception_ptr failure;
    try {
        // A missing mode is an error because there would be nothing to load, whereas a missing
        // next state simply means the level itself.
        if (_loadingMode == LoadingMode::None) {
            throw eng::Error("Loading mode wasn't specified");
        }
        if (_nextState == NextState::None) {
            _nextState = NextState::Level;
        }
        co_await _loadingScreenService->StartLoading();
        // Tells the failure path whether there is a loading screen to lower.
        raised = true;
        co_await Load();
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancelled load passes straight through, with no log entry, no notice and no further
    // waiting.
    if (failure && IsCancellation(failure)) {
        std::rethrow_exception(failure);
    }
    if (failure) {
        eng::LogError("Level loading failed: {}", Describe(failure));
        if (raised) {
            co_await _loadingScreenService->StopLoading();
        }
        TellPlayer(_failureNotice, "level_load_failed");
        std::rethrow_exception(failure);
    }
    eng::LogInfo("Finished loading level");
    // The next entry has to choose a mode again, or it throws.
    _loadingMode = LoadingMode::None;
}

eng::Task<> AppStateLevelLoading::Load() {
    switch (_loadingMode) {
        case LoadingMode::LastOpenedLevel:
            co_await _levelController->LoadLastOpenedLevel();
            break;
        case LoadingMode::NextLevel:
            co_await _levelController->LoadNextLevel();
            break;
        case LoadingMode::ManualLevel:
            co_await _levelController->LoadLevel(_roadmap, _level);
            break;
        case LoadingMode::SameLevel:
            // Restarting is an ordinary call, so this is the one mode with nothing to wait for.
            _levelController->RestartLevel();
            break;
        // OnEnterAsync has thrown before this can be reached.
        case LoadingMode::None:
            break;
    }
}

PostEnterAction AppStateLevelLoading::LowerOverlay() {
    // Every load gets a new flag, shared between this state and the returned action. An action
    // left over from an earlier load holds its own old flag and cannot touch the new overlay.
    _overlayLowered = std::make_shared<bool>(false);
    // Lowers this load's overlay once: a failed entry of the next state lowers it here instead, and the action
    // left stored on that state then does nothing.
    return [loading = _loadingScreenService, lowered = _overlayLowered]() -> eng::Task<> {
        // std::exchange returns the old value while setting the new one: the first call reads
        // false and lowers the overlay, a second reads true and returns a finished task.
        if (std::exchange(*lowered, true)) {
            return eng::CompletedTask();
        }
        return loading->StopLoading();
    };
}

// Enters the next state and cleans up if that fails, since by then the action meant to lower the
// loading screen may not have run.
eng::Task<> AppStateLevelLoading::OnPostEnterAsync() {
    std::exception_ptr failure;
    try {
        co_await EnterNextState();
    } catch (...) {
        failure = std::current_exception();
    }
    // Success and cancellation both leave here; only real failures go on to the log and the
    // notice.
    if (!failure || IsCancellation(failure)) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    eng::LogError("Showing the loaded level failed: {}", Describe(failure));
    // If the menu throws while entering, the flag is still false, so the overlay is lowered here.
    // If the menu fails after running its action, the flag is true and the overlay is not lowered
    // again. The pointer is null when no action was made.
    if (_overlayLowered && !std::exchange(*_overlayLowered, true)) {
        co_await _loadingScreenService->StopLoading();
    }
    TellPlayer(_failureNotice, "level_load_failed");
    std::rethrow_exception(failure);
}

eng::Task<> AppStateLevelLoading::EnterNextState() {
    switch (_nextState) {
        case NextState::MenuHomeScreen:
            // LowerOverlay runs while the callback is being built, before the transition starts,
            // so the flag exists even if the new state fails at once.
            co_await _appStateService->GoToStateAsync<AppStateMenu>([lower = LowerOverlay()](AppStateMenu& state) {
                state.SetTargetScreen<IHomeScreen>(nullptr, true).SetPostEnterAction(lower);
            });
            break;
        case NextState::MenuShopScreen:
            co_await _appStateService->GoToStateAsync<AppStateMenu>([lower = LowerOverlay()](AppStateMenu& state) {
                state.SetTargetScreen<IShopScreen>(nullptr, true).SetPostEnterAction(lower);
            });
            break;
        case NextState::Level:
        // OnEnterAsync has already replaced None with Level; the two are handled alike here.
        case NextState::None:
            co_await _appStateService->GoToStateAsync<AppStateInGame>([lower = LowerOverlay()](AppStateInGame& state) {
                state.PrepareInstantly().SetPostEnterAction(lower);
            });
            break;
    }
}

// ---- menu ----

void AppStateMenu::Inject(eng::Injector& injector) {
    injector.Get(_screenService);
    injector.Get(_cinematicSceneService);
    injector.Get(_playerViewService);
    injector.TryGet(_startNotificationPopupService);
}

eng::Task<> AppStateMenu::OnEnterAsync() {
    // SetTargetScreen stores the task that shows the wanted screen, so it must be called in the
    // setup callback before entry.
    if (!_showScreenTask) {
        throw eng::Error("Can't go to state without setup. Call SetTargetScreen");
    }
    eng::LogInfo("Started loading ui");
    co_await _showScreenTask();
    eng::LogInfo("Finished loading ui");
}

eng::Task<> AppStateMenu::OnPostEnterAsync() {
    // After a level load this is the action that lowers the loading screen. It is cleared once it
    // has run, so a later entry without a new action does not repeat it.
    if (_postEnterAction) {
        co_await _postEnterAction();
        _postEnterAction = nullptr;
    }
    if (_needNotification) {
        if (_startNotificationPopupService.IsSet()) {
            co_await _startNotificationPopupService->ShowIfNeeded();
        }
        // Cleared even when no popup service is present, so later visits to the menu do not ask
        // again.
        _needNotification = false;
    }
}

eng::Task<> AppStateMenu::OnExitAsync() {
    _disposablesCache.DisposeAll();
    (void)_playerViewService->SetLastAvailable();
    // Nothing here has to wait, so this is a plain function that hands back a finished task.
    return eng::CompletedTask();
}

// ---- in game ----

void AppStateInGame::Inject(eng::Injector& injector) {
    injector.Get(_uiScreenService);
    injector.Get(_appStateService);
    injector.Get(_collectiblesService);
    injector.Get(_levelController);
    injector.Get(_advertisementService);
    injector.Get(_popupMessageService);
}

// A level can end while the state machine is still changing states, for example during the entry
// of this very state. The change to the result is therefore started as a task of its own that
// waits for the machine to be idle.
void AppStateInGame::GoToResultWhenIdle(Result result) {
    (void)eng::Spawn([states = _appStateService, result]() -> eng::Task<> {
        if (states && states->Machine().InTransition()) {
            co_await eng::WaitUntil([states] { return !states || !states->Machine().InTransition(); });
        }
        // The service may have gone during the wait, so it is tested again. The task captures the
        // service and the result but not this state.
        if (!states) {
            co_return;
        }
        if (result == Result::Win) {
            co_await states->GoToStateAsync<AppStateWin>();
        } else {
            co_await states->GoToStateAsync<AppStateLose>();
        }
    });
}

// Receives every end of a level, also while this state is not active. An end during play leads to
// the result at once; one that arrives while the game is left for a popup is stored and replayed
// by OnEnterAsync. The first stored result stands.
void AppStateInGame::OnLevelEnd(Result result) {
    if (_playing) {
        // Cleared first, so a second end signal from the same game starts no second change of
        // state.
        _playing = false;
        GoToResultWhenIdle(result);
    } else if (_awaitingReturn && _pendingResult == Result::None && _leftLevel &&
               _leftLevel == _levelController->CurrentLevelContext()) {
        // The end of another level played meanwhile (a daily quest's) is no end of the game left here.
        _pendingResult = result;
    }
}

// Handles a fresh start, a restart and the return from a popup. The flags set before entry tell
// them apart and are cleared once used, so a later return takes the plain path.
eng::Task<> AppStateInGame::OnEnterAsync() {
    _advertisementService->ShowBanner();
    SetTimeScale(1);
    auto context = _levelController->CurrentLevelContext();
    // Gives an empty result for a level of another kind; the error below then names its concrete
    // type.
    auto main = context.As<IMainLevelContext>();
    if (!main) {
        std::string mode = "(no level)";
        if (auto* shown = context.Get()) {
            mode = eng::Demangle(typeid(*shown).name());
        }
        throw eng::Error("Not supported game mode " + mode);
    }
    if (_prepareInstantly || _restartLevel) {
        _pendingResult = Result::None;  // a level loaded anew or restarted: an earlier end no longer counts
    }
    co_await _uiScreenService->ShowScreen<IMainPlayScreen>(nullptr, _prepareInstantly, _prepareInstantly);
    _popupMessageService->ShowMessage(Translate(main->LevelMessage()), PopupMessageType::LevelText);
    if (_restartLevel) {
        // Done after the play screen is shown and before the level itself is shown.
        _levelController->RestartLevel();
        _restartLevel = false;
    }
    _prepareInstantly = false;
    co_await main->ShowAsync();
    // OnExitAsync does not dispose of these subscriptions, so on a second entry the count is not
    // zero. Subscribing again would report each end twice.
    if (_disposablesCache.Count() == 0) {
        // Kept for the whole run, so an end while a popup is up is not lost.
        _disposablesCache.Add(_levelController->OnLevelWin().Subscribe([this] { OnLevelEnd(Result::Win); }));
        _disposablesCache.Add(_levelController->OnLevelLose().Subscribe([this] { OnLevelEnd(Result::Lose); }));
    }
    // Set after the level is shown and before the stored result is replayed, because OnLevelEnd
    // acts on an end only while this is true.
    _playing = true;
    _awaitingReturn = false;
    if (_pendingResult != Result::None) {
        // Say the player lost while a popup was open: OnLevelEnd stored Lose, this call takes it
        // out and passes it in again with `_playing` true, and the lose state follows once this
        // entry is complete. The exchange empties the store, so the result is not replayed twice.
        OnLevelEnd(std::exchange(_pendingResult, Result::None));
    }
    // Unlike the level's end, collecting is listened to only while this state is active; the token
    // is what OnExitAsync needs to remove the handler.
    _collectToken = _collectiblesService->OnCollectItem.Add(
        [this](const std::string& sender, const ICollectibleItemInfo& item, const ICollectibleInfoData& data,
               int amount) { HandleOnPosterCollected(sender, item, data, amount); });
}

eng::Task<> AppStateInGame::OnPostEnterAsync() {
    if (_postEnterAction) {
        co_await _postEnterAction();
        _postEnterAction = nullptr;
    }
}

eng::Task<> AppStateInGame::OnExitAsync() {
    _advertisementService->HideBanner();
    if (_collectToken) {
        _collectiblesService->OnCollectItem.Remove(*_collectToken);
        _collectToken.reset();
    }
    SetTimeScale(0);
    // Must read `_playing` before it is cleared below. After a win or loss it is already false, so
    // leaving for a result does not wait for a return.
    _awaitingReturn = _playing;  // left mid-game, for a popup: an end from now on waits for the return
    // Remembered so that OnLevelEnd can tell the end of this level from that of another one played
    // in between.
    _leftLevel = _levelController->CurrentLevelContext();
    _playing = false;
    // There may be no current level, in which case there is nothing to hide.
    if (auto context = _levelController->CurrentLevelContext()) {
        co_await context->HideAsync();
    }
}

void AppStateInGame::HandleOnPosterCollected(const std::string& /*sender*/, const ICollectibleItemInfo& itemInfo,
                                             const ICollectibleInfoData& /*infoState*/, int /*amount*/) {
    // The event handler cannot wait for a change of state, so the request is started and left to
    // run. The popup is told to come back here, which is the mid-game absence that OnExitAsync
    // prepares for.
    _appStateService
        ->TryGoToStateAsync<AppStatePopup>(
            [&itemInfo](AppStatePopup& popup) { popup.SetCollectiblePopup(itemInfo).SetNextState<AppStateInGame>(); })
        .Forget();
}

// ---- results ----

int StarsOf(LevelCompletionStatus status) {
    // Locked and ZeroStars both count as 0, so a first win on either is measured from nothing.
    switch (status) {
        case LevelCompletionStatus::OneStar:
            return 1;
        case LevelCompletionStatus::TwoStars:
            return 2;
        case LevelCompletionStatus::ThreeStars:
            return 3;
        case LevelCompletionStatus::Locked:
        case LevelCompletionStatus::ZeroStars:
            break;
    }
    return 0;
}

// The reverse of StarsOf for 1 to 3. Any other number gives ZeroStars, so a Locked status turned
// into stars and back comes out as ZeroStars.
LevelCompletionStatus StatusOf(int stars) {
    switch (stars) {
        case 1:
            return LevelCompletionStatus::OneStar;
        case 2:
            return LevelCompletionStatus::TwoStars;
        case 3:
            return LevelCompletionStatus::ThreeStars;
        default:
            return LevelCompletionStatus::ZeroStars;
    }
}

void AppStateWin::Inject(eng::Injector& injector) {
    injector.Get(_uiScreenService);
    injector.Get(_rewardService);
    injector.Get(_levelController);
    injector.Get(_levelsStatusService);
    injector.Get(_advertisementService);
    injector.Get(_cinematicSceneService);
}

// Compares the stars just won with the stored ones, keeps the better result, hands out the reward
// and then shows the win screen.
eng::Task<> AppStateWin::OnEnterAsync() {
    _cinematicSceneService->SetCinematicType(CinematicType::Happy);
    (void)co_await _advertisementService->ShowInterstitialIfNeededAsync();
    // Leaving the game set the scale to 0; time runs again only after the advertisement is over.
    SetTimeScale(1);
    const std::string roadmap = _levelController->CurrentRoadmap().Value();
    const int level = _levelController->CurrentLevel().Value();
    // Read before the new status is written below, or the difference would come out as zero.
    // Levels count from 1 but their statuses from 0, so level 5 is looked up at 4.
    int storedStars = StarsOf(_levelsStatusService->GetLevelStatus(roadmap, level - 1));
    auto main = _levelController->CurrentLevelContext().As<IMainLevelContext>();
    if (!main) {
        throw eng::Error("Not supported game mode (not a main level)");
    }
    int newStars = main->Stars().Value();
    int starsDelta = newStars - storedStars;
    // A better result replaces the old one: 3 stars over a stored 2 give a difference of 1 and are
    // saved. Winning again with 1 star after 3 gives -2 and leaves the stored 3 alone.
    if (starsDelta > 0) {
        _levelsStatusService->SetLevelStatus(roadmap, level - 1, StatusOf(newStars));
    }
    // Called after every main-level win, so the difference it receives can also be zero or
    // negative.
    _rewardService->GenerateAndClaimReward(starsDelta, level, roadmap);
    co_await _uiScreenService->ShowScreen<IWinScreen>(nullptr, false, false);
}

eng::Task<> AppStateWin::OnExitAsync() {
    SetTimeScale(0);
    _disposablesCache.DisposeAll();
    return eng::CompletedTask();
}

void AppStateLose::Inject(eng::Injector& injector) {
    injector.Get(_uiScreenService);
    injector.Get(_cinematicSceneService);
    injector.Get(_youngModeService);
    injector.Get(_advertisementService);
}

// Follows the same order as a win, with the advertisement first and time running again before the
// screen appears, but stores no status and gives no reward.
eng::Task<> AppStateLose::OnEnterAsync() {
    (void)co_await _advertisementService->ShowInterstitialIfNeededAsync();
    _cinematicSceneService->SetCinematicType(_youngModeService->YoungModeEnabled().Value() ? CinematicType::SadYoung
                                                                                           : CinematicType::Sad);
    SetTimeScale(1);
    co_await _uiScreenService->ShowScreen<ILoseScreen>(nullptr, false, false);
}

eng::Task<> AppStateLose::OnExitAsync() {
    // Time stands still between states; the next one that needs it running sets the scale itself.
    SetTimeScale(0);
    _disposablesCache.DisposeAll();
    return eng::CompletedTask();
}

}  // namespace lv
