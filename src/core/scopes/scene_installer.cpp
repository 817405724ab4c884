/*
 * Builds a scene's container on waking and disposes it on destruction. `Configure` collects
 * registrations and settles the test mode, which then decides the extra steps in `Awake`.
 */
#include "core/scopes/scene_installer.h"

namespace lv {

void SceneInstaller::Describe(eng::Fields& fields) {
    fields.Add("mainInstallers", _mainInstallers);
    fields.Add("testModeInstallers", _testModeInstallers);
    fields.Add("testModeObjects", _testModeObjects);
}

void SceneInstaller::Configure(eng::ContainerBuilder& builder) {
    Install(builder);
    for (auto& installer : _mainInstallers) {
        installer->Install(builder);
    }
    // Must precede the test installers and the object switch below, which both depend on it.
    _testMode = !builder.HasParent();
    if (_testMode) {
        TestModeInstall(builder);
        for (auto& installer : _testModeInstallers) {
            installer->Install(builder);
        }
    }
    if (_testModeObjects) {
        _testModeObjects->SetActive(_testMode);
    }
}

void SceneInstaller::Awake() {
    eng::ContainerBuilder builder;
    Configure(builder);
    _container = builder.Build();
    Initialize();
    if (_testMode) {
        TestModeInitialize();
        if (_testModeObjects) {
            InjectHierarchy(_testModeObjects);
        }
        // Taken only after initialization and injection have succeeded, and held until `OnDestroy`
        // ends it.
        _globalParentOverride = _container->OverrideParent();
    }
    _container->StartEntryPoints();
}

void SceneInstaller::OnDestroy() {
    // The container is still null if `Awake` threw before `Build` returned.
    if (_container) {
        _container->Dispose();
    }
    _globalParentOverride.Dispose();
}

void SceneInstaller::InjectHierarchy(const eng::Ref<eng::GameObject>& root) {
    if (root) {
        _container->InjectHierarchy(*root);
    }
}

}  // namespace lv
