/*
 * Checks what widget graphics put on the screen by building small canvases, drawing a frame and
 * comparing single pixels of the picture read back. Each test lays out its own boxes, calls Frame,
 * then samples points whose colour follows from the layout arithmetic. The sliced image test also
 * looks at the generated vertices, and the mask test also asks which object a raycast hits. After
 * a property changes, a new Frame and a new ReadScreen come before the next pixel check, because a
 * picture already read still shows the earlier state. Apart from the sliced test, sample points
 * assume a 540 x 960 screen with its centre at (270, 480).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "widgets_fixture.h"

namespace eng::testing {
namespace {

// The float colours fill widgets and the Color32 ones are what screen pixels are compared with, so
// a colour used on both sides has to be changed in both forms.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
const Color32 kRed32{255, 0, 0, 255};
const Color32 kBlue32{0, 0, 255, 255};
const Color32 kWhite32{255, 255, 255, 255};

class GraphicTest : public WidgetsFixture {
protected:
    // Anchors (0, 0) to (1, 1) with a zero size delta stretch it over the whole canvas. It is
    // added first, so later siblings draw over it and blue means that nothing else was drawn at
    // that point.
    std::shared_ptr<GameObject> Backdrop(GameObject& canvas) {
        auto backdrop = Element("Backdrop", canvas, {0, 0}, {1, 1}, {0, 0});
        // Without this, a raycast that misses the widgets under test would hit the backdrop, and
        // the mask test could not expect an empty result.
        Fill(*backdrop, kBlue)->SetRaycastTarget(false);
        return backdrop;
    }
    /// A 30 x 30 sprite: a red ring 10 pixels wide around a white middle, sliced at its ring.
    std::shared_ptr<Sprite> RingSprite() {
        Image image(30, 30, kRed32);
        for (int y = 10; y < 20; ++y) {
            for (int x = 10; x < 20; ++x) {
                image.Set(x, y, kWhite32);
            }
        }
        SpriteSettings settings;
        // The border equals the ring width, so the middle patch is purely white and the eight
        // outer patches are purely red.
        settings.border = {10, 10, 10, 10};
        return Sprite::FromImage(*display, image, settings);
    }
};

TEST_F(GraphicTest, SlicedImageKeepsItsCornersAtTheirOwnSize) {
    auto canvas = MakeCanvas();
    Backdrop(*canvas);
    auto panel = Box("Panel", *canvas, {300, 90});
    auto image = panel->AddComponent<UiImage>();
    image->SetSprite(RingSprite());
    image->SetType(ImageType::Sliced);

    // Both sizes keep the 540 : 960 shape, so only the pixel density changes: a 10 unit corner
    // covers 10 pixels at scale 1 and 20 at scale 2.
    for (float scale : {1.f, 2.f}) {
        SCOPED_TRACE(scale);
        display->SetSize(static_cast<int>(540 * scale), static_cast<int>(960 * scale));
        ui->ForceLayout();
        RectTransform& rect = RectOf(*panel);
        DrawList list;
        UiDrawContext context{list, {}, rect.LocalToScreen(), scale, 1, nullptr, *ui};
        // Populate is called by hand on a private list, so the vertices belong to this image alone
        // and can be examined without the backdrop's.
        image->Populate(context);
        std::set<float> xs;
        std::set<float> ys;
        // Sets drop repeated coordinates, so a nine-patch grid leaves exactly four values on each
        // axis however many vertices its patches share or repeat.
        for (const Vertex& vertex : list.Vertices()) {
            xs.insert(vertex.position.x);
            ys.insert(vertex.position.y);
        }
        Rect screen = rect.ScreenRect();
        // At scale 1 the 300 wide panel spans 120 to 420, giving 120, 130, 410 and 420; at scale 2
        // it gives 240, 260, 820 and 840. The comparison is exact, which works because these are
        // whole numbers that a float holds precisely.
        EXPECT_EQ(xs, (std::set<float>{screen.x, screen.x + 10 * scale, screen.x + screen.width - 10 * scale,
                                       screen.x + screen.width}));
        EXPECT_EQ(ys, (std::set<float>{screen.y, screen.y + 10 * scale, screen.y + screen.height - 10 * scale,
                                       screen.y + screen.height}));

        Frame();
        Image picture = graphics->ReadScreen();
        Vec2 centre = screen.Center();
        // Samples the middle of a corner, the middle of the left edge and the stretched centre,
        // five units in being halfway through the ring.
        EXPECT_TRUE(Near(PixelAt(picture, {screen.x + 5 * scale, screen.y + 5 * scale}), kRed32));
        EXPECT_TRUE(Near(PixelAt(picture, {screen.x + 5 * scale, centre.y}), kRed32));
        EXPECT_TRUE(Near(PixelAt(picture, centre), kWhite32));
    }
}

TEST_F(GraphicTest, MasksClipDrawingAndHitsAndNestedMasksIntersect) {
    auto canvas = MakeCanvas();
    Backdrop(*canvas);
    auto outer = Box("Outer", *canvas, {100, 100});
    outer->AddComponent<Mask>();
    // Outer covers x 220 to 320 and Inner, shifted by 50, covers 270 to 370. Red is moved back by
    // 50 and spans 70 to 470, so its own edges play no part in the results.
    auto inner = Box("Inner", *outer, {100, 100}, {50, 0});
    inner->AddComponent<Mask>();
    auto red = Box("Red", *inner, {400, 400}, {-50, 0});
    Fill(*red, kRed);
    Frame();
    Image picture = graphics->ReadScreen();
    Vec2 centre{270, 480};
    // The red square shows only where both masks overlap: 0 to 50 right of the centre.
    EXPECT_TRUE(Near(PixelAt(picture, centre + Vec2{25, 0}), kRed32));
    EXPECT_TRUE(Near(PixelAt(picture, centre + Vec2{-25, 0}), kBlue32));
    EXPECT_TRUE(Near(PixelAt(picture, centre + Vec2{75, 0}), kBlue32));
    // Hits follow the same clipping as pixels: x 295 lies in both masks, 245 only in Outer and 345
    // only in Inner.
    EXPECT_EQ(ui->Raycast(centre + Vec2{25, 0}).Raw(), red.get());
    EXPECT_FALSE(ui->Raycast(centre + Vec2{-25, 0}));
    EXPECT_FALSE(ui->Raycast(centre + Vec2{75, 0}));

    // Disabling the component lifts its clipping but keeps the object and its children, so Outer
    // alone now decides: 245 turns red while 345 stays outside.
    inner->GetComponent<Mask>()->SetEnabled(false);
    Frame();
    picture = graphics->ReadScreen();
    EXPECT_TRUE(Near(PixelAt(picture, centre + Vec2{-25, 0}), kRed32));
    EXPECT_TRUE(Near(PixelAt(picture, centre + Vec2{75, 0}), kBlue32));
}

TEST_F(GraphicTest, CanvasGroupAlphasMultiplyAndCanvasesDrawInSortingOrder) {
    // Front is created before Back, so the expected picture depends on the sorting orders 5 and 1
    // and not on the order of creation.
    auto front = MakeCanvas("Front", 5);
    auto back = MakeCanvas("Back", 1);
    auto backFill = Element("Fill", *back, {0, 0}, {1, 1}, {0, 0});
    Fill(*backFill, {0, 0, 0, 1});
    auto outer = Box("Outer", *front, {200, 200});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto white = Box("White", *outer, {200, 200});
    Fill(*white, {1, 1, 1, 1});
    // Centred at x 420 and 50 wide, it starts at 395, clear of the white box that ends at 370, so
    // the two do not blend.
    auto nested = Box("Nested", *outer, {50, 50}, {150, 0});
    nested->AddComponent<CanvasGroup>()->SetColor({1, 1, 1, 0.5f});
    Fill(*nested, {1, 1, 1, 1});
    Frame();
    Image picture = graphics->ReadScreen();
    // White at alpha 0.5 over black gives about 128. Nested multiplies the two groups, 0.5 * 0.5 =
    // 0.25, which gives about 64. The tolerance of 3 absorbs rounding in the blend.
    EXPECT_TRUE(Near(PixelAt(picture, {270, 480}), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(Near(PixelAt(picture, {420, 480}), {64, 64, 64, 255}, 3));
    EXPECT_TRUE(Near(PixelAt(picture, {20, 20}), {0, 0, 0, 255}, 3));

    front->GetComponent<Canvas>()->SetSortingOrder(0);  // now behind the black canvas
    Frame();
    EXPECT_TRUE(Near(PixelAt(graphics->ReadScreen(), {270, 480}), {0, 0, 0, 255}, 3));
}

TEST_F(GraphicTest, RawImageRepeatsItsTexturePastTheUvEdges) {
    auto canvas = MakeCanvas();
    auto raw = Box("Raw", *canvas, {200, 100});
    auto image = raw->AddComponent<RawImage>();
    Image pixels(2, 1, kRed32);
    pixels.Set(1, 0, {0, 255, 0, 255});
    auto texture = Texture::FromImage(*display, pixels);
    // With smoothing off each of the two texels keeps a flat colour, so the samples match pure red
    // and green.
    texture->SetSmooth(false);
    image->SetTexture(texture);
    image->SetUvRect({0.5f, 0, 1, 1});
    Frame();
    Image picture = graphics->ReadScreen();
    // u runs from 0.5 to 1.5: the green right half first, then the red left half again.
    EXPECT_TRUE(Near(PixelAt(picture, {220, 480}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, {320, 480}), kRed32));
}

TEST_F(GraphicTest, FilledImageShowsItsFractionFromTheChosenEdge) {
    auto canvas = MakeCanvas();
    Backdrop(*canvas);
    auto bar = Box("Bar", *canvas, {200, 40});
    auto image = Fill(*bar, kRed);
    image->SetType(ImageType::Filled);
    // A quarter of the bar's 200 units fills x 170 to 220, so 180 is red and 250 shows the
    // backdrop. Method and origin are still at their defaults here.
    image->SetFillAmount(0.25f);
    Frame();
    Image picture = graphics->ReadScreen();
    EXPECT_TRUE(Near(PixelAt(picture, {180, 480}), kRed32));
    EXPECT_TRUE(Near(PixelAt(picture, {250, 480}), kBlue32));
    // The same quarter now lies against the right edge, x 320 to 370.
    image->SetFillOrigin(FillOrigin::End);
    image->SetFillMethod(FillMethod::Horizontal);
    Frame();
    picture = graphics->ReadScreen();
    EXPECT_TRUE(Near(PixelAt(picture, {180, 480}), kBlue32));
    EXPECT_TRUE(Near(PixelAt(picture, {360, 480}), kRed32));
    image->SetFillMethod(FillMethod::Radial360);
    // The origin goes back to Start because End from the previous step would otherwise carry over
    // into the radial fill.
    image->SetFillOrigin(FillOrigin::Start);
    image->SetFillAmount(0.5f);  // clockwise from the top: the right half
    Frame();
    picture = graphics->ReadScreen();
    EXPECT_TRUE(Near(PixelAt(picture, {320, 480}), kRed32));
    EXPECT_TRUE(Near(PixelAt(picture, {220, 480}), kBlue32));
}

}  // namespace
}  // namespace eng::testing
