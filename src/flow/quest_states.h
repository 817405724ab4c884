#pragma once

#include <memory>

#include "core/helpers/disposables_cache.h"
#include "core/states/async_state_machine.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "level/catalogue/level_catalogue.h"
#include "level/core/level_context.h"
#include "meta/look/young_mode_service.h"
#include "meta/quests/daily_quest.h"
#include "meta/wallet/money_service.h"
#include "platform/ads/advertisement_service.h"
#include "ui/loading/loading_screen_service.h"
#include "ui/reaction/cinematic_scene.h"
#include "ui/screens_core/ui_screen.h"

// A daily quest is played outside the roadmaps' flow: its level is loaded in hard mode, played on the user-level
// play screen, and won or lost on screens of its own. Every way back goes through level loading with the last
// opened level and the home screen. The states keep what their setters were given between entries.

namespace lv {

/// Loads the quest's level behind the overlay and switches it to hard mode, then plays it.
class AppStateQuestHardLevelLoading : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    void SetTargetQuest(std::shared_ptr<DailyQuestHardLevel> quest) { _currentQuest = std::move(quest); }
    [[nodiscard]] const std::shared_ptr<DailyQuestHardLevel>& TargetQuest() const { return _currentQuest; }

    /// A failed load lowers the overlay again before it fails the transition.
    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override;

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<ILevelController> _levelController;
    eng::Inject<ILoadingScreenService> _loadingScreenService;
    std::shared_ptr<DailyQuestHardLevel> _currentQuest;
};

/// Plays the loaded quest level. Every win and every loss of it leads to the quest's result state; a result while
/// another transition runs is dropped.
class AppStateQuestHardLevel final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    /// The next entry starts a new game on the same level, in place.
    AppStateQuestHardLevel& Restart() {
        _restart = true;
        return *this;
    }
    AppStateQuestHardLevel& SetTargetQuest(std::shared_ptr<DailyQuestHardLevel> quest) {
        _currentQuest = std::move(quest);
        return *this;
    }
    AppStateQuestHardLevel& SetTargetContext(eng::Ref<IMainLevelContext> context) {
        _mainLevelContext = std::move(context);
        return *this;
    }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }

private:
    eng::Inject<IUiScreenService> _uiScreenService;
    eng::Inject<IAppStateService> _appStateService;
    eng::Ref<IMainLevelContext> _mainLevelContext;
    std::shared_ptr<DailyQuestHardLevel> _currentQuest;
    DisposablesCache _disposablesCache;
    bool _restart = false;
};

/// The quest was won: its reward is paid (on every win, also of a quest completed before), the quest is marked
/// completed, and the reward screen shows while the level goes on behind it.
class AppStateQuestHardLevelWin final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    AppStateQuestHardLevelWin& SetTargetQuest(std::shared_ptr<DailyQuestHardLevel> quest) {
        _currentQuest = std::move(quest);
        return *this;
    }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IUiScreenService> _uiScreenService;
    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<ICinematicSceneService> _cinematicSceneService;
    DisposablesCache _disposablesCache;
    std::shared_ptr<DailyQuestHardLevel> _currentQuest;
};

/// The quest was lost: the sad cat, and the lose screen with retry in place or the way back. Game time stays
/// stopped as play left it.
class AppStateQuestHardLevelLose final : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);
    AppStateQuestHardLevelLose& SetTargetQuest(std::shared_ptr<DailyQuestHardLevel> quest) {
        _currentQuest = std::move(quest);
        return *this;
    }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IUiScreenService> _uiScreenService;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<ICinematicSceneService> _cinematicSceneService;
    eng::Inject<IYoungModeService> _youngModeService;
    std::shared_ptr<DailyQuestHardLevel> _currentQuest;
    DisposablesCache _disposablesCache;
};

}  // namespace lv
