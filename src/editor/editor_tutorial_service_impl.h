/*
 * Keeps four yes-or-no flags in one struct that is loaded and stored as a whole. The getters only
 * read this struct in memory, while each mark goes through Mark, which sets one flag and saves all
 * four. InitializeAsync has to run before the first mark, since a mark made on the default struct
 * would store the other flags as false. A reload takes the same path as the first load.
 */
#pragma once

#include <string_view>

#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "editor/editor_tutorial_service.h"
#include "engine/di/container.h"

namespace lv {

/// The editor's tutorial flags over the save file "EditorTutorialState". The file is first written by the first
/// mark; until then every flag reads false.
class EditorTutorialService final : public IEditorTutorialService, public ISaveReloadHandler {
public:
    static constexpr std::string_view kSaveFile = "EditorTutorialState";

    struct SaveData {
        static constexpr std::string_view kSaveName = "EditorTutorialService.SaveData";
        // Works with any members object that has a matching Add, so one list of names and fields
        // serves whatever walks over the struct.
        void Describe(auto& members) {
            members.Add("MyLevelsTutorialCompleted", MyLevelsTutorialCompleted);
            members.Add("UserLevelsTutorialCompleted", UserLevelsTutorialCompleted);
            members.Add("InEditorTutorialCompleted", InEditorTutorialCompleted);
            members.Add("CreateLevelButtonTutorialCompleted", CreateLevelButtonTutorialCompleted);
        }
        bool MyLevelsTutorialCompleted = false;
        bool UserLevelsTutorialCompleted = false;
        bool InEditorTutorialCompleted = false;
        bool CreateLevelButtonTutorialCompleted = false;
    };

    void Inject(eng::Injector& injector) { injector.Get(_saveService); }

    [[nodiscard]] bool CreateLevelButtonTutorialCompleted() const override {
        return _saveData.CreateLevelButtonTutorialCompleted;
    }
    [[nodiscard]] bool MyLevelsTutorialCompleted() const override { return _saveData.MyLevelsTutorialCompleted; }
    [[nodiscard]] bool UserLevelsTutorialCompleted() const override { return _saveData.UserLevelsTutorialCompleted; }
    [[nodiscard]] bool InEditorTutorialCompleted() const override { return _saveData.InEditorTutorialCompleted; }
    eng::Task<> InitializeAsync() override;
    void MarkCreateLevelButtonTutorialCompleted() override { Mark(_saveData.CreateLevelButtonTutorialCompleted); }
    void MarkMyLevelsTutorialCompleted() override { Mark(_saveData.MyLevelsTutorialCompleted); }
    void MarkUserLevelsTutorialCompleted() override { Mark(_saveData.UserLevelsTutorialCompleted); }
    void MarkInEditorTutorialCompleted() override { Mark(_saveData.InEditorTutorialCompleted); }
    /// Reads the file again, as at start-up: the flags become those of the file.
    eng::Task<> ReloadSave() override { return InitializeAsync(); }

private:
    // `flag` has to be a member of _saveData: the save writes that struct, so a flag held
    // elsewhere would be set but not stored.
    void Mark(bool& flag);

    eng::Inject<ISaveService> _saveService;
    // All false until InitializeAsync fills it, and reset to that when there is no save file.
    SaveData _saveData;
};

}  // namespace lv
