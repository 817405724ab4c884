#pragma once

#include "core/scopes/scene_installer.h"
#include "engine/di/entry_point.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "ui/screens_core/ui_screen.h"

namespace lv {

/// The scope of a screen scene: it injects the screen's root object with everything under it, then the object
/// that shows the cat's look. Opened on its own it also stands in for the application's services and shows the
/// screen itself.
class UISceneInstaller final : public SceneInstaller, public eng::IHasActions {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    void Show();
    void Hide();

protected:
    void TestModeInstall(eng::ContainerBuilder& builder) override;
    void Initialize() override;

private:
    eng::Ref<eng::GameObject> _uiScreen;
    eng::Ref<eng::GameObject> _skinPresenter;
};

/// Starts a screen scene opened on its own: initialises the screen and shows it.
class TestUiScreenEntryPoint final : public eng::Managed, public eng::IAsyncStartable {
public:
    explicit TestUiScreenEntryPoint(eng::Ref<IUiScreen> screen) : _screen(std::move(screen)) {}
    eng::Task<> StartAsync(eng::CancellationToken cancellation) override;

private:
    eng::Ref<IUiScreen> _screen;
};

void RegisterScreenHarnessComponents(eng::ComponentRegistry& registry);

}  // namespace lv
