#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// What the application sees of a loaded level.
class ILevelContext {
public:
    virtual ~ILevelContext() = default;
    virtual eng::Task<> Initialize() = 0;
    virtual eng::Task<> ShowAsync() = 0;
    virtual eng::Task<> HideAsync() = 0;
    virtual void Restart() = 0;
    [[nodiscard]] virtual const eng::IObservable<>& OnLose() const = 0;
    [[nodiscard]] virtual const eng::IObservable<>& OnWin() const = 0;
};

/// A level context plus the values the play screens show.
class IMainLevelContext : public ILevelContext {
public:
    /// Ink left as a fraction of the allowance; 1 whenever the level enters pre-game.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const = 0;
    /// 0 until a win, then 1 to 3.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& Stars() const = 0;
    /// Seconds of survival left.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& Timer() const = 0;
    /// The localisation term of the level's start toast.
    [[nodiscard]] virtual const std::string& LevelMessage() const = 0;
    /// Drawing costs three times as much from now on.
    virtual void SetHardMode() = 0;
};

}  // namespace lv
