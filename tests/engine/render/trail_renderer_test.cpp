/*
 * Tests the trail that a moving object leaves, by moving it frame by frame and reading pixels
 * along its path. The first test goes through fading, width, expiry and tint on one trail, so its
 * steps depend on their order; the second creates components by name from a registry.
 */
#include <gtest/gtest.h>

#include "engine/render/render_components.h"
#include "engine/render/render_fixture.h"
#include "engine/render/trail_renderer.h"

namespace eng::testing {
namespace {

class TrailRendererTest : public RenderFixture {};

TEST_F(TrailRendererTest, LeavesATrailThatFadesTowardsItsOldEndAndVanishesWhenStill) {
    Color32 background = Hex("#203040");
    Color32 yellow = Hex("#FFD23F");
    MakeCamera(background.ToColor());
    auto mover = Make("Mover", {-2, 0});
    auto trail = mover->AddComponent<TrailRenderer>();
    trail->SetTime(1);
    trail->SetWidth(0.2f);
    trail->SetWidthMultiplier(2);
    trail->SetColors(yellow.ToColor(), yellow.ToColor().WithAlpha(0));
    // Across the view in half a second.
    for (int i = 0; i <= 30; ++i) {
        // Goes from x = -2 to 2 in 30 equal steps, so x = 0 was passed 15 frames before the
        // picture is taken.
        mover->GetTransform().SetPosition({-2 + 4 * static_cast<float>(i) / 30, 0});
        Frame();
    }
    Image moving = graphics->ReadScreen();
    Color32 head = PixelAt(moving, {1.8f, 0});
    Color32 middle = PixelAt(moving, {0, 0});
    Color32 tail = PixelAt(moving, {-1.8f, 0});
    EXPECT_TRUE(Near(head, yellow, 16));
    EXPECT_GT(ChannelDistance(middle, yellow), 20);  // about a quarter of its life gone: fainter
    EXPECT_GT(ChannelDistance(tail, yellow), ChannelDistance(middle, yellow) + 20);
    EXPECT_TRUE(Near(PixelAt(moving, {0, 0.25f}), background));  // 0.4 wide: nothing a quarter up
    // Inside the half width of 0.2 * 2 / 2 = 0.2, the colour matches the centre line: the fade
    // runs along the trail, not across it.
    EXPECT_TRUE(Near(PixelAt(moving, {0, 0.15f}), middle, 16));

    // Still for longer than the trail's time: every point falls away and nothing is drawn.
    for (int i = 0; i < 65; ++i) {
        Frame();
    }
    EXPECT_TRUE(trail->Points().size() <= 1u);
    Image still = graphics->ReadScreen();
    for (Vec2 at : {Vec2{-1.8f, 0}, Vec2{0, 0}, Vec2{1.5f, 0}}) {
        EXPECT_TRUE(Near(PixelAt(still, at), background)) << at.x;
    }

    // A tint fades the whole trail.
    trail->SetColor(Color{1, 1, 1, 0});
    // Two positions with a frame after each lay a fresh piece across x = 0, which would show there
    // if the tint's zero alpha didn't hide it.
    mover->GetTransform().SetPosition({-1, 0});
    Frame();
    mover->GetTransform().SetPosition({1, 0});
    Frame();
    EXPECT_TRUE(Near(PixelAt(graphics->ReadScreen(), {0, 0}), background));
}

TEST_F(TrailRendererTest, IsAuthoredByItsClassName) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    for (const char* name : {"TrailRenderer", "SplineShape", "ParticleSystem", "Animator"}) {
        EXPECT_TRUE(registry.Has(name)) << name;
    }
    auto created = registry.Create("TrailRenderer");
    // The cast gives null unless the created component also implements IColorTarget.
    EXPECT_NE(dynamic_cast<IColorTarget*>(created.get()), nullptr);
}

}  // namespace
}  // namespace eng::testing
