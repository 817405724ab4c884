/*
 * Checks how labels wrap, shrink to fit, align and draw. Each test hangs centred boxes with a Text
 * on a fresh canvas through Label. The measuring tests force a layout, then compare the numbers
 * the label reports with the size of its box. The drawing test runs a frame, reads the screen back
 * and counts pixels, while the glyph test compares font counters before and after many changes of
 * text.
 */
#include <gtest/gtest.h>

#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"
#include "widgets_fixture.h"

namespace eng::testing {
namespace {

constexpr const char* kLong = "The quick brown fox jumps over the lazy dog while the cat sleeps on in the sun";
constexpr const char* kRussian = "Съешь же ещё этих мягких французских булок, да выпей чаю";

class TextTest : public WidgetsFixture {
protected:
    // Returns the component and drops its own pointer to the object, so the label lives on through
    // its place in the scene; reach the object with Object().
    Ref<Text> Label(GameObject& parent, Vec2 size, const std::string& text) {
        auto object = Box("Label", parent, size);
        auto label = object->AddComponent<Text>();
        label->SetText(text);
        return label;
    }
    /// Pixels in the game-area rectangle that differ from the background.
    int Ink(const Image& picture, Rect area, Color32 background) {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                // A pixel counts once any channel is more than 40 from the background. On white,
                // (230, 230, 230) is skipped as faint edge smoothing and (200, 255, 255) counts.
                if (!Near(PixelAt(picture, {static_cast<float>(x), static_cast<float>(y)}), background, 40)) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(TextTest, WrapsWithinItsWidthAndAsksForTheHeightOfItsLines) {
    auto canvas = MakeCanvas();
    auto label = Label(*canvas, {220, 10}, kLong);
    // Axis 1 is the height. The box starts only 10 high and has to grow to hold the wrapped lines.
    label->Object().AddComponent<ContentSizeFitter>()->SetFit(1, FitMode::PreferredSize);
    for (int width : {540, 1080}) {
        // Multiplying before dividing keeps the 9:16 shape exact in integers: 540 * 16 / 9 is 960,
        // whereas 16 / 9 first would give 1.
        display->SetSize(width, width * 16 / 9);
        ui->ForceLayout();
        Text::Measure measure = label->MeasureNow();
        EXPECT_GT(measure.lineCount, 3u);
        EXPECT_LE(measure.width, 220.5f);
        EXPECT_NEAR(label->GetRectTransform().Size().y, measure.height, 1);
    }
    // Unwrapped, it asks for its whole width on one line.
    label->SetWrap(false);
    // Axis 0 is the width, so both axes now follow the text and the box can outgrow its 220.
    label->Object().GetComponent<ContentSizeFitter>()->SetFit(0, FitMode::PreferredSize);
    ui->ForceLayout();
    EXPECT_EQ(label->MeasureNow().lineCount, 1u);
    EXPECT_GT(label->GetRectTransform().Size().x, 800);
}

TEST_F(TextTest, BestFitShrinksUntilNothingIsClipped) {
    auto canvas = MakeCanvas();
    struct Case {
        const char* text;
        Vec2 size;
        float expectedAtMost;  // font size
    };
    for (Case c : {Case{kLong, {300, 80}, 24}, Case{kRussian, {260, 70}, 20}, Case{"Уровень", {60, 40}, 16},
                   Case{"Play", {300, 80}, 32}}) {
        SCOPED_TRACE(c.text);
        auto label = Label(*canvas, c.size, c.text);
        // The second argument is the smallest font size allowed, and the cases have boxes roomy
        // enough to fit above it.
        label->SetBestFit(true, 8);
        ui->ForceLayout();
        Text::Measure measure = label->MeasureNow();
        EXPECT_LE(measure.fontSize, c.expectedAtMost);
        EXPECT_LE(measure.width, c.size.x + 0.5f);
        EXPECT_LE(measure.height, c.size.y + 0.5f);
    }
    // Below the minimum it stops shrinking and overflows rather than vanish.
    auto tiny = Label(*canvas, {20, 10}, kLong);
    tiny->SetBestFit(true, 12);
    ui->ForceLayout();
    EXPECT_NEAR(tiny->MeasureNow().fontSize, 12, 0.01f);
}

TEST_F(TextTest, CyrillicDrawsItsGlyphsAsCrispAsLatin) {
    auto canvas = MakeCanvas();
    auto backdrop = Element("Backdrop", *canvas, {0, 0}, {1, 1}, {0, 0});
    Fill(*backdrop, {1, 1, 1, 1});
    auto russian = Label(*canvas, {500, 120}, kRussian);
    // Moves this box clear of the other one: they are 120 high and their centres are now 200
    // apart, so neither's ink is counted for the other.
    RectOf(russian->Object()).SetAnchoredPosition({0, 200});
    auto english = Label(*canvas, {500, 120}, "Eat some more of these soft French rolls");
    // Goes by code points, not bytes, since a Cyrillic letter takes two bytes in UTF-8. Space and
    // comma are let through without a glyph check.
    for (char32_t c : DecodeUtf8(kRussian)) {
        EXPECT_TRUE(ui->Fonts().HasGlyph(FontWeight::Regular, c) || c == U' ' || c == U',');
    }
    display->SetSize(1080, 1920);
    Frame();
    Image picture = graphics->ReadScreen();
    int russianInk = Ink(picture, RectOf(russian->Object()).ScreenRect(), {255, 255, 255, 255});
    int englishInk = Ink(picture, RectOf(english->Object()).ScreenRect(), {255, 255, 255, 255});
    EXPECT_GT(russianInk, 8000);
    EXPECT_GT(englishInk, 8000);
    // Sharp: most inked pixels are near full colour, not the grey of a stretched picture.
    Rect area = RectOf(russian->Object()).ScreenRect();
    int solid = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            // Counts only pixels within 30 of the text's dark brown in all three channels, so
            // half-covered edge pixels stay out.
            if (Near(PixelAt(picture, {static_cast<float>(x), static_cast<float>(y)}), {74, 50, 40, 255}, 30)) {
                ++solid;
            }
        }
    }
    // More than half, without division: an ink of 8001 needs at least 4001 solid pixels.
    EXPECT_GT(solid * 2, russianInk);
}

TEST_F(TextTest, ALabelThatChangesEveryFrameDrawsFromGlyphsMadeOnce) {
    auto canvas = MakeCanvas();
    auto timer = Label(*canvas, {200, 60}, "0");
    // The warm-up shows all ten digits, so the later numbers need no new glyph. Stopping at 8
    // would leave the 9 to be made after the counters are read.
    for (int i = 0; i <= 10; ++i) {
        timer->SetText(std::to_string(i));
        Frame();
    }
    size_t rasterised = ui->Fonts().RasterisedGlyphCount();
    size_t atlases = ui->Fonts().AtlasCount();
    for (int i = 11; i < 200; ++i) {
        timer->SetText(std::to_string(i));
        Frame();
    }
    EXPECT_EQ(ui->Fonts().RasterisedGlyphCount(), rasterised);
    EXPECT_EQ(ui->Fonts().AtlasCount(), atlases);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    auto canvas = MakeCanvas();
    auto label = Label(*canvas, {300, 200}, "Hi");
    label->SetFontSize(40);
    struct Case {
        Alignment alignment;
        Vec2 caret;  // where the caret before the text lies, relative to the rectangle's centre
    };
    // The expected places below are built from the measured width and height, so these must be
    // read after a layout at the new font size.
    ui->ForceLayout();
    float width = label->MeasureNow().width;
    float height = label->CaretRect(0).height;
    // The origin is the centre of the 300 by 200 box and y grows upwards, so the left edge is -150
    // and the top 100. A caret is placed by its lower left corner, hence 100 - height at the top.
    // If the text were 40 wide, LowerRight would start it at 150 - 40 = 110.
    for (Case c :
         {Case{Alignment::UpperLeft, {-150, 100 - height}}, Case{Alignment::MiddleCenter, {-width / 2, -height / 2}},
          Case{Alignment::LowerRight, {150 - width, -100}}}) {
        label->SetAlignment(c.alignment);
        // Read without another layout, so the new alignment must show in the caret at once.
        Rect caret = label->CaretRect(0);
        EXPECT_NEAR(caret.x, c.caret.x, 1);
        EXPECT_NEAR(caret.y, c.caret.y, 1);
    }
}

}  // namespace
}  // namespace eng::testing
