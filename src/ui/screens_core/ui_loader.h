#pragma once

#include <typeindex>

#include "core/config/configurations.h"
#include "engine/di/container.h"
#include "ui/screens_core/keyed_scene_loader.h"
#include "ui/screens_core/ui_screen.h"

namespace lv {

/// The screens' scenes from the UI configuration, cached by screen interface. Initialising it loads the play
/// screen's scene and keeps it for the run; every other screen loads on its first get and unloads on release.
class UiLoader final : public IUiLoader {
public:
    void Inject(eng::Injector& injector) { injector.Get(_uiConfiguration); }

    /// Fails "Already initialized" once it has completed; a failing play-screen load leaves it uninitialised.
    eng::Task<> InitializeAsync() override;
    eng::Task<eng::Ref<IUiScreen>> GetScreen(std::type_index type) override;
    eng::Task<> ReleaseScreen(std::type_index type) override;

private:
    eng::Inject<UiConfiguration> _uiConfiguration;
    KeyedSceneLoader<IUiScreen> _scenes;
};

}  // namespace lv
