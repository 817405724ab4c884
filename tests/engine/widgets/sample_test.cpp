/*
 * Builds one full settings screen out of panels, text, a slider picture and buttons, and checks
 * that every text fits the rectangle layout gave it. Sprites come from SVG text produced here, so
 * the screen needs no image files. A vertical group on the panel sets the position and width of
 * the rows, and their heights come from either a LayoutElement or the text itself. The screen can
 * also be saved as a picture for looking at.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/widgets/layout.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "widgets_fixture.h"

namespace eng::testing {
namespace {

// A rounded panel with a darker lower lip, 60 x 60 pixels, nine-sliced at 24 pixels.
std::string PanelSvg(const char* fill, const char* lip) {
    // The first literal is wrapped in std::string so that each following + joins strings and not
    // bare character pointers. The lip is drawn first and reaches y 58, and the face on top ends
    // at y 52, leaving a strip 6 units high in view. The rounding ends at x 2 + 20 = 22, inside
    // the 24 unit border, so stretching the middle in width does not distort it.
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" data-border="24 24 24 24">)") +
           R"(<rect x="2" y="6" width="56" height="52" rx="20" fill=")" + lip +
           R"(" stroke="#4A3228" stroke-width="3"/>)" + R"(<rect x="2" y="2" width="56" height="50" rx="20" fill=")" +
           fill + R"(" stroke="#4A3228" stroke-width="3"/></svg>)";
}

class SampleTest : public WidgetsFixture {
protected:
    std::shared_ptr<Sprite> Panel(const char* fill, const char* lip) {
        std::string svg = PanelSvg(fill, lip);
        // The slicing border is read from the SVG's own data-border attribute, so PanelSvg is the
        // one place that sets it.
        return Sprite::FromSvg(*display, svg, Sprite::ReadSvgSettings(svg, {}));
    }
    Ref<Text> Label(GameObject& parent, const std::string& text, float size, Alignment alignment) {
        // Stretched over the parent but 40 narrower and 24 lower, which leaves 20 free at each
        // side and 12 above and below.
        auto object = Element("Label", parent, {0, 0}, {1, 1}, {-40, -24});
        auto label = object->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(size);
        label->SetAlignment(alignment);
        // Text lies over the button's image; not being a raycast target, it leaves the hits to
        // that image.
        label->SetRaycastTarget(false);
        return label;
    }
    void MakeButton(GameObject& parent, const char* name, const char* caption, const char* fill, const char* lip) {
        // Zero anchors and size are placeholders: the parent's vertical group places the button,
        // and the preferred height below gives it 88 units.
        auto button = Element(name, parent, {0, 0}, {0, 0}, {0, 0});
        auto image = button->AddComponent<UiImage>();
        image->SetSprite(Panel(fill, lip));
        image->SetType(ImageType::Sliced);
        button->AddComponent<LayoutElement>()->SetPreferred(1, 88);
        // The caption hangs under a separate face that fills the button, so content can be moved
        // apart from the background.
        auto face = Element("Face", *button, {0, 0}, {1, 1}, {0, 0});
        auto label = Label(*face, caption, 34, Alignment::MiddleCenter);
        label->SetWeight(FontWeight::Bold);
        label->SetColor({1, 1, 1, 1});
        label->SetOutline({0.29f, 0.196f, 0.157f, 1}, 2);
        button->AddComponent<Button>();
    }
};

TEST_F(SampleTest, SampleCanvasDrawsEveryPartInsideItsRectangle) {
    // Twice the density of the 540 x 960 canvas, so sizes below are canvas units and each covers
    // two pixels.
    display->SetSize(1080, 1920);
    auto canvas = MakeCanvas();
    auto background = Element("Background", *canvas, {0, 0}, {1, 1}, {0, 0});
    Fill(*background, {0.56f, 0.8f, 0.93f, 1});
    // The size delta leaves a 480 x 840 panel, 30 in from the sides and 60 from top and bottom.
    auto panel = Element("Panel", *canvas, {0, 0}, {1, 1}, {-60, -120});
    auto panelImage = panel->AddComponent<UiImage>();
    panelImage->SetSprite(Panel("#FFF6E3", "#E8D5B0"));
    panelImage->SetType(ImageType::Sliced);
    auto column = panel->AddComponent<VerticalLayoutGroup>();
    // With 36 on each side, a row in the 480 wide panel is 408 units wide, which is the width the
    // texts wrap or shrink to.
    column->SetPadding({36, 36, 40, 40});
    column->SetSpacing(24);
    // Rows keep their preferred heights; spare room stays below them and is not shared out.
    column->SetExpandChildSize(1, false);

    auto title = Element("Title", *panel, {0, 0}, {0, 0}, {0, 0});
    auto titleText = title->AddComponent<Text>();
    titleText->SetText("Settings");
    titleText->SetFontSize(48);
    titleText->SetWeight(FontWeight::Bold);
    titleText->SetAlignment(Alignment::MiddleCenter);

    auto english = Element("English", *panel, {0, 0}, {0, 0}, {0, 0});
    auto englishText = english->AddComponent<Text>();
    // No LayoutElement here, so the row's height has to come from the wrapped text; the height
    // check at the end depends on that.
    englishText->SetText(
        "Draw one line to keep the bees away from the sleeping cat. The line falls and rolls, so think before you "
        "draw.");
    englishText->SetFontSize(26);
    auto russian = Element("Russian", *panel, {0, 0}, {0, 0}, {0, 0});
    auto russianText = russian->AddComponent<Text>();
    // Cyrillic text takes the same path of wrapping and measuring, so missing or wrongly measured
    // glyphs are not hidden by Latin samples.
    russianText->SetText("Нарисуй одну линию, чтобы пчёлы не добрались до спящего кота. Линия падает и катится.");
    russianText->SetFontSize(26);
    auto fitted = Element("Fitted", *panel, {0, 0}, {0, 0}, {0, 0});
    // A fixed height of 70 limits this text, so best fit has to reduce the font until the wrapped
    // lines fit.
    fitted->AddComponent<LayoutElement>()->SetPreferred(1, 70);
    auto fittedText = fitted->AddComponent<Text>();
    fittedText->SetText("Получить бесплатные монеты за просмотр видео прямо сейчас");
    fittedText->SetBestFit(true, 12);
    fittedText->SetAlignment(Alignment::MiddleCenter);

    // The slider is put together from plain elements and shows a fixed value: no component moves
    // it, and the 0.6 in the fill and in the handle must agree.
    auto slider = Element("Slider", *panel, {0, 0}, {0, 0}, {0, 0});
    slider->AddComponent<LayoutElement>()->SetPreferred(1, 44);
    // The track takes the middle 40 percent of the 44 unit row, about 17.6 units, and the fill
    // area uses the same anchors so that it lies exactly over it.
    auto track = Element("Track", *slider, {0, 0.3f}, {1, 0.7f}, {0, 0});
    auto trackImage = track->AddComponent<UiImage>();
    trackImage->SetSprite(Panel("#33364D", "#33364D"));
    trackImage->SetType(ImageType::Sliced);
    auto area = Element("FillArea", *slider, {0, 0.3f}, {1, 0.7f}, {0, 0});
    auto fill = Element("Fill", *area, {0, 0}, {0.6f, 1}, {0, 0});
    auto fillImage = fill->AddComponent<UiImage>();
    fillImage->SetSprite(Panel("#6CC24A", "#4F9A33"));
    fillImage->SetType(ImageType::Sliced);
    auto handleArea = Element("HandleArea", *slider, {0, 0}, {1, 1}, {0, 0});
    // Both horizontal anchors are 0.6, so the handle is a 44 wide box centred on the end of the
    // fill, as tall as the row.
    auto handle = Element("Handle", *handleArea, {0.6f, 0}, {0.6f, 1}, {44, 0});
    auto handleImage = handle->AddComponent<UiImage>();
    handleImage->SetSprite(Panel("#FFD23F", "#E0A800"));
    handleImage->SetType(ImageType::Sliced);

    MakeButton(*panel, "Play", "Play", "#6CC24A", "#4F9A33");
    MakeButton(*panel, "Back", "Назад", "#4FB3E8", "#2F8CC0");
    // Layout and drawing happen here; the measurements and the screenshot below rely on it.
    Frame();

    const char* path = std::getenv("LV_WIDGETS_SAMPLE");
    // The picture is saved only when the variable is set, so a normal run writes nothing, and the
    // checks do not depend on it.
    if (path != nullptr) {
        graphics->SaveScreenshot(path);
    }
    // Every text fits its rectangle, the best-fit one by shrinking.
    for (Text* text : {titleText.Get(), englishText.Get(), russianText.Get(), fittedText.Get()}) {
        auto measure = text->MeasureNow();
        Vec2 size = text->GetRectTransform().Size();
        // Half a unit is allowed for rounding between the measured text and its rectangle; the
        // text itself is printed on failure to tell the four apart.
        EXPECT_LE(measure.width, size.x + 0.5f) << text->GetText();
        EXPECT_LE(measure.height, size.y + 0.5f) << text->GetText();
    }
    // More than two lines shows that the paragraph really wrapped, rather than passing as one
    // line.
    EXPECT_GT(englishText->MeasureNow().lineCount, 2u);
    EXPECT_LT(fittedText->MeasureNow().fontSize, 32);
}

}  // namespace
}  // namespace eng::testing
