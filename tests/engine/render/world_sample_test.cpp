/*
 * Builds one scene from terrain, particles, an animated figure and a trail, runs it for 40 frames
 * and saves the picture. The SVG constants supply the sprites, and Part hangs them under a parent
 * to form the cat. Because the result is meant for the eye, the checks are loose: soil, sky, the
 * cat's height and a count of coloured samples.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/spline_shape.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace eng::testing {
namespace {

const char* kSoil = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                    R"(<rect width="100" height="100" fill="#A8744A"/>)"
                    R"(<circle cx="25" cy="30" r="7" fill="#8E5F3B"/><circle cx="75" cy="70" r="9" fill="#8E5F3B"/>)"
                    R"(<circle cx="70" cy="20" r="4" fill="#BD8A5E"/></svg>)";
const char* kGrass = R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="30">)"
                     R"(<rect width="90" height="30" rx="0" fill="#6CC24A"/>)"
                     R"(<rect y="22" width="90" height="8" fill="#4E9A34"/>)"
                     R"(<rect y="3" width="90" height="4" fill="#9BDB7B"/>)"
                     R"(<rect y="28" width="90" height="2" fill="#4A3228"/></svg>)";
const char* kBall = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                    R"(<circle cx="50" cy="50" r="46" fill="#F6A04D" stroke="#4A3228" stroke-width="5"/></svg>)";
const char* kEye = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                   R"(<circle cx="10" cy="10" r="8" fill="#33364D"/></svg>)";

class WorldSampleTest : public RenderFixture {
protected:
    // Makes a child whose position is relative to parent. A higher ppu makes the same picture
    // smaller: the 100 pixel ball is about 0.45 units wide at 220 and 0.71 at 140. The name
    // matters too, since animation tracks find their target by it.
    Ref<SpriteRenderer> Part(const std::string& name, GameObject* parent, Vec2 at, const char* svg, float ppu) {
        auto object = engine->GetWorld().CreateObject(name, *scene, parent);
        object->GetTransform().SetLocalPosition(at);
        auto renderer = object->AddComponent<SpriteRenderer>();
        SpriteSettings settings;
        settings.pixelsPerUnit = ppu;
        renderer->SetSprite(Sprite::FromSvg(*display, svg, settings));
        return renderer;
    }
};

/// Terrain with a textured fill and a grass edge, a burst of confetti, a bouncing cat of parts and a trail:
/// the picture is saved beside the test's files for a look.
TEST_F(WorldSampleTest, TerrainConfettiAndABouncingCatDrawTogether) {
    Color32 sky = Hex("#9ED8F0");
    MakeCamera(sky.ToColor());

    auto profile = std::make_shared<SplineShapeProfile>();
    profile->fillSprite = Sprite::FromSvg(*display, kSoil, {});
    SpriteSettings grass;
    grass.pixelsPerUnit = 300;
    profile->edgeSprite = Sprite::FromSvg(*display, kGrass, grass);
    profile->edgeWidth = 0.3f;
    profile->edgeOffset = 0.3f;
    auto terrain = Make("Terrain")->AddComponent<SplineShape>();
    for (Vec2 p : {Vec2{-3.4f, -6}, Vec2{-3.4f, -2.2f}, Vec2{-1.6f, -1.3f}, Vec2{0.2f, -2.4f}, Vec2{1.8f, -1.6f},
                   Vec2{3.4f, -2.6f}, Vec2{3.4f, -6}}) {
        terrain->InsertPointAt(terrain->PointCount(), p);
    }
    // Only the three inner points of the surface are smoothed into hills and a dip; the others
    // stay corners, so the sides and the bottom are straight.
    for (int i = 2; i <= 4; ++i) {
        terrain->SetTangentMode(i, TangentMode::Continuous);
    }
    terrain->SetProfile(profile);

    auto confetti = Make("Confetti", {0.5f, 1.5f})->AddComponent<ParticleSystem>();
    // Stopped while it is being set up, so that the frame before Play() doesn't set off the burst.
    confetti->Stop();
    confetti->SetLooping(false);
    confetti->SetRateOverTime(0);
    // With a rate of 0 and no looping, the 120 particles at time 0 are all there is. They live 2
    // to 3 seconds, longer than the 40 frames drawn, so none has expired when the picture is
    // taken.
    confetti->SetBursts({{0, 120}});
    confetti->SetAngle(50);
    confetti->SetRadius(0.2f);
    confetti->SetStartSpeed({3, 7});
    confetti->SetStartSize({0.09f, 0.15f});
    confetti->SetStartRotation({0, 360});
    confetti->SetRotationSpeed({-400, 400});
    confetti->SetStartLifetime({2, 3});
    confetti->SetGravityModifier(0.5f);
    confetti->SetDrag(1.2f);
    confetti->SetStartColors({ColorOf("#FFD23F"), ColorOf("#EF5B5B"), ColorOf("#4FB3E8"), ColorOf("#6CC24A"),
                              ColorOf("#B388EB"), ColorOf("#FFA62B")});
    confetti->SetSortingOrder(5);

    auto cat = Make("Cat", {-1.6f, -0.55f});
    auto body = Part("Body", cat.get(), {0, 0}, kBall, 220);
    auto head = Part("Head", cat.get(), {0.05f, 0.55f}, kBall, 140);
    // The eyes are children of the head, so they move with it and their offsets count from its
    // centre.
    Part("Eye", &head->Object(), {-0.15f, 0.05f}, kEye, 200);
    Part("Eye2", &head->Object(), {0.2f, 0.05f}, kEye, 200);
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = true;
    // The empty path means the animator's own object, so the hop carries all the parts along. Its
    // first key equals the cat's starting position, which avoids a jump at the start.
    AnimationTrack hop{"", AnimatedProperty::Position, {}};
    hop.keys = {{0, 0, {-1.6f, -0.55f}, {}, {}, Ease::OutQuad},
                {0.4f, 0, {-1.6f, 0.35f}, {}, {}, Ease::InQuad},
                {0.8f, 0, {-1.6f, -0.55f}, {}, {}, Ease::Linear}};
    // Moves the child named "Body" alone: squashed at take-off and back to full size after 0.15
    // seconds. The last key at 0.8 makes this track as long as the hop, so both loop together.
    AnimationTrack squash{"Body", AnimatedProperty::Scale, {}};
    squash.keys = {{0, 0, {1.15f, 0.85f}, {}, {}, Ease::OutQuad},
                   {0.15f, 0, {1, 1}, {}, {}, Ease::Linear},
                   {0.8f, 0, {1, 1}, {}, {}, Ease::Linear}};
    // The tracks are copied into the clip here, so later changes to hop or squash would not reach
    // it. Prepare follows once they are in place, before the animator gets the clip.
    clip->tracks = {hop, squash};
    clip->Prepare("bounce: ");
    auto animator = cat->AddComponent<Animator>();
    animator->AddState("bounce", clip);

    auto comet = Make("Comet", {2.2f, 3});
    comet->AddComponent<TrailRenderer>()->SetColors(ColorOf("#FFFFFF"), ColorOf("#FFD23F").WithAlpha(0));
    comet->GetComponent<TrailRenderer>()->SetWidth(0.12f);

    Frame();
    // Read after a first frame, so that the height check at the end compares two animated
    // positions.
    Vec2 rest = cat->GetTransform().Position();
    confetti->Play();
    for (int i = 0; i < 40; ++i) {
        float t = static_cast<float>(i) / 40;
        // The sine runs over nearly 3 radians, about half a wave, so the comet draws a single arch
        // to the left, 0.6 high.
        comet->GetTransform().SetPosition({2.2f - 1.6f * t, 3 + std::sin(t * 3) * 0.6f});
        Frame();
    }
    Image screen = graphics->ReadScreen();
    auto path = std::filesystem::path(::testing::TempDir()) / "world-sample.png";
    screen.SavePng(path);
    std::printf("sample picture: %s\n", path.string().c_str());

    EXPECT_FALSE(Near(PixelAt(screen, {0, -4}), sky, 40));       // soil below the grass
    EXPECT_TRUE(Near(PixelAt(screen, {-2.5f, 4.2f}), sky));      // clear sky
    // At 60 frames a second, 40 frames are about 0.67 seconds: past the top of the hop at 0.4 and
    // not yet down at 0.8. A longer loop above could catch the cat on the ground.
    EXPECT_GT(cat->GetTransform().Position().y, rest.y + 0.3f);  // in the air
    int coloured = 0;
    // Samples a grid with a step of 0.05, about 10,000 points. A particle 0.09 to 0.15 wide can
    // count several times, so the total measures covered area, not the number of particles.
    for (float x = -2.5f; x <= 2.5f; x += 0.05f) {
        for (float y = -1; y <= 4; y += 0.05f) {
            coloured += ChannelDistance(PixelAt(screen, {x, y}), sky) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 100);  // confetti, the cat and the trail over the sky
    EXPECT_EQ(engine->ErrorCount(), 0);
}

}  // namespace
}  // namespace eng::testing
