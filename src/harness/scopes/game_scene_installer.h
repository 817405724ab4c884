#pragma once

#include "core/scopes/scene_installer.h"
#include "drawing/mouse_drawing.h"
#include "drawing/physical_line.h"
#include "drawing/touch_panel.h"
#include "engine/scene/scene_event.h"
#include "level/core/level_context.h"
#include "meta/look/look_items.h"

namespace eng {
class Camera;
}

namespace lv {

/// The scope of a level scene: it registers the scene's camera, line capture, line body and touch surface and the
/// scene's own game-event, cat and enemy managers, and injects the level context's object with everything under it.
/// Opened on its own it also stands in for the application's services and starts the level itself.
class GameSceneInstaller final : public SceneInstaller, public eng::IHasActions {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    /// Restarts the level; only a level opened on its own has a context to restart.
    void Restart();

protected:
    void Install(eng::ContainerBuilder& builder) override;
    void TestModeInstall(eng::ContainerBuilder& builder) override;
    void Initialize() override;

private:
    eng::Ref<eng::GameObject> _levelContextContainer;
    eng::Ref<eng::Camera> _camera;
    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<PhysicalLine> _physicalLine;
    eng::Ref<TouchPanel> _touchPanel;
    Hat _testHat;
    bool _youngMode = false;
    eng::Ref<ILevelContext> _levelContext;
};

}  // namespace lv
