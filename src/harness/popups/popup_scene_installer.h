#pragma once

#include "core/scopes/scene_installer.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// The scope of a popup scene: it injects the popup's object with everything under it. Opened on its own it also
/// stands in for the application's services and shows the popup itself.
class PopupSceneInstaller final : public SceneInstaller {
public:
    void Describe(eng::Fields& fields) override;

protected:
    void TestModeInstall(eng::ContainerBuilder& builder) override;
    void Initialize() override;

private:
    eng::Ref<eng::GameObject> _popupContainer;
};

}  // namespace lv
