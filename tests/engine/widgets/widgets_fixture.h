/*
 * Gives interface tests a headless engine that runs on a clock they move by hand. Start builds the
 * engine and its modules, the element helpers build a tree under a canvas, and the pointer helpers
 * inject input and run the frame that handles it. Layout can be read after ForceLayout, pixels
 * after a frame. The free functions at the end compare colours and rectangles with a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/device/display.h"
#include "engine/device/input.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/ui_system.h"

namespace eng::testing {

/// A headless engine with a display, input, drawing and the interface, with shortcuts that build elements.
class WidgetsFixture : public ::testing::Test {
protected:
    // The raw pointers here are borrowed from the engine and dangle once TearDown has reset it.
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Display* display = nullptr;
    Input* input = nullptr;
    Graphics* graphics = nullptr;
    UiSystem* ui = nullptr;
    std::shared_ptr<Scene> scene;

    void Start(int width = 540, int height = 960) {
        auto owned = std::make_unique<VirtualClock>();
        // Taken before the move below, after which `owned` is empty.
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        // The order matters: input and graphics take the display, and the interface takes both of
        // them.
        display = &engine->AddModule<Display>(options);
        input = &engine->AddModule<Input>(*display);
        graphics = &engine->AddModule<Graphics>(*display);
        ui = &engine->AddModule<UiSystem>(*graphics, *input);
        scene = engine->GetWorld().CreateScene("test");
    }
    void SetUp() override { Start(); }
    // Ends the engine while the members of the fixture and of the derived test still exist.
    void TearDown() override { engine.reset(); }

    void Frame(double seconds = 1.0 / 60) {
        // The clock moves first, so that the frame sees the time that has passed.
        clock->Advance(seconds);
        engine->RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    std::shared_ptr<GameObject> MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        auto object = engine->GetWorld().CreateObject(name, *scene);
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>()->SetSortingOrder(order);
        return object;
    }
    /// An element with anchors, a size delta and an anchored position, under `parent`.
    std::shared_ptr<GameObject> Element(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                                        Vec2 sizeDelta, Vec2 position = {}) {
        auto object = engine->GetWorld().CreateObject(name, *scene, &parent);
        auto rect = object->AddComponent<RectTransform>();
        // With both anchors at one point the size delta is the whole size. With anchors {0, 0} and
        // {1, 1} it is added to the parent's size, so a zero delta covers the parent.
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(position);
        return object;
    }
    /// A centred box of `size` at `position` from the parent's centre.
    std::shared_ptr<GameObject> Box(const std::string& name, GameObject& parent, Vec2 size, Vec2 position = {}) {
        return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    }
    Ref<UiImage> Fill(GameObject& object, Color color) {
        // Adds a new image on every call; it does not recolour one that is there.
        auto image = object.AddComponent<UiImage>();
        image->SetColor(color);
        return image;
    }
    // The object must have a RectTransform, as those from MakeCanvas, Element and Box do.
    static RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>().Get(); }
    Vec2 CentreOf(GameObject& object) {
        // Brings the rectangle up to date with changes made since the last frame.
        ui->ForceLayout();
        return RectOf(object).ScreenRect().Center();
    }

    void Press(Vec2 at) {
        input->InjectPointerDown(at);
        Frame();
    }
    void Release(Vec2 at) {
        input->InjectPointerUp(at);
        Frame();
    }
    void Tap(Vec2 at) {
        // Press and Release run a frame each, so the pointer goes down and up in different frames.
        Press(at);
        Release(at);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, and lets go there.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            // The last step has a fraction of exactly 1, so the pointer rests on `to` before it is
            // let go. With 8 steps the whole drag takes 10 frames. With 0 there are no moves, only
            // the press and the release.
            input->InjectPointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Release(to);
    }

    /// The picture of the last frame, game-area pixel (x, y).
    Color32 PixelAt(const Image& screen, Vec2 at) {
        Rect area = display->GameArea();
        // The image covers the whole screen, so the game area's corner is added: with an area
        // starting at (0, 100), pixel (10, 20) is read at (10, 120).
        return screen.At(static_cast<int>(at.x + area.x), static_cast<int>(at.y + area.y));
    }
};

// Alpha is ignored. Each colour channel is judged alone: with a tolerance of 8, 100 matches 108
// but not 109.
inline bool Near(Color32 a, Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline void ExpectRect(Rect actual, Rect expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace eng::testing
