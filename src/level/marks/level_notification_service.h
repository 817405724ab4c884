#pragma once

#include <string>

#include "engine/async/task.h"

namespace lv {

/// A level's map mark.
enum class LevelNotification { None = 0, Something = 1, Complete = 2 };

/// Per-level map marks of the roadmaps; levels are indexed by number minus 1.
class ILevelNotificationService {
public:
    virtual ~ILevelNotificationService() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    [[nodiscard]] virtual int CurrentLevelIndex() const = 0;
    [[nodiscard]] virtual LevelNotification GetLevelNotificationState(int levelIndex,
                                                                      const std::string& roadmap) const = 0;
    virtual void SetLevelNotificationState(int levelIndex, LevelNotification state, const std::string& roadmap) = 0;
};

}  // namespace lv
