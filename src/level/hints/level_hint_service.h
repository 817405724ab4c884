#pragma once

#include <set>

#include "core/helpers/disposables_cache.h"
#include "engine/di/inject.h"
#include "level/catalogue/level_catalogue.h"
#include "level/hints/level_hints.h"

namespace eng {
class Injector;
}

namespace lv {

/// Shows the solution of the first two levels of the first roadmap, and of every level number whose hint was
/// earned during this run (in any roadmap: the numbers are kept without their roadmap, and only in memory).
/// Everywhere else it offers the hint button.
class LevelHintService final : public ILevelHintService, public eng::IDisposable {
public:
    void Inject(eng::Injector& injector);

    /// Completes at once: follows the controller's roadmap and level from their current values on.
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] eng::ReactiveProperty<bool>& NeedsLevelDisplay() override { return _needsLevelDisplay; }
    [[nodiscard]] eng::ReactiveProperty<bool>& NeedsButton() override { return _needsButton; }
    void UnlockOnCurrentLevel() override;
    void Dispose() override { _compositeDisposable.Dispose(); }

private:
    void UpdateHintState();

    eng::Inject<ILevelController> _levelController;
    eng::ReactiveProperty<bool> _needsLevelDisplay{false};
    eng::ReactiveProperty<bool> _needsButton{false};
    std::set<int> _unlockedHints;
    DisposablesCache _compositeDisposable;
};

}  // namespace lv
