/*
 * Builds the container for a popup scene opened on its own, and injects the object tree under the
 * popup container. The component found on that container decides the setup: a toast view gets its
 * own entry point with just the sound and ads services, while a popup gets the full set of
 * substitutes. The popup found here is handed to the entry point registered last.
 */
#include "harness/popups/popup_scene_installer.h"

#include "harness/level/level_substitutes.h"
#include "harness/popups/daily_reward_substitutes.h"
#include "harness/popups/popup_substitutes.h"
#include "harness/popups/test_popup_entry_point.h"
#include "harness/ui/screen_substitutes.h"
#include "meta/audio/test_sound_service.h"
#include "platform/ads/house_ads_sdk.h"
#include "ui/toasts/popup_message_view.h"

namespace lv {

void PopupSceneInstaller::Describe(eng::Fields& fields) {
    SceneInstaller::Describe(fields);
    fields.Add("popupContainer", _popupContainer);
}

void PopupSceneInstaller::TestModeInstall(eng::ContainerBuilder& builder) {
    builder.Register<TestSoundService>().As<ISoundService>();
    builder.Register<HouseAdsSdk>().As<IAdsSdk>();
    // Sound and ads are registered above this branch because both kinds of scene get them.
    if (auto toasts = _popupContainer->GetComponent<IPopupMessageView>()) {
        builder.RegisterEntryPoint<TestToastEntryPoint>(toasts);  // the toasts' scene, which is no popup
        return;
    }
    auto popup = _popupContainer->GetComponent<IPopup>();
    builder.Register<TestAppStateService>().As<IAppStateService>();
    builder.Register<TestAdvertisementService>().As<IAdvertisementService>();
    builder.Register<TestPopupMessageService>().As<IPopupMessageService>();
    // One prepared instance is registered, with the Russia build type and the dev build off,
    // whatever the running build is.
    auto settings = std::make_shared<GlobalSettings>();
    settings->SetBuildType(BuildType::Russia);
    settings->SetDevBuild(false);
    builder.RegisterInstance(settings).As<IGlobalSettings>();
    builder.Register<TestMoneyService>().As<IMoneyService>();
    builder.Register<TestDailyQuestService>().As<IDailyQuestService>();
    // Three initializers share this interface; the daily reward one checks the popup's type itself
    // and ignores others.
    builder.Register<TestDailyQuestPopupInitializer>().As<ITestPopupInitializer>();
    builder.Register<TestDailyRewardService>().As<IDailyRewardService>();
    builder.Register<TestMessagePopupInitializer>().As<ITestPopupInitializer>();
    builder.Register<TestDailyRewardPopupInitializer>().As<ITestPopupInitializer>();
    builder.RegisterEntryPoint<TestPopupEntryPoint>(popup);
}

void PopupSceneInstaller::Initialize() {
    InjectHierarchy(_popupContainer);
}

}  // namespace lv
