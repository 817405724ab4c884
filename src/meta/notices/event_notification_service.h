#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/saves/save_service.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "meta/notices/player_action_result.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// What every themed event's notice shares: the save file "EventNotification", which remembers the last event whose
/// popup was shown. Only one tag is kept, so a later event shows its own popup again.
class ABaseEventNotificationService : public IEventNotificationService {
public:
    static constexpr std::string_view kFile = "EventNotification";

    struct SaveDate {
        static constexpr std::string_view kSaveName = "ABaseEventNotificationService.SaveDate";
        void Describe(auto& members) { members.Add("LastTag", LastTag); }
        std::string LastTag;
    };

    void Inject(eng::Injector& injector) {
        injector.Get(_saveService);
        injector.Get(_popupService);
    }

    /// Loads the record on first use; completes at once.
    eng::Task<> InitializeIfNeeded();
    /// Remembers this event as shown.
    void Save();
    /// This event's popup was the last one shown.
    [[nodiscard]] bool IsShowedThisEvent() const;
    /// The event's tag in the file: its service's class name.
    [[nodiscard]] virtual std::string_view Tag() const = 0;

protected:
    /// Shows the event's popup once ever, waits for back or play, hides it and remembers it.
    template <class Popup>
    eng::Task<EPlayerActionResult> ShowEventPopupOnce();

    eng::Inject<IPopupService> _popupService;

private:
    /// Waits for the popup's first back or play; true for play.
    static eng::Task<bool> FirstAnswer(IEventPopup& popup);

    std::unique_ptr<SaveDate> _saveData;
    eng::Inject<ISaveService> _saveService;
};

/// The Jungle roadmap's event: the one the game runs.
class JungleEventNotificationService final : public ABaseEventNotificationService {
public:
    eng::Task<EPlayerActionResult> TryShowEventPopup() override;
    [[nodiscard]] std::string_view Tag() const override { return "JungleEventNotificationService"; }
};

/// The Water roadmap's event, ready for a later season.
class WaterEventNotificationService final : public ABaseEventNotificationService {
public:
    eng::Task<EPlayerActionResult> TryShowEventPopup() override;
    [[nodiscard]] std::string_view Tag() const override { return "WaterEventNotificationService"; }
};

}  // namespace lv
