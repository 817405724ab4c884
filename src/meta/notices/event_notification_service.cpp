#include "meta/notices/event_notification_service.h"

#include "core/saves/load_or_fresh.h"

namespace lv {

eng::Task<> ABaseEventNotificationService::InitializeIfNeeded() {
    if (!_saveData) {
        _saveData = std::make_unique<SaveDate>(LoadOrFresh<SaveDate>(*_saveService, std::string(kFile)));
    }
    co_return;
}

void ABaseEventNotificationService::Save() {
    _saveData->LastTag = std::string(Tag());
    _saveService->Save(*_saveData, std::string(kFile));
}

bool ABaseEventNotificationService::IsShowedThisEvent() const {
    return _saveData && _saveData->LastTag == Tag();
}

eng::Task<bool> ABaseEventNotificationService::FirstAnswer(IEventPopup& popup) {
    eng::TaskCompletionSource<bool> answer;
    // Whichever comes first decides; both subscriptions end with this wait.
    auto closed = popup.OnClosed().Subscribe([answer]() mutable { answer.TrySetResult(false); });
    auto played = popup.OnPlayAction().Subscribe([answer]() mutable { answer.TrySetResult(true); });
    co_return co_await answer.GetTask();
}

template <class Popup>
eng::Task<EPlayerActionResult> ABaseEventNotificationService::ShowEventPopupOnce() {
    co_await InitializeIfNeeded();
    if (IsShowedThisEvent()) {
        co_return EPlayerActionResult::None;
    }
    auto popup = co_await _popupService->template ShowPopup<Popup>();
    bool played = co_await FirstAnswer(*popup);
    co_await _popupService->HideCurrentPopup();
    Save();
    co_return played ? EPlayerActionResult::Important : EPlayerActionResult::None;
}

eng::Task<EPlayerActionResult> JungleEventNotificationService::TryShowEventPopup() {
    return ShowEventPopupOnce<IJungleEventPopup>();
}

eng::Task<EPlayerActionResult> WaterEventNotificationService::TryShowEventPopup() {
    return ShowEventPopupOnce<IWaterEventPopup>();
}

}  // namespace lv
