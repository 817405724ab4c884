#pragma once

#include <memory>

#include "core/helpers/disposables_cache.h"
#include "editor/level_editor_save_manager.h"
#include "engine/di/container.h"
#include "engine/widgets/selectable.h"
#include "ui/screens_core/base_screen.h"

namespace lv {

/// Asks whether to delete one of the player's own levels. Delete removes it from the player's levels, then both
/// buttons raise `OnClosed`; the popup never hides itself.
class DeleteLevelPopup final : public ABasePopup, public IDeleteLevelPopup {
public:
    void Describe(eng::Fields& fields) override;
    /// Without a level store (a build without the editor) delete only closes.
    void Inject(eng::Injector& injector) override { injector.TryGet(_levelEditorSaveManager); }
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }
    DeleteLevelPopup& SetTargetLevel(std::shared_ptr<SavedLevelContainer> levelContainer) override;
    void OnDestroy() override { _disposablesCache.Dispose(); }

private:
    eng::Inject<ILevelEditorSaveManager> _levelEditorSaveManager;
    eng::Ref<eng::Button> _deleteButton;
    eng::Ref<eng::Button> _backButton;
    eng::Subject<> _onClosed;
    std::shared_ptr<SavedLevelContainer> _savedLevelContainer;
    DisposablesCache _disposablesCache;
};

}  // namespace lv
