/*
 * Runs the home screen's notices in a fixed order, awaiting each before the next is considered.
 * The first two come from other services, which answer whether the player was led away; the last
 * two are shown here and keep their state in one save record. ShowIfNeeded loads that record
 * before either helper uses it, and each helper updates and saves it itself.
 */
#include "meta/notices/start_notification_popup_service.h"

#include <string>

#include "core/saves/load_or_fresh.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "flow/app_states.h"
#include "flow/popup_state.h"

namespace lv {

namespace {

// Without a localization module the term itself is returned, so a popup shows the raw key rather
// than nothing.
std::string Translate(const std::string& term) {
    if (auto* localization = eng::Engine::Current().FindModule<eng::Localization>()) {
        return localization->Translate(term);
    }
    return term;
}

}  // namespace

void StartNotificationPopupService::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_popupService);
    injector.Get(_gameUpdateNotificationService);
    injector.Get(_eventNotificationService);
    injector.Get(_notificationConfiguration);
    injector.Get(_saveService);
}

eng::Task<> StartNotificationPopupService::ShowIfNeeded() {
    // Later passes in the same run work on this copy and don't read the file again.
    if (!_saveData) {
        _saveData = std::make_unique<SaveDate>(LoadOrFresh<SaveDate>(*_saveService, std::string(kFile)));
    }
    if (co_await _gameUpdateNotificationService->TryShowGameUpdate() == EPlayerActionResult::Important) {
        co_return;
    }
    if (co_await _eventNotificationService->TryShowEventPopup() == EPlayerActionResult::Important) {
        co_return;
    }
    if (!_saveData->EditorNotificationShown) {
        co_await ShowEditorNotification();
        co_return;  // the quest list waits for the next arrival
    }
    // Only the day of the month is compared: a list opened on the 5th is not opened on a later month's 5th.
    auto now = eng::Engine::Current().GetClock().Now();
    // The flag also keeps a run that goes on past midnight from opening the list a second time.
    if (_saveData->DailyQuestShowDate.day != now.day && !_dailyQuestsShown) {
        co_await ShowDailyQuests();
    }
}

eng::Task<> StartNotificationPopupService::ShowEditorNotification() {
    auto text = Translate("try_level_editor");
    auto confirm = Translate("ok_popup");
    auto image = _notificationConfiguration->EditorImage().key;
    auto popup = co_await _popupService->ShowPopup<IImageNotificationPopup>(
        [text, confirm, image](IImageNotificationPopup& shown) {
            shown.SetText(text).SetupConfirmButton(confirm).SetImage(image);
        });
    // Set in memory as soon as the popup is up, but written below only after it is answered:
    // quitting with it open brings the invitation back at the next start.
    _saveData->EditorNotificationShown = true;
    // Back and confirm end the invitation alike.
    eng::MergedObservable<eng::Unit> answers({&popup->OnClosed(), &popup->OnConfirm()});
    co_await eng::FirstAsync<eng::Unit>(answers);
    co_await _popupService->HideCurrentPopup();
    _saveService->Save(*_saveData, std::string(kFile));
}

eng::Task<> StartNotificationPopupService::ShowDailyQuests() {
    // The date is stored before the state change is requested, so the day counts as shown whatever
    // becomes of the request.
    _saveData->DailyQuestShowDate = eng::Engine::Current().GetClock().Now();
    _saveService->Save(*_saveData, std::string(kFile));
    (void)co_await _appStateService->TryGoToStateAsync<AppStatePopup>(
        [](AppStatePopup& state) { state.SetNextState<AppStateMenu>(nullptr).SetQuestPopup(); });
    _dailyQuestsShown = true;
}

}  // namespace lv
