#pragma once

#include <memory>
#include <string_view>

#include "core/config/configurations.h"
#include "core/saves/save_service.h"
#include "core/states/async_state_machine.h"
#include "engine/async/task.h"
#include "engine/core/clock.h"
#include "engine/di/container.h"
#include "meta/notices/player_action_result.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// The notices that may greet the player each time the home screen comes up.
class IStartNotificationPopupService {
public:
    virtual ~IStartNotificationPopupService() = default;
    /// Shows what is due now, one notice after another; completes when none is left to show.
    virtual eng::Task<> ShowIfNeeded() = 0;
};

/// Greets the player on the home screen, one popup at a time: a newer version, the themed event, once ever the
/// level editor's invitation, and once a day today's quests. A notice the player follows elsewhere ends the pass,
/// and so does the editor invitation. The record "StartNotification" is read on first use.
class StartNotificationPopupService final : public IStartNotificationPopupService {
public:
    static constexpr std::string_view kFile = "StartNotification";

    struct SaveDate {
        static constexpr std::string_view kSaveName = "StartNotificationPopupService.SaveDate";
        void Describe(auto& members) {
            members.Add("DailyQuestShowDate", DailyQuestShowDate);
            members.Add("EditorNotificationShown", EditorNotificationShown);
        }
        /// When the sequence last opened the quest list; only its day of the month counts.
        eng::LocalDateTime DailyQuestShowDate{1, 1, 1};
        bool EditorNotificationShown = false;
    };

    void Inject(eng::Injector& injector);
    eng::Task<> ShowIfNeeded() override;

private:
    eng::Task<> ShowEditorNotification();
    eng::Task<> ShowDailyQuests();

    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IPopupService> _popupService;
    eng::Inject<IGameUpdateNotificationService> _gameUpdateNotificationService;
    eng::Inject<IEventNotificationService> _eventNotificationService;
    eng::Inject<StartNotificationConfiguration> _notificationConfiguration;
    eng::Inject<ISaveService> _saveService;
    std::unique_ptr<SaveDate> _saveData;
    bool _dailyQuestsShown = false;  // this run has opened the quest list; never cleared
};

}  // namespace lv
