#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "drawing/mouse_drawing.h"
#include "drawing/physical_line.h"
#include "drawing/touch_panel.h"
#include "engine/device/display.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"

namespace lv::testing {

/// A headless engine with input, physics and a camera that shows 100 pixels per world unit with the world origin in
/// the middle of a 540x960 game area; a capture with its touch panel, obstacles on layer 7.
class DrawingTest : public ::testing::Test {
protected:
    static constexpr int kObstacleLayer = 7;
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    std::shared_ptr<eng::Scene> scene;
    eng::Ref<eng::Camera> camera;
    eng::Ref<TouchPanel> panel;
    eng::Ref<MouseDrawing> drawing;

    void SetUp() override {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        input = &engine->AddModule<eng::Input>(display);
        engine->AddModule<eng::Physics>();
        engine->AddModule<eng::Graphics>(display);
        scene = engine->GetWorld().CreateScene("test");
        auto cameraObject = Make("Camera");
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->SetOrthographicSize(4.8f);
        auto capture = Make("Drawing");
        panel = capture->AddComponent<TouchPanel>();
        drawing = capture->AddComponent<MouseDrawing>();
        drawing->SetCamera(camera);
        drawing->SetPanel(panel);
        auto mask = std::make_shared<ScriptableLayerMask>();
        mask->_layerIds = {kObstacleLayer};
        drawing->SetLayerMask(eng::Asset<ScriptableLayerMask>(mask, "mask"));
        Frame();
    }
    void TearDown() override { engine.reset(); }

    std::shared_ptr<eng::GameObject> Make(const std::string& name) {
        return engine->GetWorld().CreateObject(name, *scene);
    }
    /// A static box obstacle centred at `center`.
    void Wall(eng::Vec2 center, eng::Vec2 size) {
        auto wall = Make("Wall");
        wall->SetLayer(kObstacleLayer);
        wall->GetTransform().SetPosition(center);
        wall->AddComponent<eng::BoxCollider>()->SetSize(size);
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
    }
    eng::Vec2 Screen(eng::Vec2 world) { return camera->WorldToScreen(world); }
    /// Presses at a world point: the pointer goes down and the panel's pointer-down fires, as its UI element would.
    void Press(eng::Vec2 world) {
        input->InjectPointerDown(Screen(world));
        Frame();
        panel->TouchDown();
        Frame();
    }
    void MoveTo(eng::Vec2 world) {
        input->InjectPointerMove(Screen(world));
        Frame();
    }
    void Release(eng::Vec2 world) {
        input->InjectPointerUp(Screen(world));
        panel->TouchUp();
        Frame();
    }
};

}  // namespace lv::testing
