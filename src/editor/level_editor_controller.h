#pragma once

#include "editor/level_editor_context.h"
#include "engine/async/task.h"
#include "engine/scene/ref.h"

namespace lv {

/// Loads the editor scene, which edits, test-plays and plays user levels, and holds its level context. Select the
/// level in the level store first: the context reads the selection while it initialises.
class ILevelEditorController {
public:
    virtual ~ILevelEditorController() = default;
    /// Loads the editor scene and initialises its context, unless it is loaded already (then the context keeps
    /// the level it holds).
    virtual eng::Task<> LoadEditor() = 0;
    /// Unloads the editor scene, if it is loaded.
    virtual eng::Task<> UnloadEditor() = 0;
    /// The context of the last loaded editor scene; none before the first load. Valid while the editor is loaded.
    [[nodiscard]] virtual eng::Ref<ILevelEditorContext> CurrentContext() const = 0;
};

}  // namespace lv
