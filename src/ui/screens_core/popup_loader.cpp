#include "ui/screens_core/popup_loader.h"

#include "engine/core/errors.h"
#include "engine/core/type_name.h"

namespace lv {

template <class T>
void PopupLoader::Register(const eng::ContentRef& scene) {
    _sceneCache->RegisterScene<T>(scene);
    auto* cache = _sceneCache.get();
    _entries[typeid(T)] =
        Entry{[cache]() -> eng::Task<eng::Ref<IPopup>> { co_return co_await cache->GetSceneController<T>(); },
              [cache]() { return cache->ReleaseScene<T>(); }};
}

eng::Task<> PopupLoader::InitializeAsync() {
    if (_initialized) {
        throw eng::Error("Already initialized");
    }
    _sceneCache = std::make_unique<SceneCache<IPopup>>();
    _sceneCache->SetOnLoadAction([](IPopup& popup) { return popup.InitializeAsync(); });
    const PopupConfiguration& config = *_popupConfiguration;
    Register<ISpaceEventPopup>(config.SpacePopup());
    Register<IOurGamesPopup>(config.OurGamesPopup());
    Register<INewPosterPopup>(config.NewPosterPopup());
    Register<IQuestionPopup>(config.QuestionPopup());
    Register<IDailyQuestPopup>(config.DailyQuestPopup());
    Register<IImageNotificationPopup>(config.ImageNotificationPopup());
    Register<IVideoNotificationPopup>(config.VideoNotificationPopup());
    Register<IDeleteLevelPopup>(config.DeleteLevelPopup());
    Register<IHatProgressPopup>(config.HatProgressPopup());
    Register<IWarningMessagePopup>(config.WarningMessagePopup());
    Register<IDailyRewardPopup>(config.DailyRewardPopup());
    Register<IJungleEventPopup>(config.JungleEventPopup());
    _initialized = true;
    co_return;
}

const PopupLoader::Entry& PopupLoader::EntryFor(std::type_index type) const {
    if (!_initialized) {
        throw eng::Error("Not initialized");
    }
    auto entry = _entries.find(type);
    if (entry == _entries.end()) {
        throw std::out_of_range("The given key '" + eng::Demangle(type.name()) + "' was not present in the dictionary");
    }
    return entry->second;
}

eng::Task<eng::Ref<IPopup>> PopupLoader::GetPopup(std::type_index type) {
    return EntryFor(type).get();
}

eng::Task<> PopupLoader::ReleasePopup(std::type_index type) {
    return EntryFor(type).release();
}

}  // namespace lv
