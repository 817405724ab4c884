/*
 * Maps each screen interface to its configured scene and passes gets and releases to a keyed
 * cache, with the interface type as the key. Initialisation has to finish before the first get,
 * and it loads one scene itself: the play screen's, which then stays loaded.
 */
#include "ui/screens_core/ui_loader.h"

#include "engine/core/errors.h"

namespace lv {

eng::Task<> UiLoader::InitializeAsync() {
    if (_scenes.IsInitialized()) {
        throw eng::Error("Already initialized");
    }
    _scenes.Reset([](IUiScreen& screen) { return screen.Initialize(); });
    const UiConfiguration& config = *_uiConfiguration;
    _scenes.Register<IHomeScreen>(config.HomeScreen());
    _scenes.Register<IWinScreen>(config.WinScreen());
    _scenes.Register<ILoseScreen>(config.LoseScreen());
    _scenes.Register<ISettingsScreen>(config.SettingsScreen());
    _scenes.Register<IMainPlayScreen>(config.MainGameModeScreen());
    _scenes.Register<IShopScreen>(config.ShopScreen());
    _scenes.Register<ILevelsScreen>(config.LevelsScreen());
    _scenes.Register<ILevelsGroupScreen>(config.LevelsGroupScreen());
    _scenes.Register<IRoadmapsScreen>(config.RoadmapsScreen());
    _scenes.Register<IUserLevelsScreen>(config.UserLevelsScreen());
    _scenes.Register<IUserLevelWinScreen>(config.UserLevelWinScreen());
    _scenes.Register<IUserLevelLoseScreen>(config.UserLevelLoseScreen());
    _scenes.Register<IEditorScreen>(config.EditorScreen());
    _scenes.Register<IUserLevelGameplayScreen>(config.UserLevelsGameplayScreen());
    _scenes.Register<IPublishLevelWinScreen>(config.PublishLevelWinScreen());
    _scenes.Register<IBaseWinScreen>(config.BaseWinScreen());
    // Needs the play screen's registration above, as the load is keyed by that interface. It is
    // awaited before the loader is marked initialised, so if it throws, a later call passes the
    // guard and starts again from Reset.
    co_await _scenes.Cache().LoadAndMakeNonUnloadable<IMainPlayScreen>();
    _scenes.MarkInitialized();
}

eng::Task<eng::Ref<IUiScreen>> UiLoader::GetScreen(std::type_index type) {
    co_return co_await _scenes.Get(type);
}

eng::Task<> UiLoader::ReleaseScreen(std::type_index type) {
    co_await _scenes.Release(type);
}

}  // namespace lv
