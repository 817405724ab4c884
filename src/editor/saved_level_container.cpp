/*
 * Decodes the stored level bytes afresh on each call and caches nothing.
 */
#include "editor/saved_level_container.h"

#include "editor/level_editor_save_load.h"

namespace lv {

LevelDataContainer SavedLevelContainer::CreateDataContainer() const {
    return LevelEditorSaveLoad::DecodeLevel(_data);
}

}  // namespace lv
