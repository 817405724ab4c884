#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "editor/level_editor_controller.h"
#include "editor/level_editor_save_manager.h"
#include "engine/di/container.h"

namespace lv {

/// The player's own levels over the save file "MyLevels", which always holds the whole list, and the selected
/// level. The editor's current context, reached through the editor controller, gives what a save stores.
class LevelEditorSaveManager final : public ILevelEditorSaveManager, public ISaveReloadHandler {
public:
    static constexpr std::string_view kSaveFile = "MyLevels";

    struct AllLevelsContainer {
        static constexpr std::string_view kSaveName = "LevelEditorSaveManager.AllLevelsContainer";
        void Describe(auto& members) { members.Add("Levels", Levels); }
        std::vector<SavedLevelContainer> Levels;
    };

    void Inject(eng::Injector& injector) {
        injector.Get(_levelEditorController);
        injector.Get(_saveService);
    }

    eng::Task<> InitializeAsync() override;
    [[nodiscard]] std::optional<LevelDataContainer> GetCurrentContainer() const override;
    [[nodiscard]] std::optional<std::string> GetCurrentId() const override;
    void SetupCurrentContext() override;
    eng::Task<bool> SaveCurrentLevel(bool saveLastLine) override;
    void SelectLevel(std::shared_ptr<SavedLevelContainer> level) override { _currentLevel = std::move(level); }
    [[nodiscard]] std::shared_ptr<SavedLevelContainer> SelectedLevel() const override { return _currentLevel; }
    void SelectSnapshotLevel() override { _currentLevel.reset(); }
    void DeleteSavedLevel(std::shared_ptr<SavedLevelContainer> level) override;
    void ConfirmPublish(std::shared_ptr<SavedLevelContainer> level, std::string id) override;
    [[nodiscard]] const SavedLevelList& SavedLevels() const override { return _savedLevels; }
    [[nodiscard]] const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const override {
        return _onLevelsListUpdated;
    }
    /// Reads the file again after the cloud copy replaced it: the list becomes the file's levels, as new objects.
    eng::Task<> ReloadSave() override { return InitializeAsync(); }

private:
    [[nodiscard]] bool Contains(const std::shared_ptr<SavedLevelContainer>& level) const;
    /// Writes the whole list, then announces it.
    void SaveAll();

    eng::Inject<ILevelEditorController> _levelEditorController;
    eng::Inject<ISaveService> _saveService;
    eng::Subject<eng::Unit> _onLevelsListUpdated;
    SavedLevelList _savedLevels;
    std::shared_ptr<SavedLevelContainer> _currentLevel;
};

}  // namespace lv
