#pragma once

#include <cstdint>
#include <string>

#include "engine/reactive/observable.h"

namespace lv {

/// What the player has of one level. The values are stored in save files.
enum class LevelCompletionStatus : int32_t { Locked = 0, ZeroStars = 1, OneStar = 2, TwoStars = 3, ThreeStars = 4 };

namespace LevelCompletionStatusExtensions {

/// True for the won statuses, one to three stars.
[[nodiscard]] constexpr bool IsCompleted(LevelCompletionStatus status) {
    return status == LevelCompletionStatus::OneStar || status == LevelCompletionStatus::TwoStars ||
           status == LevelCompletionStatus::ThreeStars;
}

/// The stars of a won status; 0 for every other value.
[[nodiscard]] constexpr int StarsCount(LevelCompletionStatus status) {
    return IsCompleted(status) ? static_cast<int>(status) - 1 : 0;
}

}  // namespace LevelCompletionStatusExtensions

/// The saved status of every level of every roadmap, with two live counters per roadmap. Levels are addressed by
/// their 0-based index (the level number minus 1); an index outside the roadmap's list raises std::out_of_range.
class ILevelsStatusService {
public:
    virtual ~ILevelsStatusService() = default;
    /// The sum of the stars of the roadmap's levels; the same property for the whole run.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string& roadmap) = 0;
    /// The number of won levels of the roadmap; the same property for the whole run.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(
        const std::string& roadmap) = 0;
    /// Stores the status, updates the counters, opens the next level after a win and saves the roadmap.
    virtual void SetLevelStatus(const std::string& roadmap, int level, LevelCompletionStatus status) = 0;
    [[nodiscard]] virtual LevelCompletionStatus GetLevelStatus(const std::string& roadmap, int level) = 0;
};

}  // namespace lv
