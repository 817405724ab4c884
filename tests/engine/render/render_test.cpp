/*
 * Draws small scenes without a window and judges them by the pixels read back, with separate tests
 * for image files, content loading, described fields and display errors. A drawing test sets up a
 * camera and shapes through the fixture, runs a frame, reads the screen and compares colours at
 * points worked out from the world geometry. Most such tests use a 540 by 960 window and an
 * orthographic size of 5, so 960 pixels cover 10 units and one unit is 96 pixels. Edges are judged
 * by counting blended pixels against the edge's length, and gaps by counting samples of the wrong
 * colour.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/render_fixture.h"
#include "engine/render/spline_shape.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace eng::testing {
namespace {

const char* kCircleSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         R"(<circle cx="50" cy="50" r="48" fill="#EF5B5B"/></svg>)";

/// Pixels within a rectangle that are neither colour: the soft edge between them. An edge drawn smooth and
/// sharp has about one such pixel per pixel of its length; a hard edge has almost none and a blurred one many.
int BlendedPixels(const Image& image, Rect area, Color32 a, Color32 b) {
    int blended = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            Color32 pixel = image.At(x, y);
            // A pixel counts only if it differs from both colours by more than 10 in some channel,
            // so slight rounding within a plain area is not taken for an edge.
            blended += !Near(pixel, a, 10) && !Near(pixel, b, 10) ? 1 : 0;
        }
    }
    return blended;
}

/// The screen rectangle around a world rectangle, a few pixels larger.
Rect ScreenBox(const Camera& camera, Vec2 low, Vec2 high) {
    // World y points up and screen y down, so the lower corner has the larger screen y; hence min
    // and fabs below. The game area's offset is not added, so the box fits the image only where
    // that area starts at (0, 0).
    Vec2 a = camera.WorldToScreen(low);
    Vec2 b = camera.WorldToScreen(high);
    // The margin is 4 pixels on every side, to take in soft pixels just outside the shape. One
    // unit square at 96 pixels a unit gives a box of 104 by 104.
    return {std::min(a.x, b.x) - 4, std::min(a.y, b.y) - 4, std::fabs(a.x - b.x) + 8, std::fabs(a.y - b.y) + 8};
}

class RenderTest : public RenderFixture {
protected:
    // The shared pointer from Make is let go here, so the tests rely on the world to keep the
    // object until Destroy. The returned reference leads back to it through Object().
    Ref<SpriteRenderer> AddSprite(const std::string& svg, Vec2 position, SpriteSettings settings = {}) {
        auto renderer = Make("Sprite", position)->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::FromSvg(*display, svg, settings));
        return renderer;
    }
    Ref<LineRenderer> AddLine(std::vector<Vec2> points, float width, Color color, bool loop = false) {
        auto line = Make("Line")->AddComponent<LineRenderer>();
        line->SetPositions(points);
        line->SetWidth(width);
        line->SetColor(color);
        line->SetLoop(loop);
        return line;
    }
};

TEST_F(RenderTest, SpriteAndLineDrawTheirColoursWithSoftEdges) {
    Color32 background = Hex("#203040");
    Color32 red = Hex("#EF5B5B");
    Color32 yellow = Hex("#FFD23F");
    MakeCamera(background.ToColor());
    AddSprite(kCircleSvg, {-2, 2});
    // The centre falls at row 480 + 2.1 * 96 = 681.6 and the edges at about 656.2 and 707.0, so
    // neither edge can be drawn exactly by whole pixels.
    AddLine({{-2, -2.1f}, {2, -2.1f}}, 0.53f, yellow.ToColor());  // edges between pixel rows
    Frame();
    Image screen = graphics->ReadScreen();

    EXPECT_TRUE(Near(PixelAt(screen, {-2, 2}), red));
    EXPECT_TRUE(Near(PixelAt(screen, {2, 2}), background));
    EXPECT_TRUE(Near(PixelAt(screen, {0, -2.1f}), yellow));
    EXPECT_TRUE(Near(PixelAt(screen, {0, -2.5f}), background));
    // The cap is a half circle of radius 0.265 about (-2, -2.1). This point is 0.2 from its centre
    // and so inside. The next one is about 0.32 away and outside, though a square cap would cover
    // it.
    EXPECT_TRUE(Near(PixelAt(screen, {-2.2f, -2.1f}), yellow));       // under the round cap
    EXPECT_TRUE(Near(PixelAt(screen, {-2.2f, -1.85f}), background));  // beside the cap's corner

    // Smooth and sharp edges: about one blended pixel per pixel of edge length.
    const Camera& camera = *graphics->MainCamera();
    // The circle's radius is 48 of 100 pixels, or 0.48 units, so its edge is about 290 pixels
    // long. The count may then lie between about 145 and 579.
    float perimeter = 2 * 3.14159f * 0.48f * camera.PixelsPerUnit();
    int circleEdge = BlendedPixels(screen, ScreenBox(camera, {-2.5f, 1.5f}, {-1.5f, 2.5f}), red, background);
    EXPECT_GT(circleEdge, perimeter * 0.5f);
    EXPECT_LT(circleEdge, perimeter * 2.f);
    // Two long sides of 4 units at 96 pixels make 768. The box below spans only x from -1.5 to
    // 1.5, which keeps the round caps out and leaves 576, so the count may lie between 288 and
    // 1152.
    float lineEdgeLength = 2 * 4 * camera.PixelsPerUnit();
    int lineEdge = BlendedPixels(screen, ScreenBox(camera, {-1.5f, -2.5f}, {1.5f, -1.7f}), yellow, background);
    EXPECT_GT(lineEdge, lineEdgeLength * 0.75f * 0.5f);  // the box holds three quarters of the line
    EXPECT_LT(lineEdge, lineEdgeLength * 0.75f * 2.f);
}

TEST_F(RenderTest, AWiderWindowShowsTheGameAreaCentredAndTheRestFilled) {
    display->SetSize(1920, 1080);
    graphics->SetLetterboxColor(ColorOf("#4FB3E8"));
    MakeCamera(ColorOf("#FFF6E3"));
    Frame();
    Image screen = graphics->ReadScreen();
    EXPECT_EQ(screen.Width(), 1920);
    // A height of 1080 at the shape 540 to 960 gives a width of 607.5, here 608, and (1920 - 608)
    // / 2 = 656 is left on either side.
    EXPECT_EQ(display->GameArea(), (Rect{656, 0, 608, 1080}));
    EXPECT_TRUE(Near(screen.At(100, 540), Hex("#4FB3E8")));
    EXPECT_TRUE(Near(screen.At(1800, 540), Hex("#4FB3E8")));
    EXPECT_TRUE(Near(screen.At(960, 540), Hex("#FFF6E3")));
    // One pixel inside the area's left edge at 656, so an area placed slightly too far right would
    // show the letterbox colour here.
    EXPECT_TRUE(Near(screen.At(657, 2), Hex("#FFF6E3")));
}

TEST_F(RenderTest, SvgIsRasterisedAtTheScaleItIsDrawnAtAndStaysCrisp) {
    auto sprite = Sprite::FromSvg(*display, kCircleSvg, {});
    EXPECT_EQ(sprite->PixelSize(), (Vec2{100, 100}));
    EXPECT_EQ(sprite->Size(), (Vec2{1, 1}));
    auto natural = sprite->TextureFor(1);
    auto doubled = sprite->TextureFor(2);
    EXPECT_EQ(natural->Width(), 100);
    EXPECT_EQ(doubled->Width(), 200);
    // This compares the textures themselves and not their sizes: 1.9 has to return the one already
    // made for 2, not a second one like it.
    EXPECT_EQ(sprite->TextureFor(1.9f), doubled);  // within a step: the same raster
    EXPECT_EQ(sprite->TextureFor(1), natural);
    EXPECT_GE(sprite->TextureFor(1.1f)->Width(), 110);  // never drawn magnified
    EXPECT_LE(sprite->CachedRasterCount(), 4u);

    // Drawn at two window sizes, the edge stays a pixel or two wide.
    Color32 red = Hex("#EF5B5B");
    Color32 background = Hex("#203040");
    MakeCamera(background.ToColor());
    auto renderer = Make("Sprite")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    // The same sprite is drawn at 96 and then at 192 pixels a unit. The raster made for the first
    // size, stretched to the second, would blur the edge and raise the count, while the limits
    // only double along with the perimeter, from about 290 to 579 pixels.
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        display->SetSize(width, height);
        Frame();
        Image screen = graphics->ReadScreen();
        const Camera& camera = *graphics->MainCamera();
        float perimeter = 2 * 3.14159f * 0.48f * camera.PixelsPerUnit();
        int edge = BlendedPixels(screen, ScreenBox(camera, {-0.5f, -0.5f}, {0.5f, 0.5f}), red, background);
        EXPECT_GT(edge, perimeter * 0.5f) << width;
        EXPECT_LT(edge, perimeter * 2.f) << width;
        EXPECT_TRUE(Near(PixelAt(screen, {0.45f, 0}), red)) << width;
    }
}

TEST_F(RenderTest, ADashedRingIsDrawnAsItsDashesAtEverySize) {
    // A dashed outline is drawn dash by dash at whatever size it is pictured: the hole inside stays clear (no bar
    // across it from the dash that closes the ring) and the ring is about as much dash as the pattern says. Four
    // rings a picture, each pictured at a size of its own.
    Color32 night = Hex("#203040");
    Color32 dash = Hex("#E6D9F7");
    MakeCamera(night.ToColor());
    // A ring reaches 1.3 units from its centre, so neighbours stay 0.1 units apart sideways and
    // the outer sides end at 2.65, within the 2.8125 units visible on either side of the camera.
    const Vec2 places[4] = {{-1.35f, 1.5f}, {1.35f, 1.5f}, {-1.35f, -1.5f}, {1.35f, -1.5f}};
    // The circle's radius is 94 of the 100 viewBox units between centre and side, and that side
    // lies 1.3 world units out, which gives 1.222.
    constexpr float kRadius = 1.3f * 0.94f;  // in world units: each ring is drawn 2.6 units across
    int stray = 0;
    int wrongDashes = 0;
    for (int frame = 0; frame < 12; ++frame) {
        std::vector<Ref<SpriteRenderer>> rings;
        for (int k = 0; k < 4; ++k) {
            // Over the 48 rings the size runs from 160 to 301 in steps of 3, so no two rings share
            // a size.
            int size = 160 + 3 * (frame * 4 + k);
            auto ring = AddSprite(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}")"
                                              R"( viewBox="-100 -100 200 200"><circle cx="0" cy="0" r="94")"
                                              R"( fill="none" stroke="#E6D9F7" stroke-width="4")"
                                              R"( stroke-dasharray="22 14"/></svg>)",
                                              size),
                                  places[k]);
            // At 100 pixels to the unit a picture of 160 is 1.6 units across, and a scale of 260 /
            // 160 = 1.625 makes it 2.6. The rings thus look alike on screen while their own pixel
            // sizes differ.
            float scale = 260.f / static_cast<float>(size);
            ring->GetTransform().SetLocalScale({scale, scale});
            rings.push_back(ring);
        }
        Frame();
        Image screen = graphics->ReadScreen();
        for (Vec2 centre : places) {
            // The samples are 0.03 units, or about 2.9 pixels, apart. Only those within 0.8 of the
            // radius count (0.64 is 0.8 squared), which stays well clear of the dashes.
            for (float y = -0.8f * kRadius; y <= 0.8f * kRadius; y += 0.03f) {
                for (float x = -0.8f * kRadius; x <= 0.8f * kRadius; x += 0.03f) {
                    bool inside = x * x + y * y < 0.64f * kRadius * kRadius;
                    stray += inside && !Near(PixelAt(screen, centre + Vec2{x, y}), night) ? 1 : 0;
                }
            }
            int onDash = 0;
            constexpr int kSamples = 720;
            for (int i = 0; i < kSamples; ++i) {
                float angle = static_cast<float>(i) * 2 * 3.14159265f / kSamples;
                Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle)} * kRadius;
                // The stroke is 4 of 200 viewBox units, about 5 pixels on screen, so a sample may
                // touch a soft edge; hence the wide tolerance of 40.
                onDash += Near(PixelAt(screen, at), dash, 40) ? 1 : 0;
            }
            float share = static_cast<float>(onDash) / kSamples;  // 22 of every 36
            // The expected share is 22 / 36, about 0.61. The bounds leave room for soft dash ends
            // and for the pattern being cut where the ring closes, yet a solid ring, near 1, or a
            // missing one, at 0, still fails.
            wrongDashes += share > 0.45f && share < 0.75f ? 0 : 1;
        }
        // Rings left in place would lie under the next picture's at the same four places, and
        // their dashes would show through its gaps.
        for (auto& ring : rings) {
            engine->GetWorld().Destroy(ring->Object());
        }
    }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(wrongDashes, 0);
}

TEST_F(RenderTest, ASpriteLargerThanTheScreenIsDrawnWhole) {
    // A sky with a sun, the size of a level's, on a tall phone: the sun is round where it belongs, and no wedge of
    // the picture is left out or shifted.
    Color32 sky = Hex("#86CBEF");
    Color32 sun = Hex("#FFE48A");
    // Half the view is 8.889 units high, so the 1080 pixels of width, set below, show 10 units,
    // just as wide as the picture, at 108 pixels a unit. Magenta appears nowhere in the picture,
    // so a missing piece stands out.
    MakeCamera(Hex("#FF00FF").ToColor(), 5 * 1920.f / 1080.f);
    // At 100 pixels to the unit, with the pivot in the top left corner, the picture spans x from
    // -5 to 5 and y from 12 down to -12. The view is only about 17.8 units high, so the picture
    // runs past it at top and bottom.
    AddSprite(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 2400">)"
              R"(<rect width="1000" height="2400" fill="#86CBEF"/><circle cx="770" cy="600" r="70" fill="#FFE48A"/>)"
              R"(</svg>)",
              {-5, 12}, {100, {0, 1}, {}});
    display->SetSize(1080, 1920);
    Frame();
    Image screen = graphics->ReadScreen();
    const Camera& camera = *graphics->MainCamera();
    // That is -5 + 770 / 100 = 2.7 and 12 - 600 / 100 = 6.
    Vec2 centre{2.7f, 6};  // (770, 600) of the picture
    int wrong = 0;
    for (int step = 0; step < 24; ++step) {
        float angle = static_cast<float>(step) * 3.14159265f / 12;
        Vec2 towards{std::cos(angle), std::sin(angle)};
        // The sun's radius is 0.7 units, so in all 24 directions the first point lies just inside
        // it and the second just outside. A sun that is squashed or shifted by more than 0.15
        // units misses some of them.
        for (auto [radius, want] : {std::pair{0.55f, sun}, std::pair{0.85f, sky}}) {
            Vec2 at = camera.WorldToScreen(centre + towards * radius);
            wrong += Near(screen.At(static_cast<int>(at.x), static_cast<int>(at.y)), want) ? 0 : 1;
        }
    }
    for (int y = 0; y < screen.Height(); y += 97) {
        wrong += Near(screen.At(screen.Width() - 1, y), sky, 40) ? 0 : 1;  // the right edge: no seam
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderTest, UprightQuadsAreDrawnAsTheirTrianglesWithNoGapOrPlainFill) {
    // A ground fill is laid as tiles, each an upright quad of two triangles; rounding leaves some of their edges a
    // hair off whole pixels (54.0000153 to 162). Plain and textured, every pixel along the row is the tile's. A
    // strip that starts a new tile just before its end shows a sliver of the texture, a pixel wide and less than
    // a texel of it: tinted white, it still shows the texture, not white. A strip on the texture's bottom edge
    // shows the bottom row.
    Color32 sky = Hex("#FF00FF");
    Color32 soil = Hex("#C68A57");
    Color32 white{255, 255, 255, 255};
    MakeCamera(sky.ToColor());
    Color32 grass = Hex("#6CC24A");
    Image tile(120, 36, soil);
    for (int x = 0; x < tile.Width(); ++x) {
        tile.Set(x, tile.Height() - 1, grass);  // the bottom row, as a feathered edge beneath a strip repeats
    }
    auto texture = Texture::FromImage(*display, tile);
    // Each inner number is the right edge of one quad and the left edge of the next, so a column
    // lost or gained by rounding would show at the seam.
    const float edges[] = {54.0000153f, 162, 270.0000153f, 377.99998f, 486};
    // Each quad as a ground fill gives it: top-left, top-right, bottom-right, bottom-left, cut along the diagonal
    // from the top-left.
    auto addQuad = [&](DrawList& screen, Rect area, Rect uv, std::shared_ptr<const Texture> image, Color32 tint) {
        const Vertex corners[4] = {
            {{area.x, area.y}, tint, {uv.x, uv.y}},
            {{area.x + area.width, area.y}, tint, {uv.x + uv.width, uv.y}},
            {{area.x + area.width, area.y + area.height}, tint, {uv.x + uv.width, uv.y + uv.height}},
            {{area.x, area.y + area.height}, tint, {uv.x, uv.y + uv.height}}};
        // Both triangles share corners 0 and 2 and wind the same way round.
        const int indices[6] = {2, 1, 0, 2, 0, 3};
        screen.AddTriangles({}, std::move(image), corners, indices);
    };
    // The lambda refers to the locals above and is called while the frame is drawn, so they have
    // to outlive the Frame call below.
    auto source = graphics->AddScreenSource([&](DrawList& screen) {
        for (size_t i = 0; i + 1 < std::size(edges); ++i) {
            for (auto [top, bottom, textured] :
                 {std::tuple{100.f, 207.99998f, true}, std::tuple{300.00002f, 408.f, false}}) {
                // White leaves the texture's own colours as they are; without a texture the tint
                // itself is the fill.
                addQuad(screen, {edges[i], top, edges[i + 1] - edges[i], bottom - top}, {0, 0, 1, 1},
                        textured ? texture : nullptr, textured ? white : soil);
            }
        }
        // 0.0073 of the texture's 120 columns is about 0.88 of a texel, drawn over the single
        // pixel column at x = 501.
        addQuad(screen, {501, 737, 1, 32}, {0, 0, 0.0073f, 1}, texture, white);
        // The uv rectangle has no height and sits at v = 1, so the strip reads the same texture
        // row at its top and bottom.
        addQuad(screen, {100, 600, 200, 2}, {0, 1, 1, 0}, texture, white);  // all on the texture's bottom edge
    });
    Frame();
    Image screen = graphics->ReadScreen();
    int gaps = 0;
    for (int x = 55; x < 486; ++x) {
        for (int y : {102, 150, 205, 303, 350, 405}) {
            gaps += Near(screen.At(x, y), soil) ? 0 : 1;
        }
    }
    // This goes down one column across both rows of tiles. The band between them has to stay
    // background, so a tile that runs past its end counts as an error just as a gap does.
    for (int y = 102; y < 406; ++y) {
        if (std::abs(y - 208) > 2 && std::abs(y - 300) > 2) {  // away from the rows' own edges
            gaps += Near(screen.At(200, y), y < 208 || y >= 300 ? soil : sky) ? 0 : 1;
        }
    }
    EXPECT_EQ(gaps, 0);
    for (int y = 738; y < 769; y += 6) {
        EXPECT_TRUE(Near(screen.At(501, y), soil)) << y;
    }
    int offEdge = 0;
    for (int x = 101; x < 299; ++x) {
        offEdge += Near(screen.At(x, 600), grass) ? 0 : 1;
    }
    EXPECT_EQ(offEdge, 0);
}

TEST_F(RenderTest, LinesThatDoubleBackOrCloseHaveNoGapsAlongTheirPath) {
    Color32 background = Hex("#FFF6E3");
    Color32 ink = Hex("#33364D");
    MakeCamera(background.ToColor());
    // A closed square and a zigzag that turns back on itself, with repeated and near points.
    std::vector<Vec2> square{{-2.5f, 1}, {-0.5f, 1}, {-0.5f, 3}, {-2.5f, 3}};
    // The repeated (2, -1) makes a segment with no length and so no direction, the step after it
    // turns almost straight back, and (1.501, -3) is only a tenth of a pixel from the point before
    // it.
    std::vector<Vec2> zigzag{{-2, -1}, {2, -1}, {2, -1}, {-1.5f, -1.05f}, {1.5f, -3}, {1.501f, -3}, {-2, -3}};
    // A gentle curve of points less than a pixel apart, as a fast finger or a fine shape gives.
    std::vector<Vec2> dense;
    // There are 1501 points over 5 units, about 0.0033 units or a third of a pixel apart.
    for (int i = 0; i <= 1500; ++i) {
        float t = static_cast<float>(i) / 1500.f;
        dense.push_back({-2.5f + 5 * t, -4 + 0.3f * std::sin(t * 6)});
    }
    AddLine(square, 0.2f, ink.ToColor(), true);
    AddLine(zigzag, 0.2f, ink.ToColor());
    AddLine(dense, 0.2f, ink.ToColor());
    Frame();
    Image screen = graphics->ReadScreen();
    auto alongPath = [&](const std::vector<Vec2>& points, bool loop) {
        // A loop has one more segment, from the last point to the first, which the modulo below
        // supplies. An open path must have at least one point, because size() - 1 would wrap round
        // for none.
        size_t segments = loop ? points.size() : points.size() - 1;
        int gaps = 0;
        for (size_t i = 0; i < segments; ++i) {
            Vec2 a = points[i];
            Vec2 b = points[(i + 1) % points.size()];
            // With no fewer than two steps, a repeated point never leads to a division by zero. A
            // side of 2 units gets 800 steps across its 192 pixels, and since both ends are
            // sampled, the joints are tested from either side.
            int samples = std::max(2, static_cast<int>(Distance(a, b) * 400));  // about four a pixel
            for (int k = 0; k <= samples; ++k) {
                gaps += Near(PixelAt(screen, Lerp(a, b, static_cast<float>(k) / static_cast<float>(samples))), ink, 12)
                            ? 0
                            : 1;
            }
        }
        return gaps;
    };
    EXPECT_EQ(alongPath(square, true), 0);
    EXPECT_EQ(alongPath(zigzag, false), 0);
    EXPECT_EQ(alongPath(dense, false), 0);
    EXPECT_TRUE(Near(PixelAt(screen, {-1.5f, 2}), background));  // inside the square
    // The line reaches 0.1 units to either side of its path, so a round turn ends at x = 2.1. A
    // pointed join at so sharp a turn would stick out past this point.
    EXPECT_TRUE(Near(PixelAt(screen, {2.2f, -1}), background));  // beyond the turn's round end
}

TEST_F(RenderTest, DrawingOrderFollowsLayerThenOrderThenDepthThenCreation) {
    // The names run from back to front: the first case below expects Front to cover Default.
    graphics->SetSortingLayers({"Back", "Default", "Front"});
    MakeCamera(ColorOf("#000000"));
    const char* square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         R"(<rect width="100" height="100" fill="#FFFFFF"/></svg>)";
    struct Case {
        const char* name;
        std::string layerA;
        int orderA;
        float zA;
        std::string layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    // In the first three cases a has to win although it is made first, so creation order alone
    // would fail them. The first case also sets the orders against the layers, -5 in Front against
    // 5 in Default.
    const Case cases[] = {
        {"layer beats order", "Front", -5, 0, "Default", 5, 0, true},
        {"order within a layer", "Default", 2, 0, "Default", 1, 0, true},
        {"nearer z on top", "Default", 0, -1, "Default", 0, 1, true},
        {"later creation on top", "Default", 0, 0, "Default", 0, 0, false},
    };
    for (const Case& c : cases) {
        // Both squares cover the origin, so the pixel there shows the one drawn last. They are
        // white, so that the tint set below is the colour seen.
        auto a = AddSprite(square, {0, 0});
        auto b = AddSprite(square, {0, 0});
        a->SetColor(ColorOf("#FF0000"));
        b->SetColor(ColorOf("#0000FF"));
        a->SetSortingLayer(c.layerA);
        a->SetSortingOrder(c.orderA);
        a->GetTransform().SetZ(c.zA);
        b->SetSortingLayer(c.layerB);
        b->SetSortingOrder(c.orderB);
        b->GetTransform().SetZ(c.zB);
        Frame();
        Color32 top = PixelAt(graphics->ReadScreen(), {0, 0});
        EXPECT_TRUE(Near(top, c.aOnTop ? Hex("#FF0000") : Hex("#0000FF"))) << c.name;
        // If they stayed, the red square in Front from the first case would cover those of the
        // later cases.
        engine->GetWorld().Destroy(a->Object());
        engine->GetWorld().Destroy(b->Object());
        Frame();
    }
}

TEST_F(RenderTest, CullingMaskHidesLayersAndTheScreenListDrawsOnTopWithinItsClip) {
    auto camera = MakeCamera(ColorOf("#000000"));
    // Clears bit 3 and leaves the other bits set, so this camera skips objects on layer 3 only.
    camera->SetCullingMask(~(1 << 3));
    auto hidden = AddLine({{-1, 0}, {1, 0}}, 1, ColorOf("#FFFFFF"));
    hidden->Object().SetLayer(3);
    auto shown = AddLine({{-1, 2}, {1, 2}}, 1, ColorOf("#FFFFFF"));
    // Declared outside the lambda because AddQuad is given its address.
    const Rect clip{0, 0, 270, 960};  // the game area's left half
    auto source = graphics->AddScreenSource([&](DrawList& screen) {
        // These are screen positions with y down, going anticlockwise from the bottom left. The
        // quad is 540 wide but the clip ends at 270, so x = 100 shows green and x = 400 keeps the
        // background.
        const Vec2 corners[4] = {{0, 200}, {540, 200}, {540, 100}, {0, 100}};
        screen.AddQuad({}, nullptr, corners, {0, 0, 1, 1}, Hex("#6CC24A"), &clip);
    });
    Frame();
    Image screen = graphics->ReadScreen();
    EXPECT_TRUE(Near(PixelAt(screen, {0, 0}), Hex("#000000")));
    EXPECT_TRUE(Near(PixelAt(screen, {0, 2}), Hex("#FFFFFF")));
    EXPECT_TRUE(Near(screen.At(100, 150), Hex("#6CC24A")));
    EXPECT_TRUE(Near(screen.At(400, 150), Hex("#000000")));
}

TEST_F(RenderTest, NineSliceKeepsBordersAtTheirOwnSize) {
    const char* framed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         R"(<rect width="100" height="100" fill="#EF5B5B"/>)"
                         R"(<rect x="20" y="20" width="60" height="60" fill="#FFFFFF"/></svg>)";
    MakeCamera(ColorOf("#000000"));
    SpriteSettings settings;
    // At 100 pixels to the unit the border is 0.2 units wide. Stretched along with the picture to
    // a width of 4 it would be 0.8, and the point tested at x = -1.7, which is 0.3 in from the
    // left side, would be red.
    settings.border = {20, 20, 20, 20};
    auto panel = AddSprite(framed, {0, 0}, settings);
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    panel->SetSize({4, 2});
    Frame();
    Image screen = graphics->ReadScreen();
    EXPECT_TRUE(Near(PixelAt(screen, {-1.9f, 0}), Hex("#EF5B5B")));  // inside the 0.2 border
    EXPECT_TRUE(Near(PixelAt(screen, {-1.7f, 0}), Hex("#FFFFFF")));  // past it: the border was not stretched
    EXPECT_TRUE(Near(PixelAt(screen, {1.7f, 0.7f}), Hex("#FFFFFF")));
    EXPECT_TRUE(Near(PixelAt(screen, {1.9f, 0.95f}), Hex("#EF5B5B")));
}

TEST_F(RenderTest, CameraDrawsIntoATextureThatReadsBackAndSurvivesJpegAndPng) {
    auto target = RenderTexture::Create(*display, 256, 256);
    auto camera = MakeCamera(ColorOf("#4FB3E8"));
    camera->SetTargetTexture(target);
    // The camera is off and no frame is run, so the picture comes from the direct call to Render,
    // which has to take in the line added just before it.
    camera->SetEnabled(false);
    AddLine({{-1, 0}, {1, 0}}, 2, ColorOf("#FFD23F"));
    camera->Render();
    Image pixels = target->ReadPixels();
    // The line is 2 of the view's 10 units high, so it covers roughly rows 102 to 154 of 256. The
    // centre lies within it and the corner does not.
    EXPECT_TRUE(Near(pixels.At(128, 128), Hex("#FFD23F")));
    EXPECT_TRUE(Near(pixels.At(5, 5), Hex("#4FB3E8")));

    std::vector<uint8_t> jpeg = pixels.EncodeJpeg(12);
    Image decoded = Image::Decode(jpeg);
    EXPECT_EQ(decoded.Width(), 256);
    EXPECT_EQ(decoded.Height(), 256);
    // JPEG is lossy, and more so at quality 12, so colours may be off by 40. PNG is lossless, so
    // further down its bytes have to match exactly.
    EXPECT_TRUE(Near(decoded.At(128, 128), Hex("#FFD23F"), 40));
    EXPECT_TRUE(Near(decoded.At(5, 5), Hex("#4FB3E8"), 40));
    EXPECT_LT(jpeg.size(), pixels.EncodeJpeg(90).size());

    Image png = Image::Decode(pixels.EncodePng());
    EXPECT_TRUE(std::equal(png.Bytes().begin(), png.Bytes().end(), pixels.Bytes().begin()));
    auto texture = Texture::FromImage(*display, decoded);
    EXPECT_EQ(texture->Width(), 256);

    // Bytes that are no picture have to raise an Error, not give an empty image.
    EXPECT_THROW(Image::Decode(std::vector<uint8_t>{1, 2, 3}), Error);
}

TEST_F(RenderTest, ScreenshotsAreSavedAsPng) {
    MakeCamera(ColorOf("#B388EB"));
    Frame();
    auto file = root / "shot.png";
    graphics->SaveScreenshot(file);
    // Reading the file back from disk tests the writing as well as the size and colour.
    Image shot = Image::Load(file);
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);
    EXPECT_TRUE(Near(shot.At(270, 480), Hex("#B388EB")));
}

TEST_F(RenderTest, SpritesLoadThroughContentWithTheirSettings) {
    // Has to come before the first sprite is loaded. The keys used below carry no extension, so
    // the same form of key leads to an SVG or a PNG.
    RegisterSpriteLoader(*content, *display);
    WriteFile("art/badge.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" data-pixels-per-unit="50" )"
              R"(data-pivot="0.5 0" data-border="1 2 3 4"><rect width="100" height="50" fill="#6CC24A"/></svg>)");
    auto badge = content->Load<Sprite>("art/badge");
    EXPECT_TRUE(badge->IsVector());
    // 100 by 50 pixels at 50 to the unit.
    EXPECT_EQ(badge->Size(), (Vec2{2, 1}));
    EXPECT_EQ(badge->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(badge->Border(), (SpriteBorder{1, 2, 3, 4}));

    // Without a pivot of its own, a picture turns about the origin of its viewBox: here the middle of its base.
    WriteFile("art/part.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -100 100 100">)"
                              R"(<rect x="-50" y="-100" width="100" height="100" fill="#F6A04D"/></svg>)");
    // The viewBox runs from -50 to 50 across and from -100 to 0 down, so its origin is halfway
    // along the bottom edge. Pivots count y from the bottom, which gives (0.5, 0).
    EXPECT_EQ(content->Load<Sprite>("art/part")->Pivot(), (Vec2{0.5f, 0}));

    Image dot(4, 2, Hex("#FFD23F"));
    auto bytes = dot.EncodePng();
    WriteFile("art/dot.png", std::string(bytes.begin(), bytes.end()));
    // For a PNG the settings come from a JSON file beside it with the same base name. Its 4 by 2
    // pixels at 2 to the unit make 2 by 1 units.
    WriteFile("art/dot.sprite.json", R"({"pixelsPerUnit": 2, "pivot": [0, 1]})");
    auto loaded = content->Load<Sprite>("art/dot");
    EXPECT_FALSE(loaded->IsVector());
    EXPECT_EQ(loaded->Size(), (Vec2{2, 1}));
    EXPECT_EQ(loaded->Pivot(), (Vec2{0, 1}));

    WriteFile("art/broken.svg", "not a picture");
    // The file is there, so the error has to come from its text not being a picture.
    EXPECT_THROW((void)content->Load<Sprite>("art/broken"), ContentError);
}

TEST(SvgSizeTest, ThePicturesOwnSizeIsReadFromItsViewBoxAsTheRasteriserDrawsIt) {
    // Every picture of the game, each of which would otherwise be drawn once just to learn its size.
    int seen = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(LV_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra brackets around the first argument keep this line from being read as a
        // function declaration.
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto size = Sprite::ReadSvgSize(svg);
        // ASSERT ends the test here, since the size is dereferenced below.
        ASSERT_TRUE(size) << entry.path();
        // Decoding really draws the picture, so its dimensions are the measure for the size read
        // from the text alone.
        Image drawn = Image::Decode({reinterpret_cast<const uint8_t*>(svg.data()), svg.size()});
        EXPECT_EQ(*size, (Vec2{static_cast<float>(drawn.Width()), static_cast<float>(drawn.Height())})) << entry.path();
        ++seen;
    }
    // Without a least number, the test would pass on a folder that holds no pictures.
    EXPECT_GT(seen, 100);
    // Lengths of their own are left to the rasteriser; a stroke width is no width.
    EXPECT_FALSE(Sprite::ReadSvgSize(R"(<svg width="3cm" viewBox="0 0 10 10">)"));
    // The fraction is dropped, so 12.7 gives 12. Taking stroke-width for a width would put 4 into
    // the result.
    EXPECT_EQ(Sprite::ReadSvgSize(R"(<svg stroke-width="4" viewBox="-5 -5 12.7 30">)"), (Vec2{12, 30}));
    // A viewBox without width gives no size at all, not a size of zero.
    EXPECT_FALSE(Sprite::ReadSvgSize(R"(<svg viewBox="0 0 0 10">)"));
}

TEST_F(RenderTest, RenderComponentsDescribeTheirAuthoredFields) {
    // Passed to Describe, this notes the names of the fields it is told of, in the order they
    // come, and leaves the values untouched.
    struct Names final : Fields {
        std::vector<std::string> seen;
        void Note(std::string_view name) { seen.emplace_back(name); }
        void Value(std::string_view n, bool&) override { Note(n); }
        void Value(std::string_view n, int&) override { Note(n); }
        void Value(std::string_view n, float&) override { Note(n); }
        void Value(std::string_view n, std::string&) override { Note(n); }
        void Value(std::string_view n, Vec2&) override { Note(n); }
        void Value(std::string_view n, Vec3&) override { Note(n); }
        void Value(std::string_view n, Color&) override { Note(n); }
        void Value(std::string_view n, Rect&) override { Note(n); }
        void Enum(std::string_view n, int&, const std::vector<std::pair<int, std::string_view>>&) override { Note(n); }
        void Reference(std::string_view n, RefSlot) override { Note(n); }
        void Asset(std::string_view n, AssetSlot slot) override {
            Note(n);
            // The two asset types used by these components; a field of another type fails with its
            // name in the message.
            EXPECT_TRUE(slot.type == typeid(Sprite) || slot.type == typeid(SplineShapeProfile)) << n;
        }
        void ContentKey(std::string_view n, std::string&) override { Note(n); }
        // Neither notes the name nor accepts the record, so a record itself leaves no entry in
        // seen.
        bool BeginRecord(std::string_view) override { return false; }
        void EndRecord() override {}
        // A list is noted once under its own name. The recorder has no elements to offer, so it
        // returns the largest size_t and not a count.
        size_t BeginList(std::string_view n) override {
            Note(n);
            return static_cast<size_t>(-1);
        }
        void BeginElement(size_t) override {}
        void EndElement() override {}
        void EndList() override {}
    };
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    // The lists are compared as vectors, so order matters as well as spelling: adding, renaming or
    // moving a described field means changing its line here. In those that have them, sortingLayer
    // and sortingOrder come first.
    const std::map<std::string, std::vector<std::string>> expected{
        {"Camera", {"orthographicSize", "backgroundColor", "depth", "cullingMask", "clearBackground"}},
        {"SpriteRenderer", {"sortingLayer", "sortingOrder", "sprite", "color", "flipX", "flipY", "drawMode", "size"}},
        {"LineRenderer",
         {"sortingLayer", "sortingOrder", "positions", "width", "widthMultiplier", "startColor", "endColor",
          "useWorldSpace", "loop"}},
        {"SplineShape",
         {"sortingLayer", "sortingOrder", "points", "openEnded", "profile", "color", "autoUpdateCollider"}},
        {"ParticleSystem",
         {"sortingLayer",
          "sortingOrder",
          "duration",
          "looping",
          "playOnAwake",
          "rateOverTime",
          "bursts",
          "maxParticles",
          "startLifetime",
          "startSpeed",
          "startSize",
          "startRotation",
          "rotationSpeed",
          "startColors",
          "gravityModifier",
          "drag",
          "shape",
          "radius",
          "boxSize",
          "angle",
          "colorOverLifetime",
          "sizeOverLifetime",
          "simulationSpace",
          "sprite",
          "color"}},
        {"TrailRenderer",
         {"sortingLayer", "sortingOrder", "time", "width", "widthMultiplier", "startColor", "endColor",
          "minVertexDistance", "emitting"}},
        {"Animator", {"states", "defaultState", "speed", "unscaledTime"}},
        {"BezierPath", {"points", "closed"}},
        {"SplineVisualizer", {"path", "pointDistance"}},
    };
    // The loop below visits only the types listed above, so a component that is registered but
    // missing from the list would go unnoticed without this check on the number.
    EXPECT_EQ(registry.Names().size(), expected.size());
    for (auto& [type, fields] : expected) {
        // Made anew for each type, or the names would pile up from one component to the next.
        Names names;
        registry.Create(type)->Describe(names);
        EXPECT_EQ(names.seen, fields) << type;
    }
}

TEST(DisplayTest, WithoutADisplayItFailsWithOneClearMessage) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    DisplayOptions options;
    options.headlessFromEnvironment = false;
    try {
        Display display(options);
        // Notes the failure without throwing, so the code below still puts the environment back.
        ADD_FAILURE() << "a display was opened";
    } catch (const Error& e) {
        // With 0 as its start, rfind can match only at the very beginning, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(std::string(e.what()).rfind("No display found: ", 0), 0u) << e.what();
    }
    // The variable belongs to the whole process, so later tests would inherit the false driver. If
    // it was not set before, it is removed, because an empty value is not the same as none.
    if (previous != nullptr) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

}  // namespace
}  // namespace eng::testing
