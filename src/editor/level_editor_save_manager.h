#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/level_data_container.h"
#include "editor/saved_level_container.h"
#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// The player's own levels, kept in the save file "MyLevels", and the level selected for the editor: the one the
/// editor scene builds when it initialises, and that editing, test play, publishing and the user-level screens
/// refer to. The selection need not be an own level: downloaded and favourite levels are selected for playing.
/// Main loop only; saves run one at a time.
class ILevelEditorSaveManager {
public:
    virtual ~ILevelEditorSaveManager() = default;

    /// Loads "MyLevels" when the file exists; leaves the selection alone and announces nothing.
    virtual eng::Task<> InitializeAsync() = 0;
    /// The selected level's data, decoded anew; none when nothing is selected. Throws LevelDataError when the
    /// level's bytes do not hold a whole level.
    [[nodiscard]] virtual std::optional<LevelDataContainer> GetCurrentContainer() const = 0;
    /// The selected level's online id (empty while unpublished); none when nothing is selected.
    [[nodiscard]] virtual std::optional<std::string> GetCurrentId() const = 0;
    /// Gives the editor context's settings the selected level's name; nothing when nothing is selected.
    virtual void SetupCurrentContext() = 0;
    /// Stores the level being edited as the selected level, a new own level when nothing is selected, with its
    /// data and preview, and announces the change. With `saveLastLine` the author's last test line becomes its
    /// hint first. False when the level could not be encoded or pictured: then nothing is written. Fails when the
    /// file cannot be written.
    virtual eng::Task<bool> SaveCurrentLevel(bool saveLastLine) = 0;
    virtual void SelectLevel(std::shared_ptr<SavedLevelContainer> level) = 0;
    [[nodiscard]] virtual std::shared_ptr<SavedLevelContainer> SelectedLevel() const = 0;
    /// Clears the selection: the editor starts a new, empty level.
    virtual void SelectSnapshotLevel() = 0;
    /// Removes that level (the very object) from the player's own levels, writes the whole list and announces the
    /// change; none is ignored. The online copy of a published level stays, and the selection is kept.
    virtual void DeleteSavedLevel(std::shared_ptr<SavedLevelContainer> level) = 0;
    /// Records the online id of a published level, writes the whole list and announces the change. Throws
    /// eng::Error for none.
    virtual void ConfirmPublish(std::shared_ptr<SavedLevelContainer> level, std::string id) = 0;
    /// The live list, in creation order.
    [[nodiscard]] virtual const SavedLevelList& SavedLevels() const = 0;
    /// Raised after every successful write of "MyLevels".
    [[nodiscard]] virtual const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const = 0;
};

}  // namespace lv
