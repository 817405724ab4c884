#pragma once

#include <memory>
#include <vector>

#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "engine/di/container_builder.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace lv {

/// An authored asset that adds registrations to a scope. The game defines no kind of it, so every list of them is
/// empty; the lists are kept for scenes that want one.
class AScriptableInstaller {
public:
    virtual ~AScriptableInstaller() = default;
    virtual void Install(eng::ContainerBuilder& builder) = 0;
};

/// The scope of a content scene. When the running application loads the scene, the scope is a child of the root
/// scope; opened on its own it has no parent, registers substitute services and an entry point of its own, switches
/// on its stand-alone-only objects and becomes the parent of scopes created after it. Put it on the scene's first
/// object: it builds its container when that object wakes, before the objects after it.
class SceneInstaller : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnDestroy() override;

    /// Whether the scene was opened on its own; decided once, when the scope is built.
    [[nodiscard]] bool IsTestMode() const { return _testMode; }
    [[nodiscard]] const std::shared_ptr<eng::Container>& Container() const { return _container; }

protected:
    virtual void Configure(eng::ContainerBuilder& builder);
    virtual void Install(eng::ContainerBuilder& builder) {}
    virtual void TestModeInstall(eng::ContainerBuilder& builder) {}
    virtual void Initialize() {}
    virtual void TestModeInitialize() {}

    /// Injects an object and everything under it from this scope.
    void InjectHierarchy(const eng::Ref<eng::GameObject>& root);

private:
    std::vector<eng::Asset<AScriptableInstaller>> _mainInstallers;
    std::vector<eng::Asset<AScriptableInstaller>> _testModeInstallers;
    eng::Ref<eng::GameObject> _testModeObjects;
    eng::Subscription _globalParentOverride;
    std::shared_ptr<eng::Container> _container;
    bool _testMode = false;
};

}  // namespace lv
