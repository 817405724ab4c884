/*
 * Connects the two buttons of the delete prompt to the level store and the close signal.
 * `SetTargetLevel` has to come before the press on delete, which passes on whatever container was
 * set last.
 */
#include "ui/popups/delete_level_popup.h"

namespace lv {

void DeleteLevelPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("deleteButton", _deleteButton);
    fields.Add("backButton", _backButton);
}

eng::Task<> DeleteLevelPopup::InitializeAsync() {
    // Subscriptions go into the cache that `OnDestroy` disposes.
    _disposablesCache.Add(_deleteButton->OnClick().Subscribe([this] {
        if (_levelEditorSaveManager.IsAlive()) {
            _levelEditorSaveManager->DeleteSavedLevel(_savedLevelContainer);
        }
        _onClosed.OnNext();
    }));
    _disposablesCache.Add(_backButton->OnClick().Subscribe([this] { _onClosed.OnNext(); }));
    co_await ABasePopup::InitializeAsync();
}

DeleteLevelPopup& DeleteLevelPopup::SetTargetLevel(std::shared_ptr<SavedLevelContainer> levelContainer) {
    _savedLevelContainer = std::move(levelContainer);
    return *this;
}

}  // namespace lv
