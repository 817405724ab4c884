#pragma once

#include "editor/level_editor_controller.h"

namespace lv {

/// The editor controller of a build without the editor scene: it loads nothing and has no context, so saving a
/// level fails softly and nothing is built. It can be given a context, as a scene opened on its own has one.
class TestLevelEditorController final : public ILevelEditorController {
public:
    TestLevelEditorController() = default;
    explicit TestLevelEditorController(eng::Ref<ILevelEditorContext> context) : _context(std::move(context)) {}

    eng::Task<> LoadEditor() override;
    eng::Task<> UnloadEditor() override;
    [[nodiscard]] eng::Ref<ILevelEditorContext> CurrentContext() const override { return _context; }

private:
    eng::Ref<ILevelEditorContext> _context;
};

}  // namespace lv
