#pragma once

#include "engine/async/task.h"

namespace lv {

/// The answer of one start-of-menu notice: `Important` when the player took the action that leads elsewhere.
enum class EPlayerActionResult { None = 0, Important = 1 };

/// Tells the player once that a newer version of the game exists. Never leads elsewhere.
class IGameUpdateNotificationService {
public:
    virtual ~IGameUpdateNotificationService() = default;
    virtual eng::Task<EPlayerActionResult> TryShowGameUpdate() = 0;
};

/// Invites the player once to the running themed event.
class IEventNotificationService {
public:
    virtual ~IEventNotificationService() = default;
    /// `Important` when the player chose to play the event.
    virtual eng::Task<EPlayerActionResult> TryShowEventPopup() = 0;
};

}  // namespace lv
