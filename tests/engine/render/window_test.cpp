/*
 * Draws a rotated sprite and a thick wavy line in a real window and saves the picture, mainly for
 * a person to look at. The engine, its modules, the camera and both objects are set up by hand
 * here, and the test skips itself where there is no display.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/content/content.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

// A sprite and a line in a real window, for a look at the result: run with a display (an X server) and
// without SDL_VIDEODRIVER=dummy; LV_SCREENSHOT names the PNG to write. Skipped in headless runs.
TEST(WindowTest, DrawsASpriteAndALineInARealWindow) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The null check guards strcmp, as getenv returns null for a variable that isn't set. An unset
    // driver is fine; an unset DISPLAY is not.
    if ((driver != nullptr && std::strcmp(driver, "dummy") == 0) || std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    Engine engine;
    DisplayOptions options;
    options.width = 540;
    options.height = 960;
    // Display comes first because Input and Graphics are both built on it.
    auto& display = engine.AddModule<Display>(options);
    engine.AddModule<Input>(display);
    auto& graphics = engine.AddModule<Graphics>(display);
    // A display may still have come up headless despite the checks above; stopping here keeps the
    // picture from being taken for a real window's.
    ASSERT_FALSE(display.IsHeadless());
    auto scene = engine.GetWorld().CreateScene("window");

    auto cameraObject = engine.GetWorld().CreateObject("Camera", *scene);
    auto camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    Color paper;
    Color::FromHex("#FFF6E3", paper);
    camera->SetBackgroundColor(paper);

    const char* face = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">)"
                       R"(<circle cx="60" cy="60" r="54" fill="#F6A04D" stroke="#4A3228" stroke-width="6"/>)"
                       R"(<circle cx="42" cy="52" r="9" fill="#4A3228"/><circle cx="78" cy="52" r="9" fill="#4A3228"/>)"
                       R"(<path d="M40 78 Q60 96 80 78" fill="none" stroke="#4A3228" stroke-width="6" )"
                       R"(stroke-linecap="round"/></svg>)";
    auto spriteObject = engine.GetWorld().CreateObject("Face", *scene);
    spriteObject->GetTransform().SetPosition({0, 2});
    spriteObject->GetTransform().SetLocalScale({2, 2});
    spriteObject->GetTransform().SetRotation(20);
    auto sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::FromSvg(display, face, {}));

    auto lineObject = engine.GetWorld().CreateObject("Line", *scene);
    auto line = lineObject->AddComponent<LineRenderer>();
    std::vector<Vec2> points;
    // 2001 points from x = -2.3 to 2.3, dense enough for the wave to look smooth. The sine runs
    // over 9 radians, nearly one and a half waves, with y between -2.8 and -1.2.
    for (int i = 0; i <= 2000; ++i) {
        float t = static_cast<float>(i) / 2000.f;
        points.push_back({-2.3f + 4.6f * t, -2 + std::sin(t * 9.f) * 0.8f});
    }
    line->SetPositions(points);
    line->SetWidth(0.15f);
    Color ink;
    Color::FromHex("#33364D", ink);
    line->SetColor(ink);

    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrame();
    }
    Image screen = graphics.ReadScreen();
    // Compared with the size the display reports, not with the 540 asked for.
    EXPECT_EQ(screen.Width(), display.Size().width);
    const char* path = std::getenv("LV_SCREENSHOT");
    // The temporary string lives until the end of the full expression, so its c_str() is valid
    // during the call.
    graphics.SaveScreenshot(path != nullptr ? path : (::testing::TempDir() + "window.png").c_str());
}

}  // namespace
}  // namespace eng
