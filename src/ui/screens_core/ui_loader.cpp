#include "ui/screens_core/ui_loader.h"

#include "engine/core/errors.h"
#include "engine/core/type_name.h"

namespace lv {

template <class T>
void UiLoader::Register(const eng::ContentRef& scene) {
    _sceneCache->RegisterScene<T>(scene);
    auto* cache = _sceneCache.get();
    _entries[typeid(T)] =
        Entry{[cache]() -> eng::Task<eng::Ref<IUiScreen>> { co_return co_await cache->GetSceneController<T>(); },
              [cache]() { return cache->ReleaseScene<T>(); }};
}

eng::Task<> UiLoader::InitializeAsync() {
    if (_initialized) {
        throw eng::Error("Already initialized");
    }
    _entries.clear();
    _sceneCache = std::make_unique<SceneCache<IUiScreen>>();
    _sceneCache->SetOnLoadAction([](IUiScreen& screen) { return screen.Initialize(); });
    const UiConfiguration& config = *_uiConfiguration;
    Register<IHomeScreen>(config.HomeScreen());
    Register<IWinScreen>(config.WinScreen());
    Register<ILoseScreen>(config.LoseScreen());
    Register<ISettingsScreen>(config.SettingsScreen());
    Register<IMainPlayScreen>(config.MainGameModeScreen());
    Register<IShopScreen>(config.ShopScreen());
    Register<ILevelsScreen>(config.LevelsScreen());
    Register<ILevelsGroupScreen>(config.LevelsGroupScreen());
    Register<IRoadmapsScreen>(config.RoadmapsScreen());
    Register<IUserLevelsScreen>(config.UserLevelsScreen());
    Register<IUserLevelWinScreen>(config.UserLevelWinScreen());
    Register<IUserLevelLoseScreen>(config.UserLevelLoseScreen());
    Register<IEditorScreen>(config.EditorScreen());
    Register<IUserLevelGameplayScreen>(config.UserLevelsGameplayScreen());
    Register<IPublishLevelWinScreen>(config.PublishLevelWinScreen());
    Register<IBaseWinScreen>(config.BaseWinScreen());
    co_await _sceneCache->LoadAndMakeNonUnloadable<IMainPlayScreen>();
    _initialized = true;
}

const UiLoader::Entry& UiLoader::EntryFor(std::type_index type) const {
    if (!_initialized) {
        throw eng::Error("Not initialized");
    }
    auto entry = _entries.find(type);
    if (entry == _entries.end()) {
        throw std::out_of_range("The given key '" + eng::Demangle(type.name()) + "' was not present in the dictionary");
    }
    return entry->second;
}

eng::Task<eng::Ref<IUiScreen>> UiLoader::GetScreen(std::type_index type) {
    co_return co_await EntryFor(type).get();
}

eng::Task<> UiLoader::ReleaseScreen(std::type_index type) {
    co_await EntryFor(type).release();
}

}  // namespace lv
