/*
 * Sets up a screen scene around the object in `_uiScreen`. `TestModeInstall` checks whether that
 * object carries a shop screen and picks both the services and the entry point by the answer; the
 * entry point initialises the screen, then shows it. `Show` and `Hide`, also offered as actions,
 * look the screen up again at each call, and `Initialize` injects the scene's objects.
 */
#include "harness/ui/ui_scene_installer.h"

#include "harness/level/level_substitutes.h"
#include "harness/ui/screen_substitutes.h"
#include "harness/ui/shop_substitutes.h"
#include "meta/audio/test_sound_service.h"
#include "meta/look/test_player_view_service.h"

namespace lv {

void UISceneInstaller::Describe(eng::Fields& fields) {
    SceneInstaller::Describe(fields);
    fields.Add("uiScreen", _uiScreen);
    fields.Add("skinPresenter", _skinPresenter);
}

void UISceneInstaller::DescribeActions(eng::Actions& actions) {
    actions.Add("Show", [this] { Show(); });
    actions.Add("Hide", [this] { Hide(); });
}

void UISceneInstaller::Show() {
    if (auto screen = _uiScreen->GetComponent<IUiScreen>()) {
        // The action is a plain function and cannot await, so the task is left to run by itself.
        screen->Show(false).Forget();
    }
}

void UISceneInstaller::Hide() {
    if (auto screen = _uiScreen->GetComponent<IUiScreen>()) {
        screen->Hide(false).Forget();
    }
}

void UISceneInstaller::TestModeInstall(eng::ContainerBuilder& builder) {
    auto screen = _uiScreen->GetComponent<IUiScreen>();
    // Decides two things that must agree: `TestShopEntryPoint` injects the hat and skin shops, and
    // only `InstallShopSubstitutes` registers them here.
    bool shop = static_cast<bool>(_uiScreen->GetComponent<IShopScreen>());
    if (shop) {
        InstallShopSubstitutes(builder);
    } else {
        // The shop branch registers its own `IPlayerViewService`; the other screens get this one,
        // with a null hat.
        builder.Register<TestPlayerViewService>(std::shared_ptr<Hat>()).As<IPlayerViewService>();
    }
    builder.Register<TestLevelNotificationService>().As<ILevelNotificationService>();
    builder.Register<TestMoneyService>().As<IMoneyService>();
    builder.Register<TestRewardService>().As<IRewardService>();
    builder.Register<TestCollectibleService>().As<ICollectiblesService>();
    builder.Register<TestSoundService>().As<ISoundService>();
    builder.Register<TestLevelController>().As<ILevelController>();
    builder.Register<TestAdvertisementService>().As<IAdvertisementService>();
    builder.Register<TestPopupMessageService>().As<IPopupMessageService>();
    builder.Register<TestLevelsStatusService>().As<ILevelsStatusService>();
    builder.Register<TestAppStateService>().As<IAppStateService>();
    builder.Register<TestScreenStateRequests>().As<IScreenStateRequests>();
    builder.Register<TestLevelHintService>().As<ILevelHintService>();
    if (shop) {
        builder.RegisterEntryPoint<TestShopEntryPoint>(screen);
    } else {
        builder.RegisterEntryPoint<TestUiScreenEntryPoint>(screen);
    }
}

void UISceneInstaller::Initialize() {
    InjectHierarchy(_uiScreen);
    // The skin presenter is optional, while `_uiScreen` must be set.
    if (_skinPresenter) {
        InjectHierarchy(_skinPresenter);
    }
}

eng::Task<> TestUiScreenEntryPoint::StartAsync(eng::CancellationToken cancellation) {
    co_await _screen->Initialize();
    co_await _screen->Show(false);
}

void RegisterScreenHarnessComponents(eng::ComponentRegistry& registry) {
    // The strings are plain text, so renaming a class does not change the name it is registered
    // under.
    registry.Register<UISceneInstaller>("UISceneInstaller");
    registry.Register<TestMainLevelContext>("TestMainLevelContext");
}

}  // namespace lv
