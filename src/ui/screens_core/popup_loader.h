#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "core/config/configurations.h"
#include "core/scenes/scene_cache.h"
#include "engine/di/container.h"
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
    struct Entry {
        std::function<eng::Task<eng::Ref<IPopup>>()> get;
        std::function<eng::Task<>()> release;
    };
    template <class T>
    void Register(const eng::ContentRef& scene);
    const Entry& EntryFor(std::type_index type) const;

    eng::Inject<PopupConfiguration> _popupConfiguration;
    std::unique_ptr<SceneCache<IPopup>> _sceneCache;
    std::map<std::type_index, Entry> _entries;
    bool _initialized = false;
};

}  // namespace lv
