#pragma once

#include "engine/async/task.h"

namespace lv {

/// The one-time notices of the level editor and the user-levels hub that the player has already seen.
class IEditorTutorialService {
public:
    virtual ~IEditorTutorialService() = default;
    [[nodiscard]] virtual bool CreateLevelButtonTutorialCompleted() const = 0;
    [[nodiscard]] virtual bool MyLevelsTutorialCompleted() const = 0;
    [[nodiscard]] virtual bool UserLevelsTutorialCompleted() const = 0;
    [[nodiscard]] virtual bool InEditorTutorialCompleted() const = 0;
    virtual eng::Task<> InitializeAsync() = 0;
    // Each mark sets its flag and stores all four, also when the flag was set already.
    virtual void MarkCreateLevelButtonTutorialCompleted() = 0;
    virtual void MarkMyLevelsTutorialCompleted() = 0;
    virtual void MarkUserLevelsTutorialCompleted() = 0;
    virtual void MarkInEditorTutorialCompleted() = 0;
};

}  // namespace lv
