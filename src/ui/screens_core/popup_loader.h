#pragma once

#include <typeindex>

#include "core/config/configurations.h"
#include "engine/di/container.h"
#include "ui/screens_core/keyed_scene_loader.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// The popups' scenes from the popup configuration, cached by popup interface; nothing stays loaded.
class PopupLoader final : public IPopupLoader {
public:
    void Inject(eng::Injector& injector) { injector.Get(_popupConfiguration); }

    /// Raise "Not initialized" at the call before `InitializeAsync`.
    eng::Task<eng::Ref<IPopup>> GetPopup(std::type_index type) override;
    eng::Task<> ReleasePopup(std::type_index type) override;
    /// Raises "Already initialized" the second time.
    eng::Task<> InitializeAsync() override;

private:
    eng::Inject<PopupConfiguration> _popupConfiguration;
    KeyedSceneLoader<IPopup> _scenes;
};

}  // namespace lv
