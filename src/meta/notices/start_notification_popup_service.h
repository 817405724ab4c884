#pragma once

#include "engine/async/task.h"

namespace lv {

/// The notices that may greet the player each time the home screen comes up.
class IStartNotificationPopupService {
public:
    virtual ~IStartNotificationPopupService() = default;
    /// Shows what is due now, one notice after another; completes when none is left to show.
    virtual eng::Task<> ShowIfNeeded() = 0;
};

}  // namespace lv
