#pragma once

#include <functional>
#include <optional>
#include <typeindex>

#include "engine/di/container.h"
#include "ui/screens_core/ui_screen.h"

namespace lv {

/// The navigator between screens: keeps the current one, and on a request for another loads it, lets the caller
/// set it up, hides the old one while the new one shows, then releases the old scene. Calls must not overlap (the
/// application states make them one transition at a time). Errors reach the caller; the old screen then stays
/// current.
class UiScreenService : public IUiScreenService {
public:
    void Inject(eng::Injector& injector) { injector.Get(_uiLoader); }

    using IUiScreenService::ShowScreen;
    eng::Task<> ShowScreen(std::type_index type, Setup screenSetup, bool showInstantly, bool hideIsntantly) override;

    /// The screen shown now; empty before the first `ShowScreen`.
    [[nodiscard]] const eng::Ref<IUiScreen>& CurrentScreen() const { return _currentScreen; }
    /// The screen kind shown now, as it was asked for.
    [[nodiscard]] const std::optional<std::type_index>& CurrentType() const { return _currentType; }

protected:
    virtual eng::Task<> HideCurrentScreen(bool instantly);

private:
    eng::Inject<IUiLoader> _uiLoader;
    eng::Ref<IUiScreen> _currentScreen;
    std::function<eng::Task<>()> _releaseScreen;
    std::optional<std::type_index> _currentType;
};

}  // namespace lv
