#pragma once

#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// Whether the loaded level shows its solution line from the start, or the play screen offers a hint button.
class ILevelHintService {
public:
    virtual ~ILevelHintService() = default;
    /// Starts following the current level and roadmap.
    virtual eng::Task<> InitializeAsync() = 0;
    /// The level context shows its solution line while true.
    [[nodiscard]] virtual eng::ReactiveProperty<bool>& NeedsLevelDisplay() = 0;
    /// The hint button is offered while true.
    [[nodiscard]] virtual eng::ReactiveProperty<bool>& NeedsButton() = 0;
    /// The player earned the hint of the current level number.
    virtual void UnlockOnCurrentLevel() = 0;
};

}  // namespace lv
