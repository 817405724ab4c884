#include "editor/editor_tutorial_service_impl.h"

#include <string>

#include "core/saves/load_or_fresh.h"

namespace lv {

eng::Task<> EditorTutorialService::InitializeAsync() {
    const std::string file(kSaveFile);
    if (!_saveService->HasSaved(file)) {
        _saveData = {};
        co_return;
    }
    // A damaged file is set aside and the flags stay as they are: at start-up all false, after a reload what this
    // device knew.
    _saveData = LoadOrFresh<SaveData>(*_saveService, file, [this] { return _saveData; });
}

void EditorTutorialService::Mark(bool& flag) {
    flag = true;
    _saveService->Save(_saveData, std::string(kSaveFile));
}

}  // namespace lv
