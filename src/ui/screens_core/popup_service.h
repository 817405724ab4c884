#pragma once

#include <functional>
#include <optional>
#include <typeindex>

#include "engine/di/container.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// One current popup over the screen. Its owner shows it, waits for its answer and hides it. A show asked for
/// while another popup is current waits until that one has been hidden (asks wait in the order they came), so
/// neither popup is left on screen without an owner to hide it, and each owner's hide reaches its own popup.
class PopupService final : public IPopupService {
public:
    void Inject(eng::Injector& injector) { injector.Get(_popupLoader); }

    using IPopupService::ShowPopup;
    eng::Task<eng::Ref<IPopup>> ShowPopup(std::type_index type, Setup popupSetup) override;
    eng::Task<> HideCurrentPopup() override;

    [[nodiscard]] const eng::Ref<IPopup>& CurrentPopup() const { return _currentPopup; }
    /// The kind of the current popup; none while there is none.
    [[nodiscard]] std::optional<std::type_index> CurrentType() const {
        return _currentPopup ? _currentType : std::nullopt;
    }

private:
    eng::Inject<IPopupLoader> _popupLoader;
    eng::Ref<IPopup> _currentPopup;
    std::optional<std::type_index> _currentType;
    std::function<eng::Task<>()> _releasePopup;
    bool _showing = false;       // from the start of a show until its popup is current and shown, or it failed
    bool _currentShown = false;  // false for a popup whose setup failed: the next show unloads it
};

}  // namespace lv
