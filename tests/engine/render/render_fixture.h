/*
 * Gives the render tests a headless engine to draw with, and helpers for building a scene and
 * comparing colours. Start makes the engine and then its modules, the display before the graphics
 * module that is built on it. A test adds a camera and objects, calls Frame to draw them, reads
 * the screen back and looks up pixels in it with PixelAt. Time is virtual and moves by the frames
 * a test asks for, not by the wall clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/device/display.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/runtime/engine.h"

namespace eng::testing {

/// A headless engine with a display, the graphics module and a content folder of its own.
class RenderFixture : public ::testing::Test {
protected:
    // This and the module pointers below are borrowed from the engine and dangle once TearDown
    // resets it.
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Display* display = nullptr;
    Graphics* graphics = nullptr;
    Content* content = nullptr;
    std::shared_ptr<Scene> scene;
    std::filesystem::path root;

    void Start(int width = 540, int height = 960) {
        root = std::filesystem::path(::testing::TempDir()) /
               ("render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run of the same test may have left if it ended before TearDown.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "art");
        auto owned = std::make_unique<VirtualClock>();
        // Taken before the move below, which leaves owned empty.
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        display = &engine->AddModule<Display>(options);
        content = &engine->AddModule<Content>(root);
        graphics = &engine->AddModule<Graphics>(*display);
        scene = engine->GetWorld().CreateScene("test");
    }
    void SetUp() override { Start(); }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(root);
    }

    void Frame() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
    }
    std::shared_ptr<GameObject> Make(const std::string& name, Vec2 position = {}) {
        auto object = engine->GetWorld().CreateObject(name, *scene);
        object->GetTransform().SetPosition(position);
        return object;
    }
    Ref<Camera> MakeCamera(Color background, float orthographicSize = 5, Vec2 position = {}) {
        auto camera = Make("Camera", position)->AddComponent<Camera>();
        camera->SetBackgroundColor(background);
        camera->SetOrthographicSize(orthographicSize);
        return camera;
    }
    // The folder must exist already, as an ofstream creates none; Start makes only art. Binary
    // mode keeps PNG bytes unchanged.
    void WriteFile(const std::string& relative, const std::string& text) {
        std::ofstream out(root / relative, std::ios::binary);
        out << text;
    }
    /// The screen pixel under a world point of the main camera.
    Color32 PixelAt(const Image& screen, Vec2 world) {
        // WorldToScreen counts from the corner of the game area, so the area's offset within the
        // window is added. Needs a main camera.
        Vec2 at = graphics->MainCamera()->WorldToScreen(world);
        Rect area = display->GameArea();
        return screen.At(static_cast<int>(at.x + area.x), static_cast<int>(at.y + area.y));
    }
};

// The largest difference among the three colour channels; alpha is left out. (100, 100, 100) and
// (106, 98, 100) are 6 apart, which Near still accepts by default.
inline int ChannelDistance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
inline bool Near(Color32 a, Color32 b, int tolerance = 6) {
    return ChannelDistance(a, b) <= tolerance;
}
// The text has to parse, since nothing here checks that it did.
inline Color32 Hex(const char* text) {
    Color color;
    Color::FromHex(text, color);
    return Color32::From(color);
}
inline Color ColorOf(const char* text) {
    Color color;
    Color::FromHex(text, color);
    return color;
}

}  // namespace eng::testing
