#pragma once

#include <memory>

#include "editor/saved_level_container.h"

namespace lv {

/// The player's own levels, kept in the save file "MyLevels", and the level selected for the editor.
class ILevelEditorSaveManager {
public:
    virtual ~ILevelEditorSaveManager() = default;
    /// Removes that level (the very object) from the player's own levels, writes the whole list and announces the
    /// change; none is ignored. The online copy of a published level stays.
    virtual void DeleteSavedLevel(std::shared_ptr<SavedLevelContainer> level) = 0;
};

}  // namespace lv
