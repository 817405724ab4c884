#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/reactive/observable.h"
#include "engine/scene/ref.h"
#include "level/core/level_context.h"
#include "level/progress/levels_status.h"

namespace lv {

/// The four roadmaps of the main game. A roadmap's name is also the content label of its level scenes, and this
/// order is the order in which the player goes through them.
struct Roadmaps {
    static inline const std::vector<std::string> All = {"Normal", "Space", "Water", "Jungle"};
};

/// Every roadmap's level scenes, numbered 1..N, and the one level scene loaded now beside the long-lived scenes.
class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    /// Builds the catalogue of the roadmaps once, from the content labels; a roadmap whose numbers have a hole or
    /// a repeat fails with "Missing level {0} on roadmap {1}", naming the number expected.
    virtual eng::Task<> InitializeAsync(std::vector<std::string> roadmaps) = 0;
    /// Unloads the previous level scene, loads level `level` (1-based) of `roadmap` and hands over the level
    /// context at its root. The context lives until its scene is unloaded.
    virtual eng::Task<eng::Ref<ILevelContext>> LoadLevelAsync(std::string roadmap, int level) = 0;
    /// Unloads the level scene loaded last, if it is still loaded.
    virtual eng::Task<> UnloadCurrentLevel() = 0;
    [[nodiscard]] virtual int LevelsCount(const std::string& roadmap) const = 0;
};

/// The level of the main game loaded now: its roadmap and number, its context, the stars and attempts of its games,
/// and the win, lose and skip events. It decides which level comes next and which one the player continues with.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const = 0;
    /// 1-based; 0 before the first load.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const = 0;
    /// `ZeroStars` until a win, then one of the won statuses.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const = 0;
    /// Games ended or restarted since the level was loaded.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& Attempts() const = 0;
    /// A game was won, or the level skipped.
    [[nodiscard]] virtual const eng::IObservable<>& OnLevelWin() const = 0;
    [[nodiscard]] virtual const eng::IObservable<>& OnLevelLose() const = 0;
    /// Carries the number of the skipped level.
    [[nodiscard]] virtual const eng::IObservable<int>& OnLevelSkip() const = 0;
    /// None before the first load and after `UnloadLevel`.
    [[nodiscard]] virtual eng::Ref<ILevelContext> CurrentLevelContext() const = 0;

    /// Loads the level after the won ones of the first unfinished roadmap.
    virtual eng::Task<> LoadLastOpenedLevel() = 0;
    virtual eng::Task<> LoadLevel(std::string roadmap, int level) = 0;
    /// The next level of the roadmap; after its last level, the one the player continues with.
    virtual eng::Task<> LoadNextLevel() = 0;
    virtual eng::Task<> UnloadLevel() = 0;
    /// A new game on the loaded level, without loading its scene again.
    virtual void RestartLevel() = 0;
    /// Reports the loaded level as skipped and won; the caller stores its status.
    virtual void SkipLevel() = 0;
};

}  // namespace lv
