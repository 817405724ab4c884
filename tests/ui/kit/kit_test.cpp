/*
 * Exercises three UI kit components in small scenes written as JSON: localized labels, the page
 * container and the customizable button. Each test writes the files it needs, calls `Start`, loads
 * a scene, and then checks the engine components that the kit component drives, such as text,
 * image colours and canvas groups.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "ui/kit/customizable_button.h"
#include "ui/kit/page_container.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

class KitTest : public test::UiTest {};

TEST_F(KitTest, LocalizedTextTranslatesWhenItStartsAndOnEveryLanguageChange) {
    // Both languages define the same key, so the label can be followed through a switch from one
    // to the other.
    Write("locale/en.json", R"({"play": "Play"})");
    Write("locale/ru.json", R"({"play": "Играть"})");
    Start();
    auto scene = Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "authored"},
                                         {"type": "LocalizedText", "text": "play"}]}]}]})");
    auto label = scene->Roots()[0]->Find("Label")->GetComponent<eng::Text>();
    Frame();
    EXPECT_EQ(label->GetText(), "Play");
    engine->GetModule<eng::Localization>().SetLanguage("ru");
    // No frame runs between the language change and this check, so the label has to update during
    // `SetLanguage` itself.
    EXPECT_EQ(label->GetText(), "Играть");
}

TEST_F(KitTest, PagesShowOneAtATimeAndInsertChecksTheRange) {
    // The checks on `Alpha`, `BlocksRaycasts` and `Interactable` below rely on the CanvasGroup in
    // this template.
    Write("templates/page.json",
          R"({"name": "Page", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]})");
    Start();
    auto scene = Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pages", "components": [{"type": "PageContainer", "emptyContainer": "Empty",
                                         "pageTemplate": "templates/page"}],
         "children": [{"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]}]},
        {"name": "Item"}]}]})");
    auto pages = scene->Roots()[0]->Find("Pages")->GetComponent<PageContainer>();
    auto& item = *scene->Roots()[0]->Find("Item");
    EXPECT_EQ(pages->PagesCouint(), 0);
    // `EXPECT_THROW` checks only the type, so the inner block compares the message and rethrows.
    // The maximum in the message is the page count minus one, which is -1 with no pages.
    EXPECT_THROW(
        {
            try {
                pages->InsertOnPage(0, item);
            } catch (const eng::Error& e) {
                EXPECT_STREQ(e.what(), "Page 0 is out of range, max value -1");
                throw;
            }
        },
        eng::Error);
    pages->AddPage();
    pages->ShowPage(0);
    pages->AddPage();
    // Adding a second page leaves the first one active, and the new page starts out transparent
    // and lets raycasts through.
    EXPECT_EQ(pages->ActivePage(), 0);
    EXPECT_FLOAT_EQ(pages->Page(0)->Alpha(), 1);
    EXPECT_FLOAT_EQ(pages->Page(1)->Alpha(), 0);
    EXPECT_FALSE(pages->Page(1)->BlocksRaycasts());
    try {
        // Two pages have the indices 0 and 1, so 2 is the first index out of range.
        pages->InsertOnPage(2, item);
        ADD_FAILURE() << "no range error";
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Page 2 is out of range, max value 1");
    }
    // Inserting works on a page that is not showing. It moves the item from the canvas to that
    // page's object and does not need `ShowPage` first.
    pages->InsertOnPage(1, item);
    EXPECT_EQ(item.Parent(), &pages->Page(1)->Object());
    pages->ShowPage(1);
    EXPECT_FLOAT_EQ(pages->Page(0)->Alpha(), 0);
    EXPECT_TRUE(pages->Page(1)->Interactable());
}

TEST_F(KitTest, ButtonFadeAndHighlightKeepTheirColours) {
    Start();
    auto scene = Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"type": "Image"}, {"type": "Button"},
          {"type": "CustomizableButton", "image": "Icon", "text": "Caption", "button": "Button", "highlight": "Glow"}],
         "children": [{"name": "Icon", "components": [{"type": "Image", "color": [0.2, 0.4, 0.6, 0.5]}]},
                      {"name": "Glow", "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
                      {"name": "Caption", "components": [{"type": "Text"}]}]}]}]})");
    auto& root = *scene->Roots()[0];
    auto button = root.Find("Button")->GetComponent<CustomizableButton>();
    auto icon = root.Find("Button/Icon")->GetComponent<eng::UiImage>();
    auto glow = root.Find("Button/Glow")->GetComponent<eng::UiImage>();
    button->SetFade(true);
    EXPECT_FLOAT_EQ(icon->GetColor().r, 0.5f);
    button->SetFade(false);
    // Ending the fade sets opaque white, not the colour the scene gave the icon, which was (0.2,
    // 0.4, 0.6, 0.5).
    EXPECT_EQ(icon->GetColor(), (eng::Color{1, 1, 1, 1}));
    button->SetHighlight(false);
    // Switching the highlight off clears only the alpha; red, green and blue keep the scene's
    // values.
    EXPECT_EQ(glow->GetColor(), (eng::Color{1, 0, 0, 0}));
    button->SetText("Level 3");
    EXPECT_EQ(root.Find("Button/Caption")->GetComponent<eng::Text>()->GetText(), "Level 3");
}

}  // namespace
}  // namespace lv
