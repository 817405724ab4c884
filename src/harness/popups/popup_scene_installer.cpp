#include "harness/popups/popup_scene_installer.h"

#include "harness/level/level_substitutes.h"
#include "harness/popups/popup_substitutes.h"
#include "harness/popups/test_popup_entry_point.h"

namespace lv {

void PopupSceneInstaller::Describe(eng::Fields& fields) {
    SceneInstaller::Describe(fields);
    fields.Add("popupContainer", _popupContainer);
}

void PopupSceneInstaller::TestModeInstall(eng::ContainerBuilder& builder) {
    auto popup = _popupContainer->GetComponent<IPopup>();
    builder.Register<TestAdvertisementService>().As<IAdvertisementService>();
    builder.Register<TestPopupMessageService>().As<IPopupMessageService>();
    auto settings = std::make_shared<GlobalSettings>();
    settings->SetBuildType(BuildType::Russia);
    settings->SetDevBuild(false);
    builder.RegisterInstance(settings).As<IGlobalSettings>();
    builder.Register<TestMoneyService>().As<IMoneyService>();
    builder.Register<TestMessagePopupInitializer>().As<ITestPopupInitializer>();
    builder.RegisterEntryPoint<TestPopupEntryPoint>(popup);
}

void PopupSceneInstaller::Initialize() {
    InjectHierarchy(_popupContainer);
}

}  // namespace lv
