/*
 * Checks the camera's size rule first as plain arithmetic and then through a component on a live
 * headless camera.
 */
#include "core/components/view_setup.h"

#include <gtest/gtest.h>

#include "engine/device/display.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace lv {
namespace {

TEST(CameraViewSetupTest, KeepsTheHalfWidthOnEveryScreenShape) {
    // The half height is the half width divided by the aspect: 5 / (16/9) = 2.8125 for a wide
    // screen, 5 / (9/16) = 8.889 for a tall one.
    EXPECT_FLOAT_EQ(CameraViewSetup::OrthographicSize(5, 16.f / 9.f), 2.8125f);
    EXPECT_NEAR(CameraViewSetup::OrthographicSize(5, 9.f / 16.f), 8.889f, 1e-3);

    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    eng::DisplayOptions options;
    options.headless = true;
    auto& display = engine.AddModule<eng::Display>(options);
    engine.AddModule<eng::Graphics>(display);
    auto scene = engine.GetWorld().CreateScene("test");
    auto object = engine.GetWorld().CreateObject("Camera", *scene);
    auto camera = object->AddComponent<eng::Camera>();
    object->AddComponent<CameraViewSetup>();
    // The component gets its chance to set the camera during this frame.
    engine.RunFrame();
    EXPECT_NEAR(camera->OrthographicSize(), 5 / camera->Aspect(), 1e-4);
    // Twice the half width of 5, whatever the display's aspect.
    EXPECT_NEAR(camera->VisibleWorldRect().width, 10, 1e-3);
}

}  // namespace
}  // namespace lv
