/*
 * Tests widgets together with the engine's scene loading and cameras. One test loads a screen from
 * JSON, checks where layout puts a button, and taps it to see that listeners named in the scene
 * and those added in code both run. The other places a canvas in a camera's view and checks that
 * world position, screen rectangle, pixels and taps agree. Component types have to be registered
 * before a scene that names them is loaded, which the fixture's SetUp takes care of.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_components.h"
#include "widgets_fixture.h"

namespace eng::testing {
namespace {

/// Counts the calls that scene events make to it.
class Counter final : public Component, public IHasActions {
public:
    void DescribeActions(Actions& actions) override {
        // The name is the one the scene's onClick entry gives as its call; changing it here alone
        // would break that link.
        actions.Add("Count", [this] { ++count; });
    }
    int count = 0;
};

class WidgetSceneTest : public WidgetsFixture {
protected:
    void SetUp() override {
        // The base goes first because it provides the engine that the modules are added to.
        WidgetsFixture::SetUp();
        root = std::filesystem::path(::testing::TempDir()) / "widgets-scenes";
        std::filesystem::create_directories(root);
        // Content is given the folder just created, and it is added before the SceneLoader.
        engine->AddModule<Content>(root);
        engine->AddModule<SceneLoader>(*engine);
        RegisterWidgetComponents(engine->Components());
        engine->Components().Register<Counter>("Counter");
    }
    void TearDown() override {
        // The base is torn down before its folder is removed, so the directory goes last, in the
        // reverse order of SetUp.
        WidgetsFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(WidgetSceneTest, AnAuthoredScreenLaysOutAndItsButtonCallsItsListeners) {
    // Canvas is the only root and carries the Counter, so the button's target "/Canvas" finds it.
    // The column is inset by 40 in total, making it 500 x 920 with its top at y 460.
    auto loaded = engine->GetModule<SceneLoader>().LoadFromText("scenes/menu", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "Counter"}], "children": [
        {"name": "Column", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
          {"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"top": 20}, "childAlignment": "UpperCenter",
           "expandChildHeight": false},
          {"type": "CanvasGroup", "alpha": 0.5}
        ], "children": [
          {"name": "Title", "components": [
            {"type": "Text", "text": "Уровень 1", "fontSize": 40, "alignment": "MiddleCenter", "weight": "Bold"},
            {"type": "LayoutElement", "preferredHeight": 60}]},
          {"name": "Play", "components": [
            {"type": "Image", "color": "#6CC24A", "imageType": "Sliced"},
            {"type": "LayoutElement", "preferredHeight": 90},
            {"type": "Button", "onClick": [{"target": "/Canvas", "call": "Count"}], "content": "Play/Face"}
          ], "children": [{"name": "Face", "components": [{"type": "RectTransform"}]}]}
        ]}
      ]}
    ]})");
    (void)loaded;
    // The frame runs layout, so the rectangle below can be read.
    Frame();
    GameObject* play = loaded->Roots()[0]->Find("Column/Play");
    // Ends the test here if the path is wrong, since the next lines dereference the pointer.
    ASSERT_NE(play, nullptr);
    // From the top at 460 come the padding 20, the title 60, the gap 10 and the button's own 90,
    // so its lower edge is at 280.
    ExpectRect(RectOf(*play).CanvasRect(), {-250, 460 - 20 - 60 - 10 - 90, 500, 90});
    auto counter = loaded->Roots()[0]->GetComponent<Counter>();
    int codeClicks = 0;
    play->GetComponent<Button>()->OnClick().Subscribe([&] { ++codeClicks; }).AddTo(*counter);
    Tap(CentreOf(*play));
    // One tap reaches both kinds of listener once: the scene's call raises the counter and the
    // code's handler raises codeClicks.
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(codeClicks, 1);
}

TEST_F(WidgetSceneTest, ACameraCanvasFillsItsCameraViewAndTakesPresses) {
    auto cameraObject = engine->GetWorld().CreateObject("Camera", *scene);
    // An off-centre camera shows that the canvas follows the view; at the origin, a canvas that
    // ignored the camera's position could pass too.
    cameraObject->GetTransform().SetPosition({3, -2});
    auto camera = cameraObject->AddComponent<Camera>();
    // This is half the view's height: 4.8 up and down, and 4.8 * 540 / 960 = 2.7 to each side.
    camera->SetOrthographicSize(4.8f);
    auto canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->SetMode(CanvasMode::Camera);
    // The box's centre lies 50 units in from the top right on both axes, which is 0.5 in world
    // units.
    auto corner = Element("Corner", *canvas, {1, 1}, {1, 1}, {100, 100}, {-50, -50});
    Fill(*corner, {1, 0, 0, 1});
    auto button = corner->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Subscribe([&] { ++clicks; }).AddTo(*button);
    display->SetSize(1080, 1920);
    Frame();
    // A canvas unit is 9.6 / 960 world units here; the corner box lies at the view's top-right.
    Vec2 world = corner->GetTransform().Position();
    EXPECT_NEAR(world.x, 3 + 2.7f - 0.5f, 1e-3f);
    EXPECT_NEAR(world.y, -2 + 4.8f - 0.5f, 1e-3f);
    // At two pixels per unit the box is 200 wide and starts at 1080 - 200 = 880. The wider
    // tolerance allows for float error on the way through world space.
    ExpectRect(RectOf(*corner).ScreenRect(), {880, 0, 200, 200}, 0.05f);
    EXPECT_TRUE(Near(PixelAt(graphics->ReadScreen(), {980, 100}), {255, 0, 0, 255}));
    // The same point that showed red is the box's centre, so drawing and hit testing are checked
    // against one place.
    Tap({980, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::testing
