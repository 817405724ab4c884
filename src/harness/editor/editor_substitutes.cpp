/*
 * Completes editor loading and unloading at once, leaving the current context as it was.
 */
#include "harness/editor/editor_substitutes.h"

namespace lv {

eng::Task<> TestLevelEditorController::LoadEditor() {
    return eng::CompletedTask();
}

eng::Task<> TestLevelEditorController::UnloadEditor() {
    return eng::CompletedTask();
}

}  // namespace lv
