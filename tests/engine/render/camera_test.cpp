/*
 * Checks camera conversions between screen, viewport and world, and the choice of the main camera.
 * Screen and viewport coordinates run downwards from the top-left of the game area while world y
 * runs upwards, so many expected values flip the sign of y. One camera is reused across window
 * sizes, which also shows that it follows a resize.
 */
#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"

namespace eng::testing {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, ConversionsRoundTripAndFrameTheGameAreaAtEveryWindowShape) {
    struct Case {
        int width;
        int height;
        Rect area;
    };
    // At 1920 by 1080 the game's 540:960 shape allows a width of 607.5, about 608, and the
    // remaining 1312 pixels split into bars of 656. The comparison allows one pixel for rounding.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the game's own shape
        {1920, 1080, {656, 0, 608, 1080}},  // wide: bars left and right
        {1080, 2400, {0, 0, 1080, 2400}},   // a tall phone: filled
        {400, 1000, {0, 33, 400, 933}},     // taller than the tallest shape: bars above and below
        {1081, 1921, {0, 0, 1081, 1921}},   // odd sizes keep whole-pixel corners
    };
    auto camera = MakeCamera({}, 8, {3, -2});
    for (const Case& c : cases) {
        display->SetSize(c.width, c.height);
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Rect area = display->GameArea();
        EXPECT_NEAR(area.x, c.area.x, 1);
        EXPECT_NEAR(area.y, c.area.y, 1);
        EXPECT_NEAR(area.width, c.area.width, 1);
        EXPECT_NEAR(area.height, c.area.height, 1);
        EXPECT_NEAR(camera->Aspect(), area.width / area.height, 0.01f);

        ExpectNear(camera->ScreenToWorld({area.width / 2, area.height / 2}), {3, -2});
        // Screen coordinates start at the game area's corner, not the window's, so (0, 0) is the
        // view's top-left even with bars. Its y is -2 + 8 = 6.
        ExpectNear(camera->ScreenToWorld({0, 0}), {3 - 8 * camera->Aspect(), 6});  // top-left
        ExpectNear(camera->ScreenToWorld({area.width, area.height}), {3 + 8 * camera->Aspect(), -10});
        for (Vec2 world : {Vec2{0, 0}, Vec2{-4.5f, 7.25f}, Vec2{100, -50}}) {
            // Float error grows with distance from the origin, so the tolerance does too.
            ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(world)), world, 1e-3f * (1 + world.Length()));
        }
        ExpectNear(camera->ViewportToWorld({0.5f, 0.5f}), {3, -2});
        ExpectNear(camera->WorldToViewport({3, 6}), {0.5f, 0});
        // The size 8 is half the view's height, so 16 units fill the area: 960 pixels give 60 per
        // unit.
        EXPECT_NEAR(camera->PixelsPerUnit(), area.height / 16, 1e-3f);
    }
}

TEST_F(CameraTest, TurnedCamerasAndTargetTexturesConvertToo) {
    auto camera = MakeCamera({}, 5);
    camera->GetTransform().SetRotation(90);
    // Turned a quarter to the left, the view's top points to the world's -x.
    Vec2 top = camera->ViewportToWorld({0.5f, 0});
    ExpectNear(top, {-5, 0});
    ExpectNear(camera->ScreenToWorld(camera->WorldToScreen({1, 2})), {1, 2});

    camera->GetTransform().SetRotation(0);
    camera->SetTargetTexture(RenderTexture::Create(*display, 200, 100));
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 200, 100}));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    // A 200 by 100 target doubles the half height of 5 to a half width of 10, which puts the
    // top-right pixel corner at (10, 5).
    ExpectNear(camera->ScreenToWorld({200, 0}), {10, 5});
    Rect visible = camera->VisibleWorldRect();
    EXPECT_NEAR(visible.width, 20, 1e-3f);
    EXPECT_NEAR(visible.height, 10, 1e-3f);
}

// The offscreen camera has the lowest depth of all, yet it is passed over because it draws to a
// texture. A tag outranks depth, but only while its camera is enabled.
TEST_F(CameraTest, TheMainCameraIsTheTaggedOneOrElseTheLowestScreenCamera) {
    EXPECT_FALSE(graphics->MainCamera());
    auto far = MakeCamera({});
    far->SetDepth(5);
    auto near = MakeCamera({});
    near->SetDepth(-1);
    auto offscreen = MakeCamera({});
    offscreen->SetDepth(-10);
    offscreen->SetTargetTexture(RenderTexture::Create(*display, 8, 8));
    EXPECT_EQ(graphics->MainCamera().Get(), near.Get());
    far->Object().SetTag("MainCamera");
    EXPECT_EQ(graphics->MainCamera().Get(), far.Get());
    far->SetEnabled(false);
    EXPECT_EQ(graphics->MainCamera().Get(), near.Get());
}

}  // namespace
}  // namespace eng::testing
