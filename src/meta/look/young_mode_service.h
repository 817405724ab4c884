#pragma once

#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// Young mode: on when the player's age is below 13. The age is asked once, on the first start.
class IYoungModeService {
public:
    virtual ~IYoungModeService() = default;
    /// False until initialised; then fixed for the run.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<bool>& YoungModeEnabled() const = 0;
    /// The age the player chose on the age screen in this run; 0 when the stored age was used.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& AgeAskedThisSession() const = 0;
    /// The age gate: reads the stored age, or asks it and waits for the answer.
    virtual eng::Task<> InitializeAsync() = 0;
};

}  // namespace lv
