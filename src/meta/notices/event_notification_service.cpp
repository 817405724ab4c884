#include "meta/notices/event_notification_service.h"

#include <memory>
#include <vector>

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
    // Not a coroutine: only the popup's streams hold the source, so a popup that goes without answering cancels
    // the wait instead of leaving it, and everything it holds, suspended for good.
    eng::TaskCompletionSource<bool> answer;
    auto subscriptions = std::make_shared<std::vector<eng::Subscription>>();
    subscriptions->push_back(popup.OnClosed().Subscribe([answer]() mutable { answer.TrySetResult(false); }));
    subscriptions->push_back(popup.OnPlayAction().Subscribe([answer]() mutable { answer.TrySetResult(true); }));
    auto task = answer.GetTask();
    task.GetState()->closure = subscriptions;  // whichever comes first decides; both end with the wait
    return task;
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
